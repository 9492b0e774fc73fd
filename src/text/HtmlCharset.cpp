#include "text/HtmlCharset.h"

#include <array>
#include <cstring>

#include "text/JisCode.h"
#include "text/LegacyCharset.h"
#include "text/ShiftJis.h"
#include "text/TextTrim.h"

namespace pellucor {
namespace {

std::string Normalized(std::string&& text);

std::string_view HeadPart(std::string_view text) {
  for (const std::string_view marker : {"</head", "<link", "<script"}) {
    const std::size_t at = FindText(text, marker, 0, CaseMode::IgnoreAsciiCase);
    if (at != std::string_view::npos) return text.substr(0, at);
  }
  return text;
}

// A byte order mark is the encoding's signature, not text: the saved page names its own
// charset, and a mark before the document type would put the page into quirks mode.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// The declared Shift_JIS spellings that become the standard one.
constexpr std::array<std::string_view, 6> kShiftJisSpellings = {
    "Shift-JIS\"", "SHIFT-JIS\"", "XJIS\"", "X-JIS\"", "xjis\"", "x-jis\"",
};

enum class Declared { ShiftJis, EucJp, Utf8, Iso2022Jp, Nothing };

// The first family of Shift_JIS, EUC-JP, UTF-8 and ISO-2022-JP, in that order, that the head
// declares: a page declaring two is read as the earlier one.
Declared PriorityDeclaredCharset(std::string_view text) {
  const std::string head = LowerCaseText(HeadPart(text));
  const auto has = [&head](std::string_view pattern) {
    return ContainsText(head, pattern, CaseMode::Exact);
  };
  if (has("shift_jis\"") || has("shift-jis\"") || has("xsjis\"") || has("x-sjis"))
    return Declared::ShiftJis;
  if (has("euc-jp\"")) return Declared::EucJp;
  if (has("utf-8\"")) return Declared::Utf8;
  if (has("iso-2022-jp\"")) return Declared::Iso2022Jp;
  return Declared::Nothing;
}

// A declared or guessed UTF-8 text; one that is not well-formed UTF-8 is kept as it is, and a
// byte order mark is dropped.
ConvertedText FromUtf8IfWellFormed(std::string_view text) {
  if (!CodePage932Available()) return {{}, std::string(Utf8ConversionFailedMessage())};
  std::optional<std::string> converted = WellFormedUtf8ToPageText(WithoutByteOrderMark(text));
  if (!converted) return {NormalizeLineEnds(text), {}};
  return {Normalized(std::move(*converted)), {}};
}

// The text of a page that declares a charset of another language, as page text.
std::optional<std::string> FromDeclaredLegacyCharset(std::string_view text) {
  const CharsetDeclaration declaration = FindCharsetDeclaration(text);
  if (!declaration.found()) return std::nullopt;
  const std::string_view converter =
      LegacyConverterName(text.substr(declaration.offset, declaration.length));
  if (converter.empty()) return std::nullopt;
  return LegacyHtmlToSjis(text, converter);
}

ConvertedText Automatic(std::string_view text) {
  switch (PriorityDeclaredCharset(text)) {
    case Declared::ShiftJis: {
      std::string result(text);
      for (const std::string_view spelling : kShiftJisSpellings)
        result = ReplaceAll(result, spelling, "Shift_JIS\"", CaseMode::IgnoreAsciiCase);
      return {Normalized(std::move(result)), {}};
    }
    case Declared::EucJp:
      return {Normalized(EucToSjis(text)), {}};
    case Declared::Iso2022Jp:
      return {JisTextToSjis(text), {}};
    case Declared::Nothing:
      if (std::optional<std::string> page = FromDeclaredLegacyCharset(text))
        return {Normalized(std::move(*page)), {}};
      break;
    case Declared::Utf8:
      break;
  }
  return FromUtf8IfWellFormed(text);
}

}  // namespace

namespace {

// Walks the runs of line ends that normalisation changes (runs holding a bare LF; CR LFs alone
// are already final). For each it calls changeRun(runStart, runEnd, lineEnds), where lineEnds
// is the number of CR LFs the run becomes. Returns whether any run changes.
template <typename ChangeRun>
bool ForEachChangedRun(std::string_view text, ChangeRun changeRun) {
  bool changed = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const void* found = std::memchr(text.data() + i, '\n', text.size() - i);
    if (found == nullptr) break;
    const std::size_t lineFeed =
        static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    // The run starts at the CR of a CR LF, if there is one.
    const std::size_t runStart =
        lineFeed > i && text[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
    std::size_t run = 0;
    std::size_t j = runStart;
    while (j < text.size()) {
      if (text[j] == '\n') {
        ++j;
      } else if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') {
        j += 2;
      } else {
        break;
      }
      ++run;
    }
    // Every line end is kept: a blank line inside a code listing, a text area or a script's
    // template literal is part of what the page shows or does, and the markup's own blank
    // lines are dropped by the house format later.
    if (j - runStart != 2 * run) {
      changeRun(runStart, j, run);
      changed = true;
    }
    i = j;
  }
  return changed;
}

bool HasBareLineFeed(std::string_view text) {
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    if (i == 0 || text[i - 1] != '\r') return true;
  }
  return false;
}

// NormalizeLineEnds of a text that is no longer needed. Without bare LFs no run grows, so the
// text is rewritten in place and a page costs no second copy.
std::string Normalized(std::string&& text) {
  if (HasBareLineFeed(text)) return NormalizeLineEnds(text);
  std::size_t written = 0;
  std::size_t settled = 0;
  char* data = text.data();
  ForEachChangedRun(text, [&](std::size_t runStart, std::size_t runEnd, std::size_t lineEnds) {
    std::memmove(data + written, data + settled, runStart - settled);
    written += runStart - settled;
    for (std::size_t k = 0; k < lineEnds; ++k) {
      data[written++] = '\r';
      data[written++] = '\n';
    }
    settled = runEnd;
  });
  std::memmove(data + written, data + settled, text.size() - settled);
  text.resize(written + text.size() - settled);
  return std::move(text);
}

}  // namespace

namespace {

// The charset a declaration names; Automatic for none.
CharsetCode CodeOf(Declared declared) {
  switch (declared) {
    case Declared::ShiftJis:
      return CharsetCode::ShiftJis;
    case Declared::EucJp:
      return CharsetCode::EucJp;
    case Declared::Iso2022Jp:
      return CharsetCode::Iso2022Jp;
    case Declared::Utf8:
      return CharsetCode::Utf8;
    case Declared::Nothing:
      break;
  }
  return CharsetCode::Automatic;
}

}  // namespace

CharsetCode DetectHtmlCharset(std::string_view text) {
  const CharsetCode declared = CodeOf(PriorityDeclaredCharset(text));
  if (declared != CharsetCode::Automatic && declared != CharsetCode::Utf8) return declared;
  return IsWellFormedUtf8(text) ? CharsetCode::Utf8 : CharsetCode::ShiftJis;
}

CharsetCode ResourceCharset(std::string_view text, CharsetCode pageCharset) {
  if (const CharsetCode declared = CodeOf(PriorityDeclaredCharset(text));
      declared != CharsetCode::Automatic)
    return declared;
  if (pageCharset == CharsetCode::Iso2022Jp && text.find("\x1B$") != std::string_view::npos)
    return CharsetCode::Iso2022Jp;
  if (IsWellFormedUtf8(text)) return CharsetCode::Automatic;
  // Automatic keeps any other text as it is, which is right for a Shift_JIS page's.
  if (pageCharset == CharsetCode::EucJp || pageCharset == CharsetCode::Iso2022Jp)
    return pageCharset;
  return CharsetCode::Automatic;
}

std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  std::size_t settled = 0;
  const bool changed =
      ForEachChangedRun(text, [&](std::size_t runStart, std::size_t runEnd, std::size_t lineEnds) {
        if (out.empty()) out.reserve(text.size() + text.size() / 16);
        out.append(text, settled, runStart - settled);
        for (std::size_t k = 0; k < lineEnds; ++k)
          out.append("\r\n");
        settled = runEnd;
      });
  if (!changed) return std::string(text);
  out.append(text, settled, std::string_view::npos);
  return out;
}

ConvertedText ConvertHtmlToSjis(std::string_view text, CharsetCode charset) {
  if (text.empty()) return {};
  switch (charset) {
    case CharsetCode::Automatic:
      return Automatic(text);
    case CharsetCode::EucJp:
      return {Normalized(EucToSjis(text)), {}};
    case CharsetCode::Utf8: {
      text = WithoutByteOrderMark(text);
      if (std::optional<std::string> converted = WellFormedUtf8ToPageText(text))
        return {Normalized(std::move(*converted)), {}};
      ConvertedText lenient = Utf8ToPageText(text);
      if (!lenient.ok()) return lenient;
      return {Normalized(std::move(lenient.text)), {}};
    }
    case CharsetCode::ShiftJis:
      return {std::string(text), {}};
    case CharsetCode::Iso2022Jp:
      return {Normalized(JisTextToSjis(text)), {}};
    case CharsetCode::Utf8N: {
      ConvertedText lenient = Utf8ToPageText(WithoutByteOrderMark(text));
      if (!lenient.ok()) return lenient;
      return {Normalized(std::move(lenient.text)), {}};
    }
  }
  return {std::string(text), {}};
}

CharsetCode CharsetCodeOfLabel(std::string_view label) {
  const std::string lower = LowerAsciiBytes(TrimControlChars(label));
  static constexpr std::array<std::pair<std::string_view, CharsetCode>, 16> kLabels = {{
      {"shift_jis", CharsetCode::ShiftJis},
      {"shift-jis", CharsetCode::ShiftJis},
      {"sjis", CharsetCode::ShiftJis},
      {"x-sjis", CharsetCode::ShiftJis},
      {"windows-31j", CharsetCode::ShiftJis},
      {"ms932", CharsetCode::ShiftJis},
      {"ms_kanji", CharsetCode::ShiftJis},
      {"csshiftjis", CharsetCode::ShiftJis},
      {"euc-jp", CharsetCode::EucJp},
      {"x-euc-jp", CharsetCode::EucJp},
      {"cseucpkdfmtjapanese", CharsetCode::EucJp},
      {"iso-2022-jp", CharsetCode::Iso2022Jp},
      {"csiso2022jp", CharsetCode::Iso2022Jp},
      {"utf-8", CharsetCode::Utf8},
      {"utf8", CharsetCode::Utf8},
      {"unicode-1-1-utf-8", CharsetCode::Utf8},
  }};
  for (const auto& [name, code] : kLabels) {
    if (name == lower) return code;
  }
  return CharsetCode::Automatic;
}

std::optional<std::string> LegacyHtmlToSjis(std::string_view text, std::string_view converter) {
  if (!CodePage932Available()) return std::nullopt;
  std::optional<std::string> utf8 = LegacyTextToUtf8(text, converter);
  if (!utf8) return std::nullopt;
  // The text is Shift_JIS from now on, and its own word must say so; characters before the
  // declaration may have changed length, so it is looked up again.
  if (const CharsetDeclaration declaration = FindCharsetDeclaration(*utf8); declaration.found())
    utf8->replace(declaration.offset, declaration.length, "Shift_JIS");
  return WellFormedUtf8ToPageText(*utf8);
}

}  // namespace pellucor
