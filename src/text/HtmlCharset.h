#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/CodePage932.h"

// Bringing a fetched page, style sheet or script into Shift_JIS.
namespace pellucor {

/// The item index of the charset option groups: how a fetched text is to be read.
enum class CharsetCode : int {
  Automatic = 0,  // "自動": decided from the declarations in the head
  EucJp = 1,
  Utf8 = 2,
  ShiftJis = 3,
  Iso2022Jp = 4,
  Utf8N = 5,  // UTF-8 with a byte order mark
};

/// Line-end normalisation: every LF, alone or after a CR, becomes CR LF; blank lines stay (they
/// can be the contents of a code listing or a script's string). Lone CRs are kept.
[[nodiscard]] std::string NormalizeLineEnds(std::string_view text);

/// The charset that ConvertHtmlToSjis with Automatic reads the text as: ShiftJis, EucJp or
/// Iso2022Jp when the head declares one of them (in that order, as Automatic looks), otherwise
/// Utf8 for a well-formed UTF-8 text (a pure ASCII text included) and ShiftJis for any other,
/// which Automatic keeps as it is. Never Automatic or Utf8N: a byte order mark is part of a
/// well-formed UTF-8 text.
[[nodiscard]] CharsetCode DetectHtmlCharset(std::string_view text);

/// The charset to read a style sheet or script of a page in `pageCharset` (as DetectHtmlCharset
/// or the user named it): its own declaration when it has one; the page's ISO-2022-JP for a text
/// with its escapes; Automatic for a well-formed UTF-8 text (or plain ASCII), which Automatic
/// reads right; otherwise the page's charset when that is EUC-JP or ISO-2022-JP, since a script
/// without a word of its charset is written in its page's. Automatic for anything else (which
/// keeps a Shift_JIS text as it is).
[[nodiscard]] CharsetCode ResourceCharset(std::string_view text, CharsetCode pageCharset);

/// The charset code of a label that names Shift_JIS, EUC-JP, ISO-2022-JP or UTF-8 in any of
/// the spellings browsers accept ("sjis", "windows-31j", "x-euc-jp", "utf8"...), matched without
/// regard to case and surrounding blanks; Automatic for any other label.
[[nodiscard]] CharsetCode CharsetCodeOfLabel(std::string_view label);

/// The text in the charset of another language (`converter` as LegacyConverterName gives it) as
/// page text, with its own charset declaration, if it has one, naming Shift_JIS. Every
/// character is kept: one without a Shift_JIS form becomes its kept-character mark. Line ends
/// are left as they are. nullopt when the system's iconv cannot read that charset.
[[nodiscard]] std::optional<std::string> LegacyHtmlToSjis(std::string_view text,
                                                          std::string_view converter);

/// The text as Shift_JIS. Automatic looks in the head part (the text before "</head", else before
/// "<link", else before "<script") for a Shift_JIS, EUC-JP, UTF-8 or ISO-2022-JP declaration, in
/// that order, then for a declaration of another language's charset (LegacyHtmlToSjis), and
/// otherwise tries UTF-8; text that is not well-formed UTF-8 stays as it is. Line
/// ends are normalised except after an automatic ISO-2022-JP decision and for ShiftJis. A code
/// outside 0-5 returns the text unchanged. Fails only when the UTF-8 conversion cannot run.
/// Text read from UTF-8 loses its byte order mark and keeps every other character: one without
/// a Shift_JIS form becomes its kept-character mark (text/CodePage932.h), not "?".
[[nodiscard]] ConvertedText ConvertHtmlToSjis(std::string_view text, CharsetCode charset);

}  // namespace pellucor
