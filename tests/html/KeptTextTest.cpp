/*
 * Checks that KeptText::TakeFrom swaps each non-empty kept part of a page, such as a script body
 * or a quoted attribute value, for one 0xFF byte, and that PutBack restores the page byte for
 * byte, even after the markup around the markers has changed.
 */
#include "html/KeptText.h"

#include <gtest/gtest.h>

#include <string>

namespace pellucor {
namespace {

TEST(KeptText, LeavesOneMarkerForEachKeptPartAndPutsThemBack) {
  struct Case {
    const char* name;
    std::string in;
    std::string markup;
  } cases[] = {
      {"script and value", "<script src=\"a.js\">x<b></script>",
       "<script src=\"\xFF\">\xFF</script>"},
      {"empty parts leave no marker", "<a href=\"\"></a><script></script>",
       "<a href=\"\"></a><script></script>"},
      {"a meta tag's values stay markup", "<meta content=\"text/html; charset=utf-8\">",
       "<meta content=\"text/html; charset=utf-8\">"},
      {"unquoted values stay markup", "<td width=5 class='c'>", "<td width=5 class='\xFF'>"},
      {"an unclosed quote leaves the rest", "<a href=\"x><p>", "<a href=\"x><p>"},
      {"plaintext runs to the end", "<plaintext></plaintext>a", "<plaintext>\xFF"},
      {"a marker of the page's own",
       "a\xFF"
       "b",
       "a\xFF"
       "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    // For example, "<script src=\"a.js\">x<b></script>" leaves two markers, one for a.js and one
    // for the body.
    const KeptText kept = KeptText::TakeFrom(text);
    EXPECT_EQ(text, c.markup);
    kept.PutBack(text);
    EXPECT_EQ(text, c.in);
  }
}

TEST(KeptText, PartsGoBackAroundChangedMarkup) {
  std::string text = "<P TITLE=\"A\">x</P><SCRIPT>Y</SCRIPT>";
  const KeptText kept = KeptText::TakeFrom(text);
  // Lower-casing and the inserted CR LF touch only markup; PutBack fills the markers in order, so
  // the kept "A" and "Y" return upper-case.
  for (char& byte : text) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  text.insert(0, "\r\n");
  kept.PutBack(text);
  EXPECT_EQ(text, "\r\n<p title=\"A\">x</p><script>Y</script>");
}

}  // namespace
}  // namespace pellucor
