/*
 * Tests the functions that reduce a page to the places where a file reference could stand and hide
 * the rest. ReferencePositionsOnly keeps those places and drops the text between them.
 * HideNonReferenceTextIn replaces the dropped stretches in the page and returns them as pieces,
 * and RestoreNonReferenceTextIn puts them back. Style sheets and scripts have their own reducers,
 * which keep url values, imports and file-naming string literals. A seeded random page builder
 * then checks, on thousands of odd pages, that the spans NonReferenceSpans reports are ordered and
 * inside the page, and that hiding and restoring gives back the same bytes.
 */
#include "html/ReferencePositions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pellucor {
namespace {

// One page and what ReferencePositionsOnly must leave of it; name becomes the generated test's
// name.
struct PositionsCase {
  const char* name;
  const char* page;
  const char* references;  // ReferencePositionsOnly of the page
};

// Fixture whose parameter is a PositionsCase; each case listed below runs both TEST_P bodies.
class ReferencePositions : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(ReferencePositions, KeepOnlyWhereAReferenceCanStand) {
  EXPECT_EQ(ReferencePositionsOnly(GetParam().page), GetParam().references);
}

// Every stretch set aside comes back as it was, wherever it stood.
TEST_P(ReferencePositions, HiddenTextComesBackByteForByte) {
  std::string page = GetParam().page;
  const HiddenText hidden = HideNonReferenceTextIn(page);
  // pieces must be empty exactly when the reducer leaves the page whole, so a page with nothing to
  // drop is not touched.
  EXPECT_EQ(hidden.pieces.empty(), ReferencePositionsOnly(GetParam().page) == GetParam().page);
  RestoreNonReferenceTextIn(page, hidden);
  EXPECT_EQ(page, GetParam().page);
}

// The final lambda names each instance after its case, e.g.
// Cases/ReferencePositions.KeepOnlyWhereAReferenceCanStand/Comments. In ReferenceAttributes, src,
// srcset and data-src keep their values while alt and data-id are emptied and class loses its
// unquoted t. In ScriptFileLiteralsOnly, 'img/over.gif' and "lib/x.js?v=2" stay, while the
// selector '.t', the literal in the comment, 'a b.gif' and '.js' are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferencePositions,
    ::testing::Values(
        PositionsCase{"Text", "<h2>Why?</h2>\n<p> \"/etc/passwd\" </p>", "<h2></h2>\n<p>  </p>"},
        PositionsCase{"PreKeepsItsBlanksHidden", "<pre>\n  a = '/'\n</pre>", "<pre></pre>"},
        PositionsCase{"ReferenceAttributes",
                      "<img src=\"/a.png\" alt=\"x.gif\" srcset='b.png 2x' class=t "
                      "data-src=\"l.png\" data-id=\"7.png\">",
                      "<img src=\"/a.png\" alt=\"\" srcset='b.png 2x' class= "
                      "data-src=\"l.png\" data-id=\"\">"},
        PositionsCase{"LinksAndStyleAttributes",
                      "<a href=\"?p=2\" title=\"?q\" style=\"background:url(/bg.png)\">?</a>",
                      "<a href=\"?p=2\" title=\"\" style=\"background:url(/bg.png)\"></a>"},
        PositionsCase{"Comments", "a<!-- <img src=\"x.gif\"> -->b", ""},
        PositionsCase{"DeclarationsAndXml",
                      "<!DOCTYPE html PUBLIC \"x\"><?xml version=\"1.0\" encoding=\"utf-8\"?>",
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
        PositionsCase{"MetaDeclarationsOnly",
                      "<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"><meta name=\"d\" content=\"/x\">",
                      "<meta charset=\"utf-8\"><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"><meta name=\"\" content=\"\">"},
        PositionsCase{"StyleElement", "<style>p { background: url(/bg.png) }</style>",
                      "<style>p { background: url(/bg.png) }</style>"},
        PositionsCase{"TitleAndTextarea", "<title>a/b.gif</title><textarea>'/x'</textarea>",
                      "<title></title><textarea></textarea>"},
        PositionsCase{"ScriptFileLiteralsOnly",
                      "<script>a.src = 'img/over.gif'; q('.t'); b = \"lib/x.js?v=2\";"
                      " // 'c.gif'\n c = 'a b.gif' + '.js';</script>",
                      "<script> 'img/over.gif' \"lib/x.js?v=2\" </script>"},
        PositionsCase{"DataBlocksRunNoScript",
                      "<script type=\"application/ld+json\">{\"logo\": \"/logo.png\"}</script>"
                      "<script type=\"text/javascript\">a = 'b.gif';</script>",
                      "<script type=\"\"> </script><script type=\"\"> 'b.gif' </script>"},
        PositionsCase{"EventHandlers", "<img src=\"a.gif\" onmouseover=\"swap('b.gif', '?x')\">",
                      "<img src=\"a.gif\" onmouseover=\" 'b.gif' \">"},
        PositionsCase{"AnOpenAngleInText", "a < b <b>c</b>", " <b></b>"},
        PositionsCase{"UnclosedScript", "<script>var a = '/x';", "<script> "}),
    [](const ::testing::TestParamInfo<PositionsCase>& param) { return param.param.name; });

// Like PositionsCase, but for style sheet text and StyleSheetReferencesOnly.
struct SheetCase {
  const char* name;
  const char* text;
  const char* references;
};

class StyleSheetReferences : public ::testing::TestWithParam<SheetCase> {};

TEST_P(StyleSheetReferences, AreItsUrlValuesAndImports) {
  EXPECT_EQ(StyleSheetReferencesOnly(GetParam().text), GetParam().references);
}

// For example, "@import url(x.css) screen;" keeps only "url(x.css)", and each kept reference is
// followed by a newline.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleSheetReferences,
    ::testing::Values(
        SheetCase{"UrlValuesAsWritten", "a { background: url( ../side.png ) }\nb{x:URL(\"c.gif\")}",
                  "url( ../side.png )\nURL(\"c.gif\")\n"},
        SheetCase{"ImportsOfNamesAndOfUrls", "@import \"more.css\";\n@import url(x.css) screen;",
                  "@import \"more.css\"\nurl(x.css)\n"},
        SheetCase{"OtherStringsAndComments",
                  "p:after { content: \"/etc/x.css\" } /* url(old.png) */ q { quotes: '(' ')' }",
                  ""},
        SheetCase{"AParenthesisInAQuotedUrl", "a { background: url('a(1).png') }",
                  "url('a(1).png')\n"},
        SheetCase{"AnUnclosedComment", "a { } /* url(x.png)", ""}),
    [](const ::testing::TestParamInfo<SheetCase>& param) { return param.param.name; });

// A script gives its whole string literals that name a file, and nothing of its messages,
// selectors or comments.
TEST(ScriptReferences, AreItsLiteralsThatNameAFile) {
  // Of the four literals, only 'img/over.gif' and "lib/a.js?v=2" name a file; each comes back with
  // a leading blank and a newline after it.
  EXPECT_EQ(ScriptReferencesOnly("var m = \"Could not load theme.css, sorry\";\n"
                                 "var t = document.querySelector('.t');\n"
                                 "var pre = 'img/over.gif'; // see \"/etc/passwd.css\"\n"
                                 "load(\"lib/a.js?v=2\");"),
            " 'img/over.gif'\n \"lib/a.js?v=2\"\n");
}

// Pages made of the pieces that end or open stretches, in any order and unclosed, with
// double-byte characters whose second byte is a backslash: the stretches stay in order inside
// the page, and what is hidden comes back byte for byte.
TEST(ReferencePositionsAnyPage, StretchesStayInOrderAndHiddenTextComesBack) {
  // The pieces open or close tags, quotes, comments, scripts, styles and CSS or script syntax, and
  // include two double-byte pairs whose second byte is a backslash, so random joins make unclosed
  // and nested stretches.
  const std::vector<std::string> pieces = {"<",          ">",
                                           "\"",         "'",
                                           "`",          "=",
                                           " ",          "\n",
                                           "/",          "\\",
                                           "*",          "<script>",
                                           "</script>",  "<style>",
                                           "</style>",   "<!--",
                                           "-->",        "<pre>",
                                           "</pre>",     "<a href=",
                                           " onclick=",  "<meta http-equiv=x content=",
                                           "url(",       "@import",
                                           "/*",         "*/",
                                           "//",         "a.gif",
                                           "?",          "\x83\x5c",
                                           "\x95\x5c",   "<?xml ",
                                           "<!DOCTYPE ", "<textarea>",
                                           "</"};
  // With a fixed seed every run builds the same 3000 pages, so a failure can be reproduced from
  // the page printed with it.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  // Each page has 0 to 40 pieces, so the empty page is included.
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string page;
    for (int count = length(random); count > 0; --count)
      page += pieces[pick(random)];
    std::size_t previous = 0;
    // Each span must be non-empty, start at or after the end of the one before, and end inside the
    // page.
    for (const TextSpan& span : NonReferenceSpans(page)) {
      ASSERT_LE(previous, span.begin) << page;
      ASSERT_LT(span.begin, span.end) << page;
      ASSERT_LE(span.end, page.size()) << page;
      previous = span.end;
    }
    std::string hidden = page;
    const HiddenText set = HideNonReferenceTextIn(hidden);
    RestoreNonReferenceTextIn(hidden, set);
    ASSERT_EQ(hidden, page);
    // The reducers may add blanks and newlines, so the bound is twice the page's length rather
    // than its length.
    EXPECT_LE(StyleSheetReferencesOnly(page).size(), 2 * page.size()) << page;
    EXPECT_LE(ScriptReferencesOnly(page).size(), 2 * page.size()) << page;
  }
}

// Only the stretches the predicate names are hidden.
TEST(ReferencePositionsChosen, HidesOnlyWhatThePredicateNames) {
  // The text stretches are "charset=utf-8" and "utf"; only the first contains '=', so only it is
  // hidden, and the href value is kept as a reference position.
  std::string page = "<p>charset=utf-8</p><p>utf</p><a href=\"x\">";
  const HiddenText hidden = HideNonReferenceTextIn(
      page, [](std::string_view stretch) { return stretch.find('=') != std::string_view::npos; });
  ASSERT_EQ(hidden.pieces.size(), 1u);
  EXPECT_EQ(hidden.pieces[0], "charset=utf-8");
  // The hidden stretch is replaced in the page by the mark bytes shown, and restoring turns that
  // mark back into the piece.
  EXPECT_EQ(page, "<p>\x03T\x10\x04</p><p>utf</p><a href=\"x\">");
  RestoreNonReferenceTextIn(page, hidden);
  EXPECT_EQ(page, "<p>charset=utf-8</p><p>utf</p><a href=\"x\">");
}

// A page that holds the mark's first byte is left whole: nothing could be told apart.
TEST(ReferencePositionsChosen, APageHoldingAMarkByteIsLeftAsItIs) {
  // The page already holds the mark, so hiding returns no pieces and leaves the page as it was.
  std::string page = "<p>a\x03T\x10\x04</p>";
  const HiddenText hidden = HideNonReferenceTextIn(page);
  EXPECT_TRUE(hidden.pieces.empty());
  EXPECT_EQ(page, "<p>a\x03T\x10\x04</p>");
}

}  // namespace
}  // namespace pellucor
