/*
 * Rewrites a page into the house format with fixed replacement tables run over the whole text.
 * FormatHTMLSourceIn has KeptText lift script, style, preformatted and text-area contents and
 * quoted attribute values out behind marker bytes, and normalises line ends, tabs and blank lines.
 * It then runs the charset rows, the lower-casing rows and the line-break rows in that order, and
 * puts the kept parts back. BreakHTMLLines runs only the line-break rows behind KeptText, and
 * SetDeclaredCharsetShiftJIS runs only the charset rows, over the whole text.
 */
#include "html/HtmlFormatter.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "html/KeptText.h"
#include "html/ReplaceRows.h"

namespace pellucor {
namespace {

// Each row is a pattern and its replacement. The patterns stop right after the encoding name, with
// no closing quote or delimiter, so "charset=utf-8;" becomes "charset=Shift_JIS;" and
// "encoding=\"utf-8\"" becomes "encoding=\"Shift_JIS\"", with what follows left unchanged.
constexpr std::array<ReplaceRow, 6> kDeclaredCharsetRows = {{
    {"encoding=\"euc-jp", "encoding=\"Shift_JIS"},
    {"charset=euc-jp", "charset=Shift_JIS"},
    {"encoding=\"utf-8", "encoding=\"Shift_JIS"},
    {"charset=utf-8", "charset=Shift_JIS"},
    {"encoding=\"iso-2022-jp", "encoding=\"Shift_JIS"},
    {"charset=iso-2022-jp", "charset=Shift_JIS"},
    // A seventh row of the house style deleted every "cf7" in the text, which breaks colour
    // values such as "#0cf7ff" and any word holding those letters; it is left out.
}};

// Each row replaces its pattern, in any case, by the pattern's own lower-case form. In order:
// start tags, end tags, style sheet and attribute words, quoted values, frame attributes.
constexpr std::array<std::string_view, 93> kStartTagRows = {
    "<ABBR",     "<ACRONYM",  "<ADDRESS", "<APPLET",     "<AREA",     "<A",        "<BASEFONT",
    "<BASE",     "<BOD",      "<BIG",     "<BLOCKQUOTE", "<BODY",     "<BR",       "<BUTTON",
    "<B",        "<CAPTION",  "<CENTER",  "<CITE",       "<CODE",     "<COLGROUP", "<COL",
    "<DD",       "<DEL",      "<DFN",     "<DIR",        "<DIV",      "<DL",       "<DT",
    "<EM",       "<FIELDSET", "<FONT",    "<FORM",       "<FRAMESET", "<FRAME",    "<H1",
    "<H2",       "<H3",       "<H4",      "<H5",         "<H6",       "<HEAD",     "<HR",
    "<HTML",     "<IFRAME",   "<IMG",     "<INPUT",      "<INS",      "<ISINDEX",  "<I",
    "<KBD",      "<LABEL",    "<LAYER",   "<LEGEND",     "<LINK",     "<LI",       "<MAP",
    "<MENU",     "<META",     "<NOBR",    "<NOFRAMES",   "<NOSCRIPT", "<OBJECT",   "<OL",
    "<OPTGROUP", "<OPTION",   "<PARAM",   "<PRE",        "<P",        "<Q",        "<SAMP",
    "<SCRIPT",   "<SELECT",   "<SMALL",   "<SPAN",       "<STRIKE",   "<STRONG",   "<STYLE",
    "<SUB",      "<SUP",      "<TABLE",   "<TBODY",      "<TD",       "<TEXTAREA", "<TFOOT",
    "<TH",       "<THEAD",    "<TITLE",   "<TR",         "<TT",       "<UL",       "<U",
    "<VAR",      "<WBR>",
};

// These rows are lower-cased by the same rule as the start tags. "</NOBR>" carries its ">", so it
// matches only a closing tag with nothing between the name and the ">", as "<WBR>" does among the
// start tags.
constexpr std::array<std::string_view, 92> kEndTagRows = {
    "</ABBR",     "</ACRONYM",  "</ADDRESS",  "</APPLET",   "</AREA",       "</A",
    "</BASEFONT", "</BASE",     "</BOD",      "</BIG",      "</BLOCKQUOTE", "</BODY",
    "</BR",       "</BUTTON",   "</B",        "</CAPTION",  "</CENTER",     "</CITE",
    "</CODE",     "</COLGROUP", "</COL",      "</DD",       "</DEL",        "</DFN",
    "</DIR",      "</DIV",      "</DL",       "</DT",       "</EM",         "</FIELDSET",
    "</FONT",     "</FORM",     "</FRAMESET", "</FRAME",    "</H1",         "</H2",
    "</H3",       "</H4",       "</H5",       "</H6",       "</HEAD",       "</HR",
    "</HTML",     "</IFRAME",   "</IMG",      "</INPUT",    "</INS",        "</ISINDEX",
    "</I",        "</KBD",      "</LABEL",    "</LAYER",    "</LEGEND",     "</LINK",
    "</LI",       "</MAP",      "</MENU",     "</META",     "</NOBR>",      "</NOFRAMES",
    "</NOSCRIPT", "</OBJECT",   "</OL",       "</OPTGROUP", "</OPTION",     "</PARAM",
    "</PRE",      "</P",        "</Q",        "</SAMP",     "</SCRIPT",     "</SELECT",
    "</SMALL",    "</SPAN",     "</STRIKE",   "</STRONG",   "</STYLE",      "</SUB",
    "</SUP",      "</TABLE",    "</TBODY",    "</TD",       "</TEXTAREA",   "</TFOOT",
    "</TH",       "</THEAD",    "</TITLE",    "</TR",       "</TT",         "</UL",
    "</U",        "</VAR",
};

// Attribute rows begin with a blank and end with "=", so a name is touched only where a blank
// comes before it and "=" follows at once. " HREF=" matches in "<A HREF=x>" but not in "<A HREF =
// x>", and not at the start of a line, because the lines are already split at their line ends. The
// two script words have no blank and match anywhere in the markup.
constexpr std::array<std::string_view, 28> kWordRows = {
    "@IMPORT",    " URL(",        " REL=",     " TYPE=",        "TEXT/JAVASCRIPT",
    "JAVASCRIPT", " BACKGROUND=", " WIDTH=",   " HREF=",        " SRC=",
    " HEIGHT=",   " BGCOLOR=",    " COLOR=",   " CELLSPACING=", " CELLPADDING=",
    " NAME=",     " ID=",         " CLASS=",   " VALIGN=",      " ALIGN=",
    " VALUE=",    " SIZE=",       " TITLE=",   " BORDER=",      " ROWS=",
    " COLS=",     " ROWSPAN=",    " COLSPAN=",
};

// The quotes belong to each pattern, so only a value that is exactly one of these words is
// lower-cased; "TOPMOST" in quotes is not.
constexpr std::array<std::string_view, 7> kQuotedValueRows = {
    "\"TOP\"", "\"MIDDLE\"", "\"BOTTOM\"", "\"CENTER\"", "\"LEFT\"", "\"RIGHT\"", "\"BORDER\"",
};

// " NORESIZE" has no "=" because it is an attribute written without a value.
constexpr std::array<std::string_view, 8> kFrameAttributeRows = {
    " FRAMEBORDER=", " FRAMESPACING=", " SCROLLING=",  " NORESIZE",
    " MARGINWIDTH=", " MARGINHEIGHT=", " LEFTMARGIN=", " TOPMARGIN=",
};

// NL of the table is CR LF.
constexpr std::array<ReplaceRow, 72> kLineBreakRows = {{
    {"><applet", ">\r\n<applet"},          // 1
    {"\r\n>", ">"},                        // 2
    {"\r\n/>", "/>"},                      // 3
    {"><area", ">\r\n<area"},              // 4
    {"><base", ">\r\n<base"},              // 5
    {"><blockquote", ">\r\n<blockquote"},  // 6
    {"><body", ">\r\n<body"},              // 7
    {"></body", ">\r\n</body"},            // 8
    {"<br>", "<br />\r\n"},                // 9
    {"<br />", "<br />\r\n"},              // 10
    {"<br />\r\n\r\n\r\n", "<br />\r\n"},  // 11
    {"<br />\r\n\r\n", "<br />\r\n"},      // 12
    {"><dd", ">\r\n<dd"},                  // 13
    {"><div", ">\r\n<div"},                // 14
    {"></div", ">\r\n</div"},              // 15
    {"><fieldset", ">\r\n<fieldset"},      // 16
    {"><form", ">\r\n<form"},              // 17
    {"></form", ">\r\n</form"},            // 18
    {"</form><", "</form>\r\n<"},          // 19
    {"><frameset", ">\r\n<frameset"},      // 20
    {"></frameset", ">\r\n</frameset"},    // 21
    {"><frame", ">\r\n<frame"},            // 22
    {"></frame", ">\r\n</frame"},          // 23
    {"><div", ">\r\n<div"},                // 24
    {"></div", ">\r\n</div"},              // 25
    {"</div><", "</div>\r\n<"},            // 26
    {"><head", ">\r\n<head"},              // 27
    {"></head", ">\r\n</head"},            // 28
    {"><hr", ">\r\n<hr"},                  // 29
    {"><html", ">\r\n<html"},              // 30
    {"></html", ">\r\n</html"},            // 31
    {"</html><", "</html>\r\n<"},          // 32
    {"><label", ">\r\n<label"},            // 33
    {"><link", ">\r\n<link"},              // 34
    {"></link", ">\r\n</link"},            // 35
    {"><li", ">\r\n<li"},                  // 36
    {"<li>\r\n<", "<li><"},                // 37
    {">\r\n</li>", "></li>"},              // 38
    {"><map", ">\r\n<map"},                // 39
    {"></map", ">\r\n</map"},              // 40
    {"><meta", ">\r\n<meta"},              // 41
    {"><noframes", ">\r\n<noframes"},      // 42
    {"></noframes", ">\r\n</noframes"},    // 43
    {"><noscript", ">\r\n<noscript"},      // 44
    {"><object", ">\r\n<object"},          // 45
    {"><ol", ">\r\n<ol"},                  // 46
    {"><optgroup", ">\r\n<optgroup"},      // 47
    {"><option", ">\r\n<option"},          // 48
    {"><param", ">\r\n<param"},            // 49
    {"><pre", ">\r\n<pre"},                // 50
    {"><p", ">\r\n<p"},                    // 51
    {"><table", ">\r\n<table"},            // 52
    {"></table", ">\r\n</table"},          // 53
    {"</table><", "</table>\r\n<"},        // 54
    {"><tbody", ">\r\n<tbody"},            // 55
    {"></tbody", ">\r\n</tbody"},          // 56
    {"><td", ">\r\n<td"},                  // 57
    {"td></td", "td>&nbsp;</td"},          // 58
    {"</td></tr>", "</td>\r\n</tr>"},      // 59
    {"><textarea", ">\r\n<textarea"},      // 60
    {"><tfoot", ">\r\n<tfoot"},            // 61
    {"><th", ">\r\n<th"},                  // 62
    {"><title", ">\r\n<title"},            // 63
    {"><tr", ">\r\n<tr"},                  // 64
    {"><ul", ">\r\n<ul"},                  // 65
    {">\r\n</map", "></map"},              // 66
    {"\r\n</a", "</a"},                    // 67
    {"><script", ">\r\n<script"},          // 68
    {"=\r\n", "="},                        // 69
    {"\r\n>", ">"},                        // 70
    {"><!-- ", ">\r\n<!--"},               // 71
    {"--><", "-->\r\n<"},                  // 72
}};

// The table is built once, on the first call, even when several first calls run at the same time,
// as the language guarantees for a local static. It joins the five lists in the order of the
// comment above the start tags: 93 + 92 + 28 + 7 + 8 = 228 rows. The views point into string
// literals, which outlive the vector.
const LowerCasingRows& LowerCasingTable() {
  static const LowerCasingRows table = [] {
    std::vector<std::string_view> rows;
    for (const std::span<const std::string_view> part :
         {std::span<const std::string_view>(kStartTagRows),
          std::span<const std::string_view>(kEndTagRows),
          std::span<const std::string_view>(kWordRows),
          std::span<const std::string_view>(kQuotedValueRows),
          std::span<const std::string_view>(kFrameAttributeRows)}) {
      rows.insert(rows.end(), part.begin(), part.end());
    }
    return LowerCasingRows(rows);
  }();
  return table;
}

// Lines split at CR LF, lone CR and lone LF; TABs widened to two blanks; lines that are blank
// after trimming (bytes up to 0x20) dropped; every kept line ended by CR LF.
std::string CleanUpLines(std::string_view text) {
  std::string out;
  // The extra sixteenth covers the bytes added when a lone CR or LF becomes CR LF and a TAB
  // becomes two blanks: 1600 bytes reserve 1700. The string still grows beyond that if needed.
  out.reserve(text.size() + text.size() / 16);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
      ++end;
    const std::string_view line = text.substr(start, end - start);
    // An empty line counts as blank, so the empty line between two line breaks is dropped. The
    // cast keeps Shift_JIS lead bytes and KeptText's 0xFF marker from reading as negative and
    // passing for blanks, so a line holding only a kept script survives. A kept line is not
    // trimmed.
    const bool blank = std::all_of(line.begin(), line.end(), [](char byte) {
      return static_cast<unsigned char>(byte) <= 0x20;
    });
    if (!blank) {
      // This copies the line in runs between TABs, and each TAB becomes two blanks: "a\tb" gives
      // "a  b".
      for (std::size_t from = 0; from < line.size();) {
        const std::size_t tab = line.find('\t', from);
        out.append(
            line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) break;
        out.append("  ");
        from = tab + 1;
      }
      out.append("\r\n");
    }
    // A CR LF pair is stepped over as one break. A lone CR or LF is one break, and "\n\r" is two,
    // with an empty line between them that the blank test drops. A last line without a break still
    // gets CR LF: "a\r\n\r\nb" gives "a\r\nb\r\n".
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return out;
}

// The rows of the formatter over the cleaned-up lines.
void FormatCleanLines(std::string& text) {
  ApplyRows(text, kDeclaredCharsetRows);
  LowerCasingTable().Apply(text);
  ApplyRows(text, kLineBreakRows);
}

}  // namespace

// No KeptText here, so the rows run over the whole text, script contents and attribute values
// included, where FormatHTMLSource exposes only a meta tag's values.
std::string SetDeclaredCharsetShiftJIS(std::string_view text) {
  std::string result(text);
  ApplyRows(result, kDeclaredCharsetRows);
  return result;
}

// The rows touch only markup, so they cannot break a "<br>" inside a script string or an attribute
// value. Unlike FormatHTMLSource, this neither cleans up lines nor lower-cases, so rows that name
// CR LF, such as "\r\n>", do not match where the text ends its lines with a lone LF.
std::string BreakHTMLLines(std::string_view text) {
  std::string result(text);
  const KeptText kept = KeptText::TakeFrom(result);
  ApplyRows(result, kLineBreakRows);
  kept.PutBack(result);
  return result;
}

std::string FormatHTMLSource(std::string_view text) {
  std::string result(text);
  FormatHTMLSourceIn(result);
  return result;
}

void FormatHTMLSourceIn(std::string& text) {
  // An empty text returns at once, before any part is taken out or any copy is made.
  if (text.empty()) return;
  // Scripts, style text, preformatted text, text areas and attribute values are the page's
  // data, not its markup: the rows below would break scripts and change what the page shows.
  const KeptText kept = KeptText::TakeFrom(text);
  // Clean-up runs with the kept parts already out, so TABs and blank lines inside a script or a
  // pre element reach the output unchanged.
  std::string result = CleanUpLines(text);
  // The text is let go before the rows run, so that no more than two copies are alive at once.
  std::string().swap(text);
  FormatCleanLines(result);
  kept.PutBack(result);
  text = std::move(result);
}

}  // namespace pellucor
