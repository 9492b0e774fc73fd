/*
 * Prepares pages and texts for saving in a chosen Japanese encoding. HTMLToShiftJIS takes the
 * source encoding from the first declaration in kDeclaredEncodings that the text holds, converts
 * to Shift_JIS and rewrites the charset names. ReplaceCharsetName then turns the Shift_JIS names
 * into the target's. ConvertSaveCharset converts Shift_JIS text to the target. For targets other
 * than UTF-8, it first writes each kept-character mark as an escape that fits where the mark
 * stands: a CSS escape in style sheets, a JavaScript escape in running scripts, and a numeric
 * character reference elsewhere.
 */
#include "html/SaveCharset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "html/ReplaceRows.h"
#include "text/JisCode.h"
#include "text/LegacyCharset.h"
#include "text/TextTrim.h"

namespace pellucor {
namespace {

// The declarations that decide a page's encoding, searched case-sensitively in this order.
constexpr std::array<std::pair<std::string_view, CharsetCode>, 10> kDeclaredEncodings = {{
    {"<meta charset=\"shift-jis\"", CharsetCode::ShiftJis},
    {"<meta charset=\"euc-jp\"", CharsetCode::EucJp},
    {"<meta charset=\"shift_jis\"", CharsetCode::ShiftJis},
    {"<meta charset=\"utf-8\"", CharsetCode::Utf8},
    {"charset=iso-2022", CharsetCode::Iso2022Jp},
    {"charset=utf-8\"", CharsetCode::Utf8},
    {"charset=euc-jp\"", CharsetCode::EucJp},
    {"charset=shift_jis\"", CharsetCode::ShiftJis},
    {"charset=shift-jis\"", CharsetCode::ShiftJis},
    {"charset=x-sjis\"", CharsetCode::ShiftJis},
}};

constexpr std::array<ReplaceRow, 7> kMetaCharsetRows = {{
    {"\"/*", "\" /*"},
    {"charset=UTF-8\"", "charset=Shift_JIS\""},
    {"charset=EUC-JP\"", "charset=Shift_JIS\""},
    {"charset=shift_jis\"", "charset=Shift_JIS\""},
    {"charset=shift-jis\"", "charset=Shift_JIS\""},
    {"charset=x_jis\"    ", "charset=Shift_JIS\""},
    {"charset= UTF-8?", "charset=Shift_JIS\""},
}};

// Rows 1-5 of the meta charset rows and one of their own.
constexpr std::array<ReplaceRow, 6> kConvertedPageRows = {{
    kMetaCharsetRows[0],
    kMetaCharsetRows[1],
    kMetaCharsetRows[2],
    kMetaCharsetRows[3],
    kMetaCharsetRows[4],
    {"charset=x-sjis\"   ", "charset=Shift_JIS\""},
}};

constexpr std::array<ReplaceRow, 4> kQuotedCharsetRows = {{
    {"\"shift_js\"", "\"Shift_JIS\""},
    {"\"euc-jp\"", "\"Shift_JIS\""},
    {"\"utf-8\"", "\"Shift_JIS\""},
    {"\"iso-2022-jp\"", "\"Shift_JIS\""},
}};

// Saving as Shift_JIS. "x-sjis\"" comes first: after the row "sjis\"" it would be left as
// "x-Shift_JIS\"", a name no browser knows.
constexpr std::array<ReplaceRow, 11> kToShiftJisRows = {{
    {"x-sjis\"", "Shift_JIS\""},
    {"shift_jis\"", "Shift_JIS\""},
    {"s_jis\"", "Shift_JIS\""},
    {"sjis\"", "Shift_JIS\""},
    {"s-jis\"", "Shift_JIS\""},
    {"xjis\"", "Shift_JIS\""},
    {"x-jis\"", "Shift_JIS\""},
    {"shift-jis\"", "Shift_JIS\""},
    {"UTF-8\"", "Shift_JIS\""},
    {"EUC-JP\"", "Shift_JIS\""},
    {"ISO-2022-JP\"", "Shift_JIS\""},
}};

// Each of these rows turns the name "Shift_JIS\"", as kToShiftJisRows leaves it, into the target's
// own name.
constexpr std::array<ReplaceRow, 1> kToEucJpRows = {{{"Shift_JIS\"", "euc-jp\""}}};
constexpr std::array<ReplaceRow, 1> kToUtf8Rows = {{{"Shift_JIS\"", "utf-8\""}}};
constexpr std::array<ReplaceRow, 1> kToIso2022JpRows = {{{"Shift_JIS\"", "iso-2022-jp\""}}};

// The first byte of every kept-character mark. WriteKeptCharactersIn does nothing for a text
// without it.
constexpr char kKeptMarkStart = '\xFD';

// The contents of one script or style element, and which escapes apply inside them.
struct ScriptOrStyle {
  std::size_t begin;  // the element's contents
  std::size_t end;
  SavedTextKind kind;
};

// A name ends at ">", "/", a blank or the end of the text. So "<scripts" is no script tag, while
// "<script>" and "<script src=" are.
bool IsTagEnd(std::string_view text, std::size_t at) {
  return at >= text.size() || text[at] == '>' || text[at] == '/' || text[at] == ' ' ||
         text[at] == '\t' || text[at] == '\r' || text[at] == '\n' || text[at] == '\f';
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
  // The slice is lowercased before the comparison, so word must be lower case.
  return at + word.size() <= text.size() && LowerCaseText(text.substr(at, word.size())) == word;
}

// A script element of another type (an HTML template) is no script to escape for.
SavedTextKind ScriptElementKind(std::string_view tag) {
  // Without "type=" the element is a script. Otherwise the words are searched anywhere after the
  // first "type=", so "application/json" counts as script while "text/x-template" gives Page.
  const std::string lower = LowerCaseText(tag);
  const std::size_t type = lower.find("type=");
  if (type == std::string::npos) return SavedTextKind::Script;
  for (const std::string_view word : {"javascript", "ecmascript", "json", "module"}) {
    if (lower.find(word, type) != std::string::npos) return SavedTextKind::Script;
  }
  return SavedTextKind::Page;
}

// Where the contents of the page's script and style elements stand, in order.
std::vector<ScriptOrStyle> ScriptAndStyleContents(std::string_view text) {
  std::vector<ScriptOrStyle> ranges;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    // Comments are skipped whole, so a "<script" inside one opens nothing.
    if (text.compare(open, 4, "<!--") == 0) {
      const std::size_t close = text.find("-->", open + 4);
      i = close == std::string_view::npos ? text.size() : close + 3;
      continue;
    }
    std::string_view name;
    for (const std::string_view candidate : {"script", "style"}) {
      if (StartsWithIgnoringCase(text, open + 1, candidate) &&
          IsTagEnd(text, open + 1 + candidate.size()))
        name = candidate;
    }
    // Anything other than a script or style start tag, end tags included, moves the scan one byte
    // on.
    if (name.empty()) {
      i = open + 1;
      continue;
    }
    // The tag ends at the first ">" outside a quoted value.
    std::size_t p = open + 1 + name.size();
    char quote = 0;
    // Quotes are tracked so that a ">" inside an attribute value does not end the tag.
    for (; p < text.size(); ++p) {
      if (quote != 0) {
        if (text[p] == quote) quote = 0;
      } else if (text[p] == '"' || text[p] == '\'') {
        quote = text[p];
      } else if (text[p] == '>') {
        break;
      }
    }
    // A start tag cut off by the end of the text ends the search, and its contents are not
    // recorded.
    if (p >= text.size()) break;
    const std::size_t begin = p + 1;
    std::size_t end = begin;
    // The end tag must match the name and end there, in any case. An unclosed element runs to the
    // end of the text.
    for (end = text.find("</", begin); end != std::string_view::npos;
         end = text.find("</", end + 2)) {
      if (StartsWithIgnoringCase(text, end + 2, name) && IsTagEnd(text, end + 2 + name.size()))
        break;
    }
    if (end == std::string_view::npos) end = text.size();
    // Style contents take CSS escapes, and script contents take script escapes only when
    // ScriptElementKind finds a script type.
    const SavedTextKind kind = name == "style" ? SavedTextKind::StyleSheet
                                               : ScriptElementKind(text.substr(open, begin - open));
    ranges.push_back({begin, end, kind});
    // The scan goes on at the end tag, which matches neither name and is stepped past.
    i = end;
  }
  return ranges;
}

void AppendHex(std::uint32_t value, int digits, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Writes exactly `digits` hex digits, most significant first and zero padded: 0x3042 with six
  // digits gives "003042".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out.push_back(kHex[(value >> shift) & 0xF]);
}

void AppendEscape(char32_t codePoint, SavedTextKind kind, std::string& out) {
  switch (kind) {
    case SavedTextKind::StyleSheet:
      // Six digits end the escape by themselves: no blank is needed, none is swallowed.
      out.push_back('\\');
      AppendHex(codePoint, 6, out);
      return;
    case SavedTextKind::Script:
      if (codePoint >= 0x10000) {
        const std::uint32_t offset = codePoint - 0x10000;
        out.append("\\u");
        AppendHex(0xD800 + (offset >> 10), 4, out);
        out.append("\\u");
        AppendHex(0xDC00 + (offset & 0x3FF), 4, out);
      } else {
        out.append("\\u");
        AppendHex(codePoint, 4, out);
      }
      return;
    case SavedTextKind::Page:
      break;
  }
  // Pages get a decimal character reference: U+3042 gives "&#12354;".
  out.append("&#");
  out.append(std::to_string(static_cast<std::uint32_t>(codePoint)));
  out.push_back(';');
}

std::string WithRows(std::string_view text, std::span<const ReplaceRow> rows) {
  std::string result(text);
  ApplyRows(result, rows);
  return result;
}

}  // namespace

ConvertedText HTMLToShiftJIS(std::string_view text) {
  CharsetCode declared = CharsetCode::Automatic;
  // The table's order decides, not the place in the text. Without any match, ConvertHtmlToSjis
  // gets Automatic.
  for (const auto& [declaration, code] : kDeclaredEncodings) {
    if (ContainsText(text, declaration, CaseMode::Exact)) {
      declared = code;
      break;
    }
  }
  ConvertedText converted = ConvertHtmlToSjis(text, declared);
  // Charset names are rewritten only after a successful conversion; a failed result is returned as
  // it came.
  if (converted.ok()) ApplyRows(converted.text, kConvertedPageRows);
  return converted;
}

void DeclareShiftJisIfUndeclared(std::string& page) {
  // A page that already declares a charset, or holds no byte of 0x80 or above, is left alone.
  if (FindCharsetDeclaration(page).found()) return;
  if (std::none_of(page.begin(), page.end(), [](char c) { return (c & 0x80) != 0; })) return;
  std::size_t at = 0;
  // The meta tag goes after the first "<head" tag, otherwise after "<html", otherwise after the
  // doctype, and otherwise at offset zero.
  for (const std::string_view tag : {"<head", "<html", "<!doctype"}) {
    std::size_t start = FindText(page, tag, 0, CaseMode::IgnoreAsciiCase);
    // "<header" and "<html-thing>" are other elements.
    while (start != std::string::npos && start + tag.size() < page.size() &&
           std::isalnum(static_cast<unsigned char>(page[start + tag.size()])) != 0)
      start = FindText(page, tag, start + 1, CaseMode::IgnoreAsciiCase);
    if (start == std::string::npos) continue;
    const std::size_t end = page.find('>', start);
    // A tag with no ">" is passed over, and the next name is tried.
    if (end == std::string::npos) continue;
    at = end + 1;
    break;
  }
  page.insert(at, "<meta charset=\"Shift_JIS\">");
}

std::string SetMetaCharsetShiftJIS(std::string_view text) {
  return WithRows(text, kMetaCharsetRows);
}

std::string SetQuotedCharsetShiftJIS(std::string_view text) {
  std::string result(text);
  SetQuotedCharsetShiftJISIn(result);
  return result;
}

// After the quoted names are rewritten, the line ends are unified as well.
void SetQuotedCharsetShiftJISIn(std::string& text) {
  ApplyRows(text, kQuotedCharsetRows);
  UnifyLineEndsIn(text);
}

std::string ReplaceCharsetName(std::string_view text, CharsetCode code) {
  // Automatic is treated as Shift_JIS, and both UTF-8 codes get the same name.
  switch (code) {
    case CharsetCode::Automatic:
    case CharsetCode::ShiftJis:
      return WithRows(text, kToShiftJisRows);
    case CharsetCode::EucJp:
      return WithRows(text, kToEucJpRows);
    case CharsetCode::Utf8:
    case CharsetCode::Utf8N:
      return WithRows(text, kToUtf8Rows);
    case CharsetCode::Iso2022Jp:
      return WithRows(text, kToIso2022JpRows);
  }
  return std::string(text);
}

SavedTextKind SavedTextKindOfPath(std::string_view path) {
  const std::string lower = LowerCaseText(path);
  if (lower.ends_with(".css")) return SavedTextKind::StyleSheet;
  if (lower.ends_with(".js")) return SavedTextKind::Script;
  return SavedTextKind::Page;
}

std::string WriteKeptCharacters(std::string_view text, SavedTextKind kind) {
  std::string result(text);
  WriteKeptCharactersIn(result, kind);
  return result;
}

void WriteKeptCharactersIn(std::string& text, SavedTextKind kind) {
  // A text with no mark start byte returns before the script and style ranges are computed.
  if (text.find(kKeptMarkStart) == std::string::npos) return;
  std::vector<ScriptOrStyle> ranges;
  // Only a page needs ranges; a style sheet or script file uses its own kind throughout.
  if (kind == SavedTextKind::Page) ranges = ScriptAndStyleContents(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t settled = 0;
  std::size_t range = 0;
  for (std::size_t at = text.find(kKeptMarkStart); at != std::string::npos;
       at = text.find(kKeptMarkStart, at + 1)) {
    // A start byte that KeptCharacterAt does not read as a mark stays in the text and is copied
    // with the next stretch.
    const std::optional<KeptCharacter> kept = KeptCharacterAt(text, at);
    if (!kept) continue;
    out.append(text, settled, at - settled);
    SavedTextKind here = kind;
    if (kind == SavedTextKind::Page) {
      // Marks come in increasing order, so range only moves forward. A mark takes a range's kind
      // only when it lies inside [begin, end).
      while (range < ranges.size() && ranges[range].end <= at)
        ++range;
      if (range < ranges.size() && ranges[range].begin <= at) here = ranges[range].kind;
    }
    AppendEscape(kept->codePoint, here, out);
    settled = at + kept->length;
    // The loop's step then resumes the search just after the mark.
    at = settled - 1;
  }
  out.append(text, settled, std::string::npos);
  text = std::move(out);
}

std::string ConvertSaveCharset(std::string_view text, CharsetCode code, SavedTextKind kind) {
  switch (code) {
    case CharsetCode::EucJp:
      return SjisToEucSimple(WriteKeptCharacters(text, kind));
    case CharsetCode::Utf8:
    case CharsetCode::Utf8N:
      // Only the UTF-8 targets skip WriteKeptCharacters.
      return SjisToUtf8(text);
    case CharsetCode::Iso2022Jp:
      return SjisToJisText(WriteKeptCharacters(text, kind));
    case CharsetCode::Automatic:
    case CharsetCode::ShiftJis:
      // Shift_JIS needs no conversion, only the escapes.
      return WriteKeptCharacters(text, kind);
  }
  return std::string(text);
}

}  // namespace pellucor
