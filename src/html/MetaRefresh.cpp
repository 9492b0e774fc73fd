#include "html/MetaRefresh.h"

#include <algorithm>
#include <array>

#include "html/HtmlScan.h"
#include "html/StartTag.h"

namespace pellucor {
namespace {

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsHtmlWhitespace(text[at]))
    ++at;
}

// Reads the attributes of the start tag whose name ends at `at`, keeping the first http-equiv
// and the first content (of two attributes of one name, browsers take the first), and leaves
// `at` after the tag.
void ReadMetaAttributes(std::string_view text, std::size_t& at,
                        std::optional<TagAttribute>& httpEquiv,
                        std::optional<TagAttribute>& content) {
  ForEachAttribute(text, at, [&](const TagAttribute& attribute) {
    if (SameName(attribute.name, "http-equiv") && !httpEquiv) httpEquiv = attribute;
    if (SameName(attribute.name, "content") && !content) content = attribute;
  });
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
  if (SameName(content.substr(at, 3), "url")) {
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
      ForEachAttribute(page, at, [](const TagAttribute&) {});
      at = AfterEndTag(page, at, *opaque);
      continue;
    }
    if (!SameName(name, "meta")) continue;
    std::optional<TagAttribute> httpEquiv;
    std::optional<TagAttribute> content;
    ReadMetaAttributes(page, at, httpEquiv, content);
    if (!httpEquiv || !SameName(httpEquiv->value, "refresh") || !content) continue;
    const std::optional<RefreshContent> refresh = ParseRefreshContent(content->value);
    if (!refresh) continue;
    if (refresh->begin == refresh->end) return std::nullopt;
    MetaRefresh found;
    found.begin = content->valueBegin + refresh->begin;
    found.end = content->valueBegin + refresh->end;
    found.url = ReadAmpersands(page.substr(found.begin, found.end - found.begin));
    return found;
  }
  return std::nullopt;
}

}  // namespace pellucor
