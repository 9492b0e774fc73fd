#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Pages in the charsets of other languages (Latin-1 and the other ISO and Windows code pages,
// Korean, Chinese, Cyrillic): read into Unicode so that their text comes through a run, which
// holds every text as Shift_JIS, without a character changed.
namespace pellucor {

/// Where a text names its own charset: the label's bytes as written.
struct CharsetDeclaration {
  std::size_t offset = 0;
  std::size_t length = 0;
  [[nodiscard]] bool found() const { return length != 0; }
};

/// The first charset declaration of the text's head (before "</head", else before "<body"): a
/// "charset=" inside a tag (a meta's charset attribute or its content's parameter), an XML
/// declaration's encoding, or a style sheet's leading @charset. Nothing found when the head has
/// none; "charset=" in the head's text outside a tag is no declaration.
[[nodiscard]] CharsetDeclaration FindCharsetDeclaration(std::string_view text);

/// The iconv name of the charset a label names (as browsers read labels: "iso-8859-1" and
/// "ascii" are windows-1252, "euc-kr" is windows-949), for the charsets other than Shift_JIS,
/// EUC-JP, ISO-2022-JP and UTF-8. Empty for those and for labels no browser knows. The label
/// is matched without regard to case and surrounding blanks.
[[nodiscard]] std::string_view LegacyConverterName(std::string_view label);

/// The text in the charset `converterName` (as LegacyConverterName gives) as UTF-8; a byte
/// sequence with no character there becomes U+FFFD. nullopt when the system's iconv has no
/// such converter.
[[nodiscard]] std::optional<std::string> LegacyTextToUtf8(std::string_view text,
                                                          std::string_view converterName);

/// The charset parameter of a Content-Type value ("text/html; charset=EUC-KR" gives "EUC-KR"),
/// quotes taken off; empty when there is none.
[[nodiscard]] std::string CharsetParameter(std::string_view contentType);

}  // namespace pellucor
