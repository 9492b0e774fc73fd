/*
 * Checks CombineUrl(base, reference) first against the reference-resolution examples of RFC 3986,
 * all resolved against kRfcBase, and then against references found in real pages, where the
 * function departs from the RFC. The two RFC tables share the Resolution pair, and each case is
 * traced by its reference.
 */
#include "web/CombineUrl.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Sjis;

// Pairs a reference with the absolute URL it should resolve to.
struct Resolution {
  const char* reference;
  const char* expected;
};

// The base URL used in the RFC examples; its ";p" and "?q" test which parts a reference keeps.
constexpr const char* kRfcBase = "http://a/b/c/d;p?q";

// RFC 3986 section 5.4.1.
TEST(CombineUrl, RfcNormalExamples) {
  // An empty reference returns the base whole, and "." and ".." resolve to directories that end in
  // "/".
  const Resolution cases[] = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../", "http://a/"},
      {"../../g", "http://a/g"},
  };
  for (const Resolution& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(CombineUrl(kRfcBase, c.reference), c.expected);
  }
}

// RFC 3986 section 5.4.2.
TEST(CombineUrl, RfcAbnormalExamples) {
  // Extra ".." segments stop at the root. Dot segments inside a query or fragment are left alone.
  // "http:g" is taken as absolute, not as a relative path under the same scheme.
  const Resolution cases[] = {
      {"../../../g", "http://a/g"},
      {"../../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {".g", "http://a/b/c/.g"},
      {"g..", "http://a/b/c/g.."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g?y/../x", "http://a/b/c/g?y/../x"},
      {"g#s/./x", "http://a/b/c/g#s/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"},
  };
  for (const Resolution& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(CombineUrl(kRfcBase, c.reference), c.expected);
  }
}

// Departures from the RFC. An absolute URL embedded after "http" in a query replaces the whole
// result, while "http" inside a file name does not. Backslash-escaped slashes are unescaped, and
// "@.css" is removed in any case. The base's query and fragment are dropped. A 0x5C trail byte is
// not an escape. An empty base, or a reference of 10240 bytes, gives an empty result, and a NUL
// byte ends the reference.
TEST(CombineUrl, PageReferences) {
  struct Case {
    const char* name;
    std::string base, reference, expected;
  } cases[] = {
      {"relative style sheet", "http://host/d/p.html", "css/a.css", "http://host/d/css/a.css"},
      {"http in a name is no address", "http://host/d/p.html", "x_http_y.css",
       "http://host/d/x_http_y.css"},
      {"name beginning with http", "http://host/d/p.html", "img/httpd_logo.png",
       "http://host/d/img/httpd_logo.png"},
      {"name ending in http", "http://host/d/p.html", "css/xhttp.css",
       "http://host/d/css/xhttp.css"},
      {"http before the address", "http://host/d/p.html", "/httpd/go?to=https://h/x",
       "https://h/x"},
      {"redirect reference", "http://host/d/p.html", "/go?to=http://h/x", "http://h/x"},
      {"absolute reference is normalised", "http://host/d/p.html", "http://other/x/../y",
       "http://other/y"},
      {"script-escaped slashes", "http://host/d/p.html", "js\\/a.js", "http://host/d/js/a.js"},
      {"@.css removed in any case", "http://host/d/p.html", "main@.CSS?v=1",
       "http://host/d/main?v=1"},
      {"protocol-relative", "https://host/d/p.html", "//cdn/x.js", "https://cdn/x.js"},
      {"base without path", "http://host", "a.css", "http://host/a.css"},
      {"fragment of the base is not kept", "http://h/a/b?q#f", "c", "http://h/a/c"},
      {"second byte 0x5C is no escape", "http://h/d/", Sjis("表") + "/a.css",
       "http://h/d/" + Sjis("表") + "/a.css"},
      {"relative base cannot resolve", "", "a.css", ""},
      {"cut at NUL", "http://h/a/", std::string("x\0y", 3), "http://h/a/x"},
      {"longer than an address can be", "http://h/", std::string(10240, 'a'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CombineUrl(c.base, c.reference), c.expected);
  }
}

}  // namespace
}  // namespace pellucor
