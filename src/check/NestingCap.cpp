#include "check/NestingCap.h"

#include <array>
#include <map>

#include "text/ShiftJis.h"

namespace pellucor {
namespace {

constexpr std::array<std::string_view, 15> kEmpty = {"area",  "base",   "br",    "col",  "embed",
                                                     "hr",    "img",    "input", "link", "meta",
                                                     "param", "source", "track", "wbr",  "keygen"};
// Closed by the parser when the next one starts, or never nested in practice.
constexpr std::array<std::string_view, 19> kOptionalEnd = {
    "p",     "li",    "dt",       "dd", "option", "optgroup", "tr",   "td",   "th",  "thead",
    "tbody", "tfoot", "colgroup", "rb", "rt",     "rp",       "html", "head", "body"};
// Their text runs to their own end tag.
constexpr std::array<std::string_view, 9> kRawText = {
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "plaintext"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const std::string_view candidate : names) {
    if (candidate == name) return true;
  }
  return false;
}

bool IsNameByte(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == ':' || byte == '_';
}

// The end of the tag starting at `open` ("<"): just past its ">", quoted values passed over;
// the page's end when it has none.
std::size_t TagEnd(std::string_view html, std::size_t open) {
  char quote = 0;
  for (std::size_t at = open + 1; at < html.size(); ++at) {
    const char byte = html[at];
    if (quote != 0) {
      if (byte == quote) quote = 0;
    } else if (byte == '"' || byte == '\'') {
      quote = byte;
    } else if (byte == '>') {
      return at + 1;
    }
  }
  return html.size();
}

}  // namespace

std::optional<std::string> CapNesting(std::string_view html, std::size_t maxDepth) {
  std::string capped;
  bool changed = false;
  std::size_t copied = 0;  // html[0, copied) is in `capped` (once changed)
  std::size_t depth = 0;
  std::map<std::string, std::size_t, std::less<>> closedEarly;  // end tags still to drop
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.substr(at, 4) == "<!--") {
      const std::size_t end = html.find("-->", at + 4);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    const bool endTag = at + 1 < html.size() && html[at + 1] == '/';
    std::size_t nameEnd = at + (endTag ? 2 : 1);
    while (nameEnd < html.size() && IsNameByte(html[nameEnd]))
      ++nameEnd;
    const std::size_t nameStart = at + (endTag ? 2 : 1);
    if (nameEnd == nameStart) {
      ++at;
      continue;
    }
    const std::string name = LowerAsciiBytes(html.substr(nameStart, nameEnd - nameStart));
    const std::size_t tagEnd = TagEnd(html, at);
    if (endTag) {
      if (const auto early = closedEarly.find(name); early != closedEarly.end() && early->second) {
        // The end of an element closed at its start: dropped.
        --early->second;
        if (!changed) capped.reserve(html.size());
        changed = true;
        capped.append(html.substr(copied, at - copied));
        copied = tagEnd;
      } else if (!Among(kEmpty, name) && !Among(kOptionalEnd, name) && depth > 0) {
        --depth;
      }
      at = tagEnd;
      continue;
    }
    if (Among(kRawText, name)) {
      // Its text is no markup: on to its end tag.
      std::size_t close = tagEnd;
      for (;;) {
        close = html.find("</", close);
        if (close == std::string_view::npos ||
            LowerAsciiBytes(html.substr(close + 2, name.size())) == name)
          break;
        close += 2;
      }
      at = close == std::string_view::npos ? html.size() : close;
      continue;
    }
    const bool selfClosed = tagEnd >= 2 && html[tagEnd - 2] == '/';
    if (Among(kEmpty, name) || Among(kOptionalEnd, name) || selfClosed) {
      at = tagEnd;
      continue;
    }
    if (depth < maxDepth) {
      ++depth;
    } else {
      if (!changed) capped.reserve(html.size());
      changed = true;
      capped.append(html.substr(copied, tagEnd - copied));
      capped += "</" + name + ">";
      copied = tagEnd;
      ++closedEarly[name];
    }
    at = tagEnd;
  }
  if (!changed) return std::nullopt;
  capped.append(html.substr(copied));
  return capped;
}

}  // namespace pellucor
