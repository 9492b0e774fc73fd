/*
 * Checks CapNesting against a table of small pages at a depth of 2, and checks that
 * FindPageReferences still finds the references of a page nested 100,000 elements deep. CapNesting
 * should give std::nullopt when nothing nests past the depth. Otherwise it should give the page
 * with the too-deep element closed right after its start tag.
 */
#include "check/NestingCap.h"

#include <gtest/gtest.h>

#include "check/PageReferences.h"

namespace pellucor {
namespace {

TEST(CapNesting, ClosesWhatIsNestedTooDeepAndNothingElse) {
  // In "one too deep" the third div is at depth 3, so "</div>" follows its start tag and the img
  // moves up to depth 2. In the SPAN row the inserted end tag is lowercase, and the page's own
  // "</SpAn>" is dropped.
  struct Case {
    const char* name;
    const char* html;
    std::optional<std::string> capped;  // at a depth of 2
  } cases[] = {
      {"shallow enough", "<div><span><img src=a.gif></span></div>", std::nullopt},
      {"one too deep", "<div><div><div class=x><img src=a.gif></div></div></div>",
       "<div><div><div class=x></div><img src=a.gif></div></div>"},
      {"end tags in another case and a quoted >",
       "<DIV><div><SPAN title='a>b'>t</SpAn></div></DIV>",
       "<DIV><div><SPAN title='a>b'></span>t</div></DIV>"},
      {"empty elements and self-closed ones do not nest",
       "<div><div><br><img src=a.gif><svg/><input></div></div>", std::nullopt},
      {"elements whose end tag may be left out do not nest", "<ul><li><li><li><p><p><p>x</ul>",
       std::nullopt},
      {"comments and script text are no markup",
       "<div><div><!-- <div><div> --><script>'<div><div><div>'</script></div></div>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CapNesting(c.html, 2), c.capped);
  }
}

// A page nested far past the browsers' depth still gives its references, each once.
TEST(CapNesting, AVeryDeepPageKeepsItsReferences) {
  std::string page = "<html><body>";
  for (int i = 0; i < 100'000; ++i)
    page += "<div>";
  page += "<img src=\"deep.gif\">";
  for (int i = 0; i < 100'000; ++i)
    page += "</div>";
  page += "<img src=\"after.gif\"></body></html>";
  const PageReferences found = FindPageReferences(page);
  // Exactly two, in page order, so neither image is lost or counted twice.
  ASSERT_EQ(found.references.size(), 2u);
  EXPECT_EQ(found.references[0].text, "deep.gif");
  EXPECT_EQ(found.references[1].text, "after.gif");
}

}  // namespace
}  // namespace pellucor
