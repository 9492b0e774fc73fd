#pragma once

#include <string>
#include <string_view>

#include "text/CodePage932.h"
#include "text/HtmlCharset.h"

// Making saved text agree with the encoding it is saved in. The save encoding is given by the
// same codes as the charset option groups (0 automatic, 1 EUC-JP, 2 UTF-8, 3 Shift_JIS,
// 4 ISO-2022-JP, 5 UTF-8N).
namespace pellucor {

/// The page converted to Shift_JIS from the encoding its own declarations name (only the
/// lower-case spellings count; anything else is detected), with its declarations rewritten to
/// name Shift_JIS. Fails only as ConvertHtmlToSjis does.
[[nodiscard]] ConvertedText HTMLToShiftJIS(std::string_view text);

/// Gives a page that names no charset of its own a `<meta charset="Shift_JIS">`, after its head
/// tag (else its html tag, else its document type, else at its start), when it holds any byte
/// past ASCII: a page that had its charset from the server's header says nothing of it once it
/// lies on the disk, and a browser would have to guess. A page that declares a charset, and a
/// page of ASCII alone, is left as it is.
void DeclareShiftJisIfUndeclared(std::string& page);

/// Rewrites meta charset declarations to "charset=Shift_JIS\"" (ignoring case) and puts a blank
/// between a quote and a following "/*".
[[nodiscard]] std::string SetMetaCharsetShiftJIS(std::string_view text);

/// For style sheets and scripts: quoted "euc-jp", "utf-8", "iso-2022-jp" (and "shift_js")
/// become "\"Shift_JIS\"", and every line end becomes CR LF.
[[nodiscard]] std::string SetQuotedCharsetShiftJIS(std::string_view text);

/// SetQuotedCharsetShiftJIS on the text itself.
void SetQuotedCharsetShiftJISIn(std::string& text);

/// Quoted charset names (a name directly followed by its closing quote) rewritten for saving in
/// `code`: to "Shift_JIS" for 0 and 3, from "Shift_JIS" to "euc-jp", "utf-8" or "iso-2022-jp"
/// for 1, 2 and 5, and 4. Names only; the bytes stay Shift_JIS (ConvertSaveCharset converts).
[[nodiscard]] std::string ReplaceCharsetName(std::string_view text, CharsetCode code);

/// What a saved text is, which decides how a character without a Shift_JIS form is written.
enum class SavedTextKind { Page, StyleSheet, Script };

/// The kind of text a file of that name holds: ".css" a style sheet, ".js" a script, anything
/// else a page.
[[nodiscard]] SavedTextKind SavedTextKindOfPath(std::string_view path);

/// Every kept-character mark (text/CodePage932.h) written in the form that means the same
/// where it stands, in characters every Japanese encoding has: in a page a numeric character
/// reference ("&#233;"), inside a style element a CSS escape ("\0000E9"), inside a script a
/// JavaScript escape ("\u00E9", a surrogate pair past U+FFFF); a style sheet takes CSS escapes
/// and a script JavaScript escapes throughout. A script element whose type names neither
/// JavaScript nor JSON (an HTML template) takes character references. Other text is unchanged.
[[nodiscard]] std::string WriteKeptCharacters(std::string_view text, SavedTextKind kind);

/// WriteKeptCharacters on the text itself.
void WriteKeptCharactersIn(std::string& text, SavedTextKind kind);

/// The Shift_JIS text as the bytes to write in `code`: Shift_JIS for 0 and 3, EUC-JP for 1,
/// UTF-8 without byte order mark for 2 and 5, ISO-2022-JP for 4; unchanged for any other code.
/// In UTF-8 every kept character is itself again; the other encodings have no form for it and
/// take WriteKeptCharacters' forms for a text of `kind`.
[[nodiscard]] std::string ConvertSaveCharset(std::string_view text, CharsetCode code,
                                             SavedTextKind kind = SavedTextKind::Page);

}  // namespace pellucor
