#include "html/MetaRefresh.h"

#include <algorithm>
#include <array>

#include "html/HtmlScan.h"

namespace pellucor {
namespace {

char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool SameName(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lowerName[i]) return false;
  }
  return true;
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsHtmlWhitespace(text[at]))
    ++at;
}

// The length of the tag or attribute name starting at `at` (up to a blank, "/", ">" or "=").
std::size_t NameLength(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !IsHtmlWhitespace(text[end]) && text[end] != '/' &&
         text[end] != '>' && text[end] != '=')
    ++end;
  return end - at;
}

struct Attribute {
  std::string_view name;
  std::string_view value;
  std::size_t valueBegin = 0;  // where the value stands in the page
  bool present = false;
};

// Reads the attributes of the start tag whose name ends at `at`, keeping the first http-equiv
// and the first content, and leaves `at` after the tag.
void ReadMetaAttributes(std::string_view text, std::size_t& at, Attribute& httpEquiv,
                        Attribute& content) {
  while (at < text.size()) {
    while (at < text.size() && (IsHtmlWhitespace(text[at]) || text[at] == '/'))
      ++at;
    if (at >= text.size()) break;
    if (text[at] == '>') {
      ++at;
      break;
    }
    const std::size_t nameStart = at;
    // "=" may start a name (a stray one), which then runs on as a name does.
    at += std::max<std::size_t>(NameLength(text, at), 1);
    const std::string_view name = text.substr(nameStart, at - nameStart);
    std::size_t next = at;
    SkipBlanks(text, next);
    Attribute attribute{name, {}, at, true};
    if (next < text.size() && text[next] == '=') {
      at = next + 1;
      SkipBlanks(text, at);
      if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const std::size_t close = text.find(text[at], at + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        attribute.valueBegin = at + 1;
        attribute.value = text.substr(at + 1, end - at - 1);
        at = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        attribute.valueBegin = at;
        while (at < text.size() && !IsHtmlWhitespace(text[at]) && text[at] != '>')
          ++at;
        attribute.value = text.substr(attribute.valueBegin, at - attribute.valueBegin);
      }
    }
    // Of two attributes of one name, browsers take the first.
    if (SameName(name, "http-equiv") && !httpEquiv.present) httpEquiv = attribute;
    if (SameName(name, "content") && !content.present) content = attribute;
  }
}

// The elements whose contents a browser running scripts reads as no markup, or never applies.
constexpr std::array<std::string_view, 10> kOpaqueElements = {
    "script",   "style", "title",  "textarea", "noscript",
    "template", "xmp",   "iframe", "noembed",  "noframes"};

// The place after the end tag of the opaque element `name` whose contents start at `at`; the end
// of the page when it is not closed.
std::size_t AfterEndTag(std::string_view text, std::size_t at, std::string_view name) {
  for (std::size_t close = text.find("</", at); close != std::string_view::npos;
       close = text.find("</", close + 2)) {
    const std::size_t nameStart = close + 2;
    if (SameName(text.substr(nameStart, NameLength(text, nameStart)), name)) {
      const std::size_t end = text.find('>', nameStart);
      return end == std::string_view::npos ? text.size() : end + 1;
    }
  }
  return text.size();
}

std::string ReadAmpersands(std::string_view url) {
  std::string result;
  result.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    result += url[i];
    if (url[i] == '&' && SameName(url.substr(i + 1, 4), "amp;")) i += 4;
  }
  return result;
}

}  // namespace

std::optional<RefreshContent> ParseRefreshContent(std::string_view content) {
  std::size_t at = 0;
  SkipBlanks(content, at);
  const std::size_t delay = at;
  while (at < content.size() && IsDigit(content[at]))
    ++at;
  if (at == delay && (at >= content.size() || content[at] != '.')) return std::nullopt;
  while (at < content.size() && (IsDigit(content[at]) || content[at] == '.'))
    ++at;
  if (at >= content.size()) return RefreshContent{at, at};
  if (content[at] != ';' && content[at] != ',' && !IsHtmlWhitespace(content[at]))
    return std::nullopt;
  SkipBlanks(content, at);
  if (at < content.size() && (content[at] == ';' || content[at] == ',')) ++at;
  SkipBlanks(content, at);
  // Without "url=" the whole rest is the address, whatever letters it starts with.
  std::size_t start = at;
  if (at < content.size() && Lower(content[at]) == 'u' && at + 2 < content.size() &&
      Lower(content[at + 1]) == 'r' && Lower(content[at + 2]) == 'l') {
    std::size_t equals = at + 3;
    SkipBlanks(content, equals);
    if (equals < content.size() && content[equals] == '=') {
      start = equals + 1;
      SkipBlanks(content, start);
    }
  }
  std::size_t end = content.size();
  if (start < content.size() && (content[start] == '"' || content[start] == '\'')) {
    const char quote = content[start];
    ++start;
    end = std::min(content.find(quote, start), content.size());
  }
  while (start < end && IsHtmlWhitespace(content[start]))
    ++start;
  while (end > start && IsHtmlWhitespace(content[end - 1]))
    --end;
  return RefreshContent{start, end};
}

std::optional<MetaRefresh> FindMetaRefresh(std::string_view page) {
  std::size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    if (page.substr(at, 4) == "<!--") {
      const std::size_t close = page.find("-->", at + 4);
      if (close == std::string_view::npos) return std::nullopt;
      at = close + 3;
      continue;
    }
    ++at;
    const std::size_t length = NameLength(page, at);
    const std::string_view name = page.substr(at, length);
    at += length;
    if (const auto opaque = std::find_if(kOpaqueElements.begin(), kOpaqueElements.end(),
                                         [&](std::string_view n) { return SameName(name, n); });
        opaque != kOpaqueElements.end()) {
      // Its own start tag first: a ">" in an attribute value does not end it.
      Attribute unused;
      Attribute unusedToo;
      ReadMetaAttributes(page, at, unused, unusedToo);
      at = AfterEndTag(page, at, *opaque);
      continue;
    }
    if (!SameName(name, "meta")) continue;
    Attribute httpEquiv;
    Attribute content;
    ReadMetaAttributes(page, at, httpEquiv, content);
    if (!SameName(httpEquiv.value, "refresh") || !content.present) continue;
    const std::optional<RefreshContent> refresh = ParseRefreshContent(content.value);
    if (!refresh) continue;
    if (refresh->begin == refresh->end) return std::nullopt;
    MetaRefresh found;
    found.begin = content.valueBegin + refresh->begin;
    found.end = content.valueBegin + refresh->end;
    found.url = ReadAmpersands(page.substr(found.begin, found.end - found.begin));
    return found;
  }
  return std::nullopt;
}

}  // namespace pellucor
