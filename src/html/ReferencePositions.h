#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a page can hold a reference, and everything else: the text a reader sees, comments, the
// values of attributes that neither load nor link anything, and script code. The passes that
// rewrite and collect references work on whole texts; they are given the page with everything
// else set aside, so that text which merely looks like an address (a quoted "/etc/passwd", a
// selector '.t', "Why?") is neither rewritten nor fetched.
namespace pellucor {

/// A stretch [begin, end) of a page that holds no reference.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  /// Script code between reference literals: set aside, it must still part what it stood
  /// between.
  bool script = false;
};

/// The stretches of `page` (Shift_JIS or ASCII-compatible HTML) that hold no reference, in
/// order and apart. Reference positions, which stay outside them: tags and their names; the
/// values of the attributes that load or link something (href, src, srcset, background, action,
/// data, poster, style, the lazy-loading data-src and data-srcset, and the like); the charset,
/// http-equiv and content of a meta tag that declares something; the value of a param tag; the
/// XML declaration; the contents of style elements; and in scripts that run (not JSON or
/// template data blocks) and event handler attributes, every whole string literal that names a
/// file by an image, Flash, style sheet or script extension ('img/over.gif', "lib/a.js?v=2").
/// Set aside: text between tags (in a pre all of it, elsewhere without the blanks at its ends),
/// comments, declarations, processing instructions, title and textarea contents, the values of
/// every other attribute, and all other script text. An unclosed comment, script or tag runs to
/// the end of the page.
[[nodiscard]] std::vector<TextSpan> NonReferenceSpans(std::string_view page);

/// The page with every stretch of NonReferenceSpans taken out; script code is left as one
/// blank, so that the literals it parted stay apart. What the discovery of references reads.
[[nodiscard]] std::string ReferencePositionsOnly(std::string_view page);

/// The references of a style sheet (Shift_JIS or ASCII-compatible), one a line: every url()
/// as written ("url( ../a.png )"), and every @import of a quoted name as "@import " and the
/// name in its quotes (an "@import url(...)" gives its url()). Comments and every other string
/// ('content: "/etc/x.css"') give nothing. An unclosed comment or string runs to the end.
[[nodiscard]] std::string StyleSheetReferencesOnly(std::string_view sheet);

/// The string literals of a script that name a file, as NonReferenceSpans keeps them in a
/// script element, each with its quotes on a line of its own after a blank (" 'img/a.gif'").
[[nodiscard]] std::string ScriptReferencesOnly(std::string_view script);

/// The stretches set aside by HideNonReferenceTextIn, in the order of their marks.
struct HiddenText {
  std::vector<std::string> pieces;
};

/// Replaces every stretch of NonReferenceSpans by a mark: "\x03T", the stretch's index written
/// in bytes 0x10-0x19, and "\x04". No pass looks for these bytes, and the "T" keeps a line that
/// holds only a mark from being taken for a blank one. A page that already holds a "\x03" byte is
/// left as it is, with nothing hidden.
[[nodiscard]] HiddenText HideNonReferenceTextIn(std::string& page);

/// HideNonReferenceTextIn for the stretches for which `which` is true only; the others stay
/// in the page.
[[nodiscard]] HiddenText HideNonReferenceTextIn(
    std::string& page, const std::function<bool(std::string_view stretch)>& which);

/// Puts the stretches of HideNonReferenceTextIn back in place of their marks. A mark whose index
/// is unknown is left as it is.
void RestoreNonReferenceTextIn(std::string& page, const HiddenText& hidden);

}  // namespace pellucor
