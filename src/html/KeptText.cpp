/*
 * Separates a page's data from its markup in one left-to-right scan. TakeFrom walks the tags and
 * skips comments and end tags. For each quoted attribute value outside meta tags, and for the
 * contents of each kept element, it writes one marker byte into the new text, appends the removed
 * bytes to parts_ and records where they end in ends_. PutBack later swaps the parts in for the
 * markers by position alone, the k-th marker getting the k-th part, so the passes between must
 * keep the markers' count and order.
 */
#include "html/KeptText.h"

#include <array>
#include <cstring>
#include <string_view>

namespace pellucor {
namespace {

constexpr char kMarker = '\xFF';

struct KeptElement {
  std::string_view name;
  // The contents of pre and listing are markup: without an end tag a browser shows the rest of
  // the page as markup, so nothing is kept then.
  bool markupInside;
  // This is set only for plaintext: no end tag is looked for, and the contents run to the end of
  // the text.
  bool endless;
};

constexpr std::array<KeptElement, 8> kKeptElements = {{
    {"script", false, false},
    {"style", false, false},
    {"textarea", false, false},
    {"xmp", false, false},
    {"noembed", false, false},
    {"plaintext", false, true},
    {"pre", true, false},
    {"listing", true, false},
}};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsTagNameByte(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_';
}

bool IsTagBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (LowerAscii(a[k]) != LowerAscii(b[k])) return false;
  }
  return true;
}

const KeptElement* KeptElementNamed(std::string_view name) {
  for (const KeptElement& element : kKeptElements) {
    if (EqualsIgnoreAsciiCase(element.name, name)) return &element;
  }
  return nullptr;
}

// Where the element's end tag ("</name" followed by ">", "/", a blank or the text's end)
// starts, from `from` on; npos without one.
std::size_t FindEndTag(std::string_view text, std::size_t from, std::string_view name) {
  // The loop steps from one "</" to the next. Once the name no longer fits before the end of the
  // text, it cannot fit after any later "</" either, so npos is returned at once.
  for (std::size_t at = text.find("</", from); at != std::string_view::npos;
       at = text.find("</", at + 2)) {
    const std::size_t after = at + 2 + name.size();
    if (after > text.size()) return std::string_view::npos;
    if (!EqualsIgnoreAsciiCase(text.substr(at + 2, name.size()), name)) continue;
    // With the name "pre", "</PRE>", "</pre " and "</pre/" match, but "</preview>" does not.
    if (after == text.size() || text[after] == '>' || text[after] == '/' || IsTagBlank(text[after]))
      return at;
  }
  return std::string_view::npos;
}

}  // namespace

KeptText KeptText::TakeFrom(std::string& text) {
  KeptText kept;
  const std::string_view in = text;
  const std::size_t n = in.size();
  std::string out;
  out.reserve(n);
  std::size_t copied = 0;

  // ends_ holds running totals, so part k spans ends_[k-1] up to ends_[k] in parts_: kept "ab"
  // then "c" give parts_ "abc" and ends_ {2, 3}.
  const auto keep = [&](std::size_t from, std::size_t to) {
    out.push_back(kMarker);
    kept.parts_.append(in, from, to - from);
    kept.ends_.push_back(kept.parts_.size());
  };
  // Markup up to `to`; a marker byte of the page's own becomes a part of its own.
  const auto copyTo = [&](std::size_t to) {
    while (copied < to) {
      const void* found = std::memchr(in.data() + copied, kMarker, to - copied);
      const std::size_t stop =
          found == nullptr ? to
                           : static_cast<std::size_t>(static_cast<const char*>(found) - in.data());
      out.append(in, copied, stop - copied);
      copied = stop;
      // A marker byte found in the page becomes a one-byte part of its own, and PutBack restores
      // it like any other part.
      if (stop < to) {
        keep(stop, stop + 1);
        ++copied;
      }
    }
  };
  const auto keepUpTo = [&](std::size_t from, std::size_t to) {
    copyTo(from);
    // An empty range leaves no marker, so "title=\"\"" and "<script></script>" stay as they are.
    if (to > from) keep(from, to);
    copied = to;
  };

  std::size_t i = 0;
  while (i < n) {
    const std::size_t open = in.find('<', i);
    if (open == std::string_view::npos) break;
    // Tags inside a comment are not scanned. An unclosed comment ends the scan, and the rest is
    // copied as markup.
    if (in.compare(open, 4, "<!--") == 0) {
      const std::size_t close = in.find("-->", open + 4);
      i = close == std::string_view::npos ? n : close + 3;
      continue;
    }
    std::size_t p = open + 1;
    const bool endTag = p < n && in[p] == '/';
    if (endTag) ++p;
    if (p >= n || !IsAsciiLetter(in[p])) {
      i = open + 1;
      continue;
    }
    const std::size_t nameStart = p;
    while (p < n && IsTagNameByte(in[p]))
      ++p;
    const std::string_view name = in.substr(nameStart, p - nameStart);
    if (endTag) {
      const std::size_t close = in.find('>', p);
      i = close == std::string_view::npos ? n : close + 1;
      continue;
    }
    const bool meta = EqualsIgnoreAsciiCase(name, "meta");
    bool closed = false;
    while (p < n) {
      if (in[p] == '>') {
        ++p;
        closed = true;
        break;
      }
      if (in[p] != '=') {
        ++p;
        continue;
      }
      ++p;
      while (p < n && IsTagBlank(in[p]))
        ++p;
      // An unquoted value is walked byte by byte like the rest of the tag, so a ">" in it closes
      // the tag. A quoted value is jumped over whole, so a ">" in it does not.
      if (p >= n || (in[p] != '"' && in[p] != '\'')) continue;
      const std::size_t valueStart = p + 1;
      const std::size_t valueEnd = in.find(in[p], valueStart);
      // An unclosed quote leaves the rest of the text as markup, as it was before.
      if (valueEnd == std::string_view::npos) {
        p = n;
        break;
      }
      if (!meta) keepUpTo(valueStart, valueEnd);
      p = valueEnd + 1;
    }
    i = p;
    if (!closed) break;
    const KeptElement* element = KeptElementNamed(name);
    if (element == nullptr) continue;
    std::size_t end = element->endless ? std::string_view::npos : FindEndTag(in, p, element->name);
    if (end == std::string_view::npos) {
      // For pre or listing without an end tag, the contents stay as markup and the scan goes on
      // inside them.
      if (element->markupInside) continue;
      end = n;
    }
    keepUpTo(p, end);
    // The scan resumes at the end tag, which is then skipped like any other end tag.
    i = end;
  }
  copyTo(n);
  text = std::move(out);
  return kept;
}

void KeptText::PutBack(std::string& text) const {
  if (ends_.empty()) return;
  std::string out;
  out.reserve(text.size() + parts_.size());
  std::size_t part = 0;
  std::size_t settled = 0;
  // The loop stops when the parts run out, and any further marker bytes stay in the text.
  for (std::size_t at = text.find(kMarker); at != std::string::npos && part < ends_.size();
       at = text.find(kMarker, at + 1)) {
    out.append(text, settled, at - settled);
    const std::size_t begin = part == 0 ? 0 : ends_[part - 1];
    out.append(parts_, begin, ends_[part] - begin);
    ++part;
    settled = at + 1;
  }
  out.append(text, settled, std::string::npos);
  text = std::move(out);
}

}  // namespace pellucor
