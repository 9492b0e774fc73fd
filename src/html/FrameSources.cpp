#include "html/FrameSources.h"

#include <algorithm>

#include "html/HtmlScan.h"
#include "html/StartTag.h"

namespace pellucor {
namespace {

// Reads the attributes of the start tag whose name ends at `at`; returns the first src value
// (empty when there is none) and leaves `at` after the tag.
std::string SourceOfTag(std::string_view text, std::size_t& at) {
  std::string source;
  bool found = false;
  ForEachAttribute(text, at, [&](const TagAttribute& attribute) {
    if (!found && attribute.hasValue && SameName(attribute.name, "src")) {
      found = true;
      source = std::string(attribute.value);
    }
  });
  return source;
}

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

// Whether a frame's address leads to a page that can be fetched and saved. A script
// ("javascript:void(0)"), an empty frame ("about:blank"), inline data and a fragment of the page
// itself load nothing from a server; listed as frames they would be fetched and renamed as pages.
bool NamesAPage(std::string_view value) {
  while (!value.empty() && IsHtmlWhitespace(value.front()))
    value.remove_prefix(1);
  if (value.empty() || value.front() == '#') return false;
  std::size_t end = 0;
  while (end < value.size() && IsSchemeChar(value[end]))
    ++end;
  const bool hasScheme =
      end > 0 && end < value.size() && value[end] == ':' &&
      ((value[0] >= 'a' && value[0] <= 'z') || (value[0] >= 'A' && value[0] <= 'Z'));
  if (!hasScheme) return true;
  const std::string_view scheme = value.substr(0, end);
  return SameName(scheme, "http") || SameName(scheme, "https");
}

}  // namespace

std::vector<std::string> FrameSources(std::string_view html) {
  std::vector<std::string> sources;
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    ++at;
    const std::size_t length = NameLength(html, at);
    const std::string_view name = html.substr(at, length);
    if (!SameName(name, "frame") && !SameName(name, "iframe")) continue;
    at += length;
    if (std::string source = SourceOfTag(html, at); !source.empty() && NamesAPage(source))
      sources.push_back(std::move(source));
  }
  return sources;
}

}  // namespace pellucor
