/*
 * Tests ParseRefreshContent, which reads a meta refresh content value into an address stretch, and
 * FindMetaRefresh, which finds the refresh a page would follow. FindMetaRefresh gives the address
 * with its entities read, plus where that address stands in the page. The Address helper turns a
 * parse result into the stretch or a marker string, so each table row is one readable expectation.
 * FindMetaRefresh must pass over refreshes inside comments, scripts, noscript and title, and those
 * a browser ignores.
 */
#include "html/MetaRefresh.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Sjis;

// The address the content value names, as its stretch of the value; "(none)" for a refresh
// that names none, "(ignored)" for a value a browser does not act on.
std::string Address(std::string_view content) {
  // begin and end are offsets into content; for "0; url=target.html" they are 7 and 18, spanning
  // "target.html".
  const std::optional<RefreshContent> refresh = ParseRefreshContent(content);
  if (!refresh) return "(ignored)";
  // A value that parses but has an empty stretch, as "30" does, refreshes the page itself.
  if (refresh->begin == refresh->end) return "(none)";
  return std::string(content.substr(refresh->begin, refresh->end - refresh->begin));
}

TEST(ParseRefreshContent, Cases) {
  struct Case {
    const char* name;
    std::string content;
    std::string address;
  } cases[] = {
      {"delay and url", "0; url=target.html", "target.html"},
      {"upper case and single quotes", "0;URL='/dir/t.html'", "/dir/t.html"},
      {"double quotes end at their close", "5, url=\"a b.html\" trailing", "a b.html"},
      {"blanks around the equals sign and the address", " 3 ;  Url =  next.html  ", "next.html"},
      {"no url keyword: the rest is the address", "0; http://h/x.html", "http://h/x.html"},
      {"letters that only start like url", "0; urn.html", "urn.html"},
      {"a fractional delay", "1.5;url=f.html", "f.html"},
      {"a delay alone loads the page again", "30", "(none)"},
      {"an empty address loads the page again", "0; url=''", "(none)"},
      {"no delay", "url=x.html", "(ignored)"},
      {"a delay followed by a letter", "0x; url=x.html", "(ignored)"},
      {"an empty value", "", "(ignored)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Address(c.content), c.address);
  }
}

TEST(FindMetaRefresh, Cases) {
  struct Case {
    const char* name;
    std::string page;
    std::string url;  // empty: none found
  } cases[] = {
      {"in the head",
       "<html><head><meta http-equiv=\"refresh\" content=\"0; url=target.html\"></head>",
       "target.html"},
      {"names and values in any case, attributes in any order",
       "<HEAD lang=ja><META CONTENT=\"0;URL='/dir/t.html'\" HTTP-EQUIV=Refresh></HEAD>",
       "/dir/t.html"},
      {"in the body too", "<body><p>moved</p><meta http-equiv='refresh' content='0;url=b.html'>",
       "b.html"},
      {"ampersands read", "<meta http-equiv=refresh content=\"0;url=l.php?a=1&amp;b=2\">",
       "l.php?a=1&b=2"},
      {"other meta tags pass",
       "<meta http-equiv=\"content-type\" content=\"0; url=no.html\">"
       "<meta name=refresh content=\"0;url=no.html\"><meta http-equiv=\"refresh\">"
       "<meta http-equiv=\"refresh\" content=\"0;url=yes.html\">",
       "yes.html"},
      {"a refresh a browser ignores is passed for the next",
       "<meta http-equiv=refresh content=\"soon\"><meta http-equiv=refresh "
       "content=\"1;url=n.html\">",
       "n.html"},
      {"the first refresh acted on names none: the page itself",
       "<meta http-equiv=refresh content=\"60\"><meta http-equiv=refresh content=\"0;url=n.html\">",
       ""},
      {"comments, scripts and noscript hold no refresh",
       "<!-- <meta http-equiv=refresh content=\"0;url=c.html\"> -->"
       "<script>document.write('<meta http-equiv=refresh content=\"0;url=s.html\">')</script>"
       "<noscript><meta http-equiv=refresh content=\"0;url=n.html\"></noscript>"
       "<title><meta http-equiv=refresh content=\"0;url=t.html\"></title>",
       ""},
      {"a greater-than sign inside a script's attribute",
       "<script data-x=\"a>b\">var s = '<meta http-equiv=refresh content=\"0;url=s.html\">';"
       "</SCRIPT ><meta http-equiv=refresh content=\"0;url=after.html\">",
       "after.html"},
      {"an unclosed comment hides the rest",
       "<!-- <meta http-equiv=refresh content=\"0;url=c.html\">", ""},
      {"Shift_JIS text around it",
       Sjis("<title>表示</title><p>ソース</p><meta http-equiv=refresh content=\"0;url=次.html\">"),
       Sjis("次.html")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MetaRefresh> found = FindMetaRefresh(c.page);
    // An empty url means no refresh is expected; the streamed url is evaluated only when the
    // expectation fails, that is, when something was found.
    if (c.url.empty()) {
      EXPECT_FALSE(found) << found->url;
      continue;
    }
    ASSERT_TRUE(found);
    // url holds the address with entities read, so "&amp;" in the page comes back as "&".
    EXPECT_EQ(found->url, c.url);
  }
}

// The stretch found is where the address stands in the page, for a rewriting to replace.
TEST(FindMetaRefresh, TheStretchIsTheAddressInThePage) {
  const std::string page =
      "<head><meta http-equiv=\"refresh\" content=\"0; URL='/dir/t.html'\"></head>";
  const std::optional<MetaRefresh> found = FindMetaRefresh(page);
  ASSERT_TRUE(found);
  std::string rewritten = page;
  // Replacing begin to end swaps only "/dir/t.html", so the quotes and "URL=" around it stay, as
  // the expected text shows.
  rewritten.replace(found->begin, found->end - found->begin, "dir/t.html");
  EXPECT_EQ(rewritten,
            "<head><meta http-equiv=\"refresh\" content=\"0; URL='dir/t.html'\"></head>");
}

}  // namespace
}  // namespace pellucor
