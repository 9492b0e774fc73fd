/*
 * Finds the charset a page, style sheet or XML text names for itself, and reads text in a charset
 * that is neither Japanese nor UTF-8 into UTF-8 through the system's iconv. FindCharsetDeclaration
 * and CharsetParameter search a lowered copy and give the label's place in, or the label cut from,
 * the text they were given. LegacyConverterName turns a browser's label into an iconv converter
 * name from one fixed table, and LegacyTextToUtf8 runs that converter.
 */
#include "text/LegacyCharset.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <utility>

#include "text/ShiftJis.h"
#include "text/TextTrim.h"

namespace pellucor {
namespace {

// The five ASCII blanks, form feed included; a vertical tab is not one of them.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The label that starts at `at` (after blanks and an opening quote), up to its closing quote or
// the end of the value.
CharsetDeclaration LabelAt(std::string_view text, std::size_t at, std::size_t end) {
  while (at < end && IsBlank(text[at]))
    ++at;
  // At most one opening quote is skipped and no closing one is required, so an unquoted label ends
  // at a blank or a stop character. Read from after the '=' of `charset="utf-8">`, the label
  // starts past the quote and is the five bytes of utf-8.
  if (at < end && (text[at] == '"' || text[at] == '\'')) ++at;
  std::size_t stop = at;
  while (stop < end && !IsBlank(text[stop]) && text[stop] != '"' && text[stop] != '\'' &&
         text[stop] != ';' && text[stop] != '>' && text[stop] != '/' && text[stop] != '?')
    ++stop;
  // The offset is a position in `text` itself. A value of only blanks, or one that starts with a
  // stop character, gives length zero.
  return {at, stop - at};
}

// "charset" followed by "=" (blanks allowed around it) inside text[from, end).
CharsetDeclaration CharsetValueIn(std::string_view lower, std::size_t from, std::size_t end) {
  // Each "charset" in the range is tried in turn, so one without '=' after it, or with no label,
  // lets the search go on to the next.
  for (std::size_t at = lower.find("charset", from); at != std::string_view::npos && at < end;
       at = lower.find("charset", at + 1)) {
    std::size_t equals = at + 7;
    while (equals < end && IsBlank(lower[equals]))
      ++equals;
    if (equals < end && lower[equals] == '=') {
      const CharsetDeclaration label = LabelAt(lower, equals + 1, end);
      if (label.found()) return label;
    }
  }
  return {};
}

// Browsers' labels of the charsets that are neither Japanese nor UTF-8, and the converter of
// the system's iconv that reads each as browsers do.
struct LegacyLabel {
  std::string_view label;
  std::string_view converter;
};

// The size must equal the number of rows: more rows do not compile, and fewer leave empty rows
// behind.
constexpr std::array<LegacyLabel, 57> kLegacyLabels = {{
    {"ascii", "CP1252"},
    {"us-ascii", "CP1252"},
    {"iso-8859-1", "CP1252"},
    {"iso8859-1", "CP1252"},
    {"iso_8859-1", "CP1252"},
    {"latin1", "CP1252"},
    {"l1", "CP1252"},
    {"cp1252", "CP1252"},
    {"windows-1252", "CP1252"},
    {"x-cp1252", "CP1252"},
    {"cp819", "CP1252"},
    {"ibm819", "CP1252"},
    {"iso-8859-2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"cyrillic", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"arabic", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"greek", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8"},
    {"hebrew", "ISO-8859-8"},
    {"iso-8859-9", "CP1254"},
    {"latin5", "CP1254"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-11", "CP874"},
    {"tis-620", "CP874"},
    {"windows-874", "CP874"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"latin9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"windows-1250", "CP1250"},
    {"windows-1251", "CP1251"},
    {"windows-1253", "CP1253"},
    {"windows-1254", "CP1254"},
    {"windows-1255", "CP1255"},
    {"windows-1256", "CP1256"},
    {"windows-1257", "CP1257"},
    {"windows-1258", "CP1258"},
    {"koi8-r", "KOI8-R"},
    {"koi8-u", "KOI8-U"},
    {"ibm866", "CP866"},
    {"euc-kr", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"windows-949", "CP949"},
    {"korean", "CP949"},
    {"gb2312", "GBK"},
    {"gbk", "GBK"},
    {"x-gbk", "GBK"},
    {"gb18030", "GB18030"},
    {"big5", "BIG5-HKSCS"},
    {"big5-hkscs", "BIG5-HKSCS"},
}};

}  // namespace

CharsetDeclaration FindCharsetDeclaration(std::string_view text) {
  // Only the head is read, so only the head is lowered: a long page costs no copy of itself.
  std::size_t headEnd = std::min<std::size_t>(text.size(), 1 << 20);
  // The first marker found ends the head: "</head" is looked for before "<body", and neither
  // beyond the first MiB, which stays the limit when both are absent.
  for (const std::string_view marker : {"</head", "<body"}) {
    if (const std::size_t at = FindText(text.substr(0, headEnd), marker, CaseMode::IgnoreAsciiCase);
        at != std::string_view::npos) {
      headEnd = at;
      break;
    }
  }
  // Positions found in this lowered copy are returned as positions in `text`.
  const std::string lower = LowerAsciiBytes(text.substr(0, headEnd));

  // A style sheet's @charset rule counts only at the very start, after an optional byte order
  // mark, and its label runs to the first ';'.
  std::size_t start = lower.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (lower.compare(start, 9, "@charset ") == 0) {
    const std::size_t end = lower.find(';', start);
    return LabelAt(lower, start + 9, end == std::string::npos ? lower.size() : end);
  }
  // Blanks are allowed before an XML declaration, unlike before @charset.
  while (start < headEnd && IsBlank(lower[start]))
    ++start;
  if (lower.compare(start, 5, "<?xml") == 0) {
    // An XML declaration with no "?>" in the head is read to the head's end; one with no encoding
    // falls through to the meta tags.
    const std::size_t end = std::min(lower.find("?>", start), headEnd);
    for (std::size_t at = lower.find("encoding", start); at < end;
         at = lower.find("encoding", at + 1)) {
      std::size_t equals = at + 8;
      while (equals < end && IsBlank(lower[equals]))
        ++equals;
      if (equals < end && lower[equals] == '=') return LabelAt(lower, equals + 1, end);
    }
  }
  // Each "<meta" is read only up to its first '>' or the head's end, and the first one holding a
  // charset label wins, whether it is written as charset= or inside a content value.
  for (std::size_t tag = lower.find("<meta"); tag < headEnd; tag = lower.find("<meta", tag + 1)) {
    const std::size_t end = std::min(lower.find('>', tag), headEnd);
    if (const CharsetDeclaration label = CharsetValueIn(lower, tag + 5, end); label.found())
      return label;
  }
  return {};
}

std::string_view LegacyConverterName(std::string_view label) {
  // Case and surrounding control characters are ignored. An unknown label gives an empty view; a
  // known one gives a view of the table's literals, which last the whole run.
  const std::string lower = LowerAsciiBytes(TrimControlChars(label));
  for (const LegacyLabel& row : kLegacyLabels) {
    if (row.label == lower) return row.converter;
  }
  return {};
}

std::optional<std::string> LegacyTextToUtf8(std::string_view text, std::string_view converterName) {
  const iconv_t converter = iconv_open("UTF-8", std::string(converterName).c_str());
  // A converter the system lacks fails here, before any text is read.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  // Output passes through a fixed 16 KiB buffer that is appended after every call, whatever its
  // result, so text converted before an error or a full buffer is kept.
  std::array<char, 16384> buffer{};
  // iconv takes a non-const input pointer but only reads through it.
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPointer = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (result != static_cast<std::size_t>(-1)) break;
    // E2BIG only means the buffer filled; the next pass gives a fresh buffer and iconv resumes
    // where it stopped.
    if (errno == E2BIG) continue;
    // A byte that starts no character (or a character cut off at the end) is one U+FFFD, as a
    // browser shows it, and reading goes on after it.
    out.append("\xEF\xBF\xBD");
    ++in;
    --inLeft;
    // Returning the converter to its initial state keeps a shift state from before the skipped
    // byte from changing what follows.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
  return out;
}

std::string CharsetParameter(std::string_view contentType) {
  const std::string lower = LowerAsciiBytes(contentType);
  // Every ';' starts a candidate parameter, so a charset after other parameters is still found.
  for (std::size_t semicolon = lower.find(';'); semicolon != std::string::npos;
       semicolon = lower.find(';', semicolon + 1)) {
    std::string_view parameter = TrimControlChars(std::string_view(lower).substr(semicolon + 1));
    if (!parameter.starts_with("charset")) continue;
    parameter.remove_prefix(7);
    parameter = TrimControlChars(parameter);
    if (!parameter.starts_with('=')) continue;
    const CharsetDeclaration label = LabelAt(parameter, 1, parameter.size());
    if (label.found()) {
      // The label is cut from `contentType`, so its case stays as sent. For `text/html;
      // Charset="Shift_JIS"` the parameter reads charset="shift_jis", the label starts past the
      // quote, and Shift_JIS is returned.
      const std::size_t at = static_cast<std::size_t>(parameter.data() - lower.data());
      return std::string(contentType.substr(at + label.offset, label.length));
    }
  }
  // Empty when no parameter names a charset.
  return {};
}

}  // namespace pellucor
