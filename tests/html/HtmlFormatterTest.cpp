/*
 * Checks FormatHTMLSource, its in-place form FormatHTMLSourceIn, and two of its steps,
 * BreakHTMLLines and SetDeclaredCharsetShiftJIS, by comparing the output with the exact expected
 * text. Markup is lower-cased and broken into lines after block tags and br, every line ends in CR
 * LF, and declared charsets become Shift_JIS. The second table covers the contents of scripts,
 * styles, listings, text areas and attribute values, which must pass through unchanged, and every
 * case there runs both the copying and the in-place form.
 */
#include "html/HtmlFormatter.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Sjis;

// Each case pairs an input with its exact output; for example "a\tb" comes back as "a  b" plus CR
// LF, since a tab widens to two blanks, and the tab-only line between is dropped.
TEST(FormatHTMLSource, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"empty", "", ""},
      {"blank lines only", " \r\n\t\n\r  \n", ""},
      {"tabs widened, tab-only lines dropped, every line ends in CR LF", "a\tb\n\t\t\nc\rd",
       "a  b\r\nc\r\nd\r\n"},
      {"empty cell in capitals", "<TR><TD></TD></TR>", "<tr>\r\n<td>&nbsp;</td>\r\n</tr>\r\n"},
      {"bold run stays on the paragraph's line", "<P>a <B>b</B> c</P>", "<p>a <b>b</b> c</p>\r\n"},
      {"div after div", "<DIV>a</DIV><DIV>b</DIV>", "<div>a</div>\r\n<div>b</div>\r\n"},
      {"blockquote and layer", "<BLOCKQUOTE><LAYER>x</LAYER></BLOCKQUOTE>",
       "<blockquote><layer>x</layer></blockquote>\r\n"},
      {"longer names keep letters that no row covers", "<BGSOUND SRC=\"a.mid\">",
       "<bGSOUND src=\"a.mid\">\r\n"},
      {"attribute after a quote is not lower-cased", "<IMG SRC=\"a\"WIDTH=1 HEIGHT=2>",
       "<img src=\"a\"WIDTH=1 height=2>\r\n"},
      {"JAVASCRIPT anywhere", "<P>JAVASCRIPT</P>", "<p>javascript</p>\r\n"},
      {"attribute values are kept as written", "<TD ALIGN=\"CENTER\" VALIGN='TOP'>",
       "<td align=\"CENTER\" valign='TOP'>\r\n"},
      {"charset declarations",
       "<META CONTENT=\"text/html; charset=EUC-JP\">\r\n<?xml encoding=\"UTF-8\"?>",
       "<meta CONTENT=\"text/html; charset=Shift_JIS\">\r\n<?xml encoding=\"Shift_JIS\"?>\r\n"},
      {"colour values are kept whole", "<FONT COLOR=\"#0CF7FF\">x</FONT>",
       "<font color=\"#0CF7FF\">x</font>\r\n"},
      {"comments back to back", "<!-- a --><!-- b --><P>", "<!-- a -->\r\n<!--b -->\r\n<p>\r\n"},
      {"line breaks after br", "a<BR>b<br />\r\n\r\nc", "a<br />\r\nb<br />\r\nc\r\n"},
      {"second bytes are no tag start", Sjis("表") + "<P>", Sjis("表") + "<p>\r\n"},
      {"a lead byte before a tag does not hide it", "\x81<P>", "\x81<p>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatHTMLSource(c.in), c.out);
  }
}

// What a script, a style element, preformatted text, a text area or an attribute value holds is
// the page's data: the rows that break and lower-case markup would break a script or change what
// the page shows.
TEST(FormatHTMLSource, KeepsTheContentsOfScriptsStylesListingsAndValues) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"markup in a script's string", "<SCRIPT>var v = '<div></div>';</SCRIPT>",
       "<script>var v = '<div></div>';</script>\r\n"},
      {"a CDATA-wrapped script",
       "<script><!--//--><![CDATA[//><!--\r\nf();\r\n//--><!]]></script><P>x",
       "<script><!--//--><![CDATA[//><!--\r\nf();\r\n//--><!]]></script>\r\n<p>x\r\n"},
      {"blank lines and tabs of a template literal", "<script>s = `a\r\n\r\n\tb`;</script>",
       "<script>s = `a\r\n\r\n\tb`;</script>\r\n"},
      {"style text", "<style>\r\nA:HOVER { content: \"<br>\"; }\r\n\r\n</style>",
       "<style>\r\nA:HOVER { content: \"<br>\"; }\r\n\r\n</style>\r\n"},
      {"a code listing with its tags", "<PRE><B>x</B>\r\n\r\n\tJAVASCRIPT<br></PRE >",
       "<pre><B>x</B>\r\n\r\n\tJAVASCRIPT<br></pre >\r\n"},
      {"a text area", "<textarea>\r\n\r\n<p>a</textarea>", "<textarea>\r\n\r\n<p>a</textarea>\r\n"},
      {"xmp, noembed and listing", "<xmp><P></xmp><noembed><P></noembed><listing><P></listing>",
       "<xmp><P></xmp><noembed><P></noembed>\r\n<listing><P></listing>\r\n"},
      {"an end tag in other letters closes", "<SCRIPT>a<br></Script><BR>",
       "<script>a<br></script><br />\r\n"},
      {"a longer end tag name does not close", "<pre>a</prefix><BR></pre>",
       "<pre>a</prefix><BR></pre>\r\n"},
      {"a script without an end tag keeps the rest", "<script>a<BR>\r\n\r\nb",
       "<script>a<BR>\r\n\r\nb\r\n"},
      {"a listing without an end tag is markup", "<PRE>a<BR>", "<pre>a<br />\r\n"},
      {"values with markup, quotes and line ends",
       "<A TITLE=\"<br>\" ONCLICK='f(\"JAVASCRIPT\")' DATA-X=\"a\r\n\r\nb\">",
       "<a title=\"<br>\" ONCLICK='f(\"JAVASCRIPT\")' DATA-X=\"a\r\n\r\nb\">\r\n"},
      {"a value's '>' does not end the tag", "<SCRIPT TYPE=\"a>b\"><BR></SCRIPT>",
       "<script type=\"a>b\"><BR></script>\r\n"},
      {"a script named in a comment opens nothing", "<!-- <script> --><BR>",
       "<!-- <script> -->\r\n<br />\r\n"},
      {"the page's own 0xFF bytes", "<P>\xFF<B>\xFF</B><script>\xFF</script>",
       "<p>\xFF<b>\xFF</b>\r\n<script>\xFF</script>\r\n"},
      {"Shift_JIS text inside a script", "<script>s='" + Sjis("表") + "<br>';</script>",
       "<script>s='" + Sjis("表") + "<br>';</script>\r\n"},
  };
  // The copying call and the in-place call must give the same text for every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatHTMLSource(c.in), c.out);
    // A copy is needed because FormatHTMLSourceIn rewrites its argument, and c is const.
    std::string inPlace = c.in;
    FormatHTMLSourceIn(inPlace);
    EXPECT_EQ(inPlace, c.out);
  }
}

// The "<br>" in a script string and in an attribute value stays as written, while the div tags
// around them still get their line breaks.
TEST(BreakHTMLLines, LeavesScriptsAndValuesAlone) {
  EXPECT_EQ(BreakHTMLLines("<script>s='<br>';</script><div title=\"<br>\"></div>"),
            "<script>s='<br>';</script>\r\n<div title=\"<br>\">\r\n</div>");
}

TEST(BreakHTMLLines, RowsSeeWhatEarlierRowsWrote) {
  // Row 9 makes "<br />" + NL, row 10 adds another NL to every "<br />", rows 11 and 12 take
  // the extra ones away again.
  EXPECT_EQ(BreakHTMLLines("a<br>b"), "a<br />\r\nb");
  // An already broken "<br />" with CR LF passes through unchanged, showing that the extra line
  // end is taken away again.
  EXPECT_EQ(BreakHTMLLines("a<br />\r\nb"), "a<br />\r\nb");
  // Only the break after "<ul>" survives the rows; "<li>x</li></ul>" stays on one line.
  EXPECT_EQ(BreakHTMLLines("<ul><li>x</li></ul>"), "<ul>\r\n<li>x</li></ul>");
  // Line ends inside a tag are removed, both around = and before >.
  EXPECT_EQ(BreakHTMLLines("<a\r\nhref=\r\n\"x\"\r\n>"), "<a\r\nhref=\"x\">");
}

TEST(SetDeclaredCharsetShiftJIS, NamesOfOtherEncodingsOnly) {
  // Only the encoding name's leading part is replaced: "iso-2022-jp-2" becomes "Shift_JIS-2",
  // keeping the trailing "-2".
  EXPECT_EQ(SetDeclaredCharsetShiftJIS("charset=iso-2022-jp-2"), "charset=Shift_JIS-2");
  EXPECT_EQ(SetDeclaredCharsetShiftJIS("charset=x-sjis charset=Shift_JIS"),
            "charset=x-sjis charset=Shift_JIS");
  // The attribute name ENCODING comes back lower-cased, while the quotes around the value stay.
  EXPECT_EQ(SetDeclaredCharsetShiftJIS("ENCODING=\"EUC-JP\""), "encoding=\"Shift_JIS\"");
}

}  // namespace
}  // namespace pellucor
