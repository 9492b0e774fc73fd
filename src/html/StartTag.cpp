/*
 * Reads a start tag byte by byte, the way a browser splits it. SameName compares names ignoring
 * ASCII case, and NameLength measures a name up to its delimiters. ForEachAttribute walks the
 * attributes from the end of the tag name, using NameLength for each name and SkipBlanks around
 * "=". It advances the caller's `at` past the tag.
 */
#include "html/StartTag.h"

#include <algorithm>

#include "html/HtmlScan.h"

namespace pellucor {
namespace {

// Only ASCII letters change; bytes past ASCII pass through and compare as written.
char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsHtmlWhitespace(text[at]))
    ++at;
}

}  // namespace

bool SameName(std::string_view text, std::string_view lowerName) {
  // Only `text` is lowered, so `lowerName` must already be in lower case to ever match.
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lowerName[i]) return false;
  }
  return true;
}

std::size_t NameLength(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !IsHtmlWhitespace(text[end]) && text[end] != '/' &&
         text[end] != '>' && text[end] != '=')
    ++end;
  return end - at;
}

void ForEachAttribute(std::string_view text, std::size_t& at,
                      const std::function<void(const TagAttribute&)>& take) {
  while (at < text.size()) {
    // Slashes are skipped like blanks, so "<br/>" yields no attribute.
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
    TagAttribute attribute{text.substr(nameStart, at - nameStart), {}, at, false};
    std::size_t next = at;
    SkipBlanks(text, next);
    // Blanks may stand around "=": `a = "x"` gives value x. Without "=", the value stays empty and
    // hasValue false.
    if (next < text.size() && text[next] == '=') {
      attribute.hasValue = true;
      at = next + 1;
      SkipBlanks(text, at);
      if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        // An unclosed quote runs the value to the end of the text, which also ends the loop.
        const std::size_t close = text.find(text[at], at + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        attribute.valueBegin = at + 1;
        attribute.value = text.substr(at + 1, end - at - 1);
        at = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        attribute.valueBegin = at;
        // An unquoted value ends only at a blank or ">", so `href=a/b` keeps its slash.
        while (at < text.size() && !IsHtmlWhitespace(text[at]) && text[at] != '>')
          ++at;
        attribute.value = text.substr(attribute.valueBegin, at - attribute.valueBegin);
      }
    }
    take(attribute);
  }
}

}  // namespace pellucor
