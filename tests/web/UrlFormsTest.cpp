/*
 * Checks the URL string helpers: stripping the scheme and www forms, building the URL sent in a
 * request, cutting a URL into root, path, directory and file name, building "../" prefixes,
 * replacing a root, and collecting hosts. Most tests are UrlCase tables, each row traced by name.
 */
#include "web/UrlForms.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Sjis;

// A named input URL and the one text the helper under test should return.
struct UrlCase {
  const char* name;
  std::string url;
  std::string expected;
};

TEST(StripSchemeAndWww, PrefixTableListsTheFormsInTheirOrder) {
  // The forms written out from their description, independently of the table.
  std::vector<std::string> forms = {"https://wwwz."};
  // Longer forms come before shorter ones, so "www10." is tried before "www1." could match its
  // prefix. The https list has "a" and "b" variants that the http list lacks, and each bare scheme
  // comes after its www forms.
  for (int n = 19; n >= 1; --n)
    forms.push_back("https://www" + std::to_string(n) + ".");
  for (int n = 9; n >= 1; --n)
    forms.push_back("https://www" + std::to_string(n) + "b.");
  for (int n = 9; n >= 1; --n)
    forms.push_back("https://www" + std::to_string(n) + "a.");
  forms.push_back("https://www.");
  forms.push_back("https://");
  forms.push_back("http://wwwz.");
  for (int n = 19; n >= 1; --n)
    forms.push_back("http://www" + std::to_string(n) + ".");
  forms.push_back("http://www.");
  forms.push_back("http://");

  const auto table = StrippedUrlPrefixes();
  // That makes 62 forms, and the table must list exactly these, in this order.
  ASSERT_EQ(table.size(), forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(forms[i]);
    EXPECT_EQ(table[i], forms[i]);
    // Each form on its own must strip down to the bare host and path.
    EXPECT_EQ(StripSchemeAndWww(forms[i] + "host/a.html"), "host/a.html");
  }
}

TEST(StripSchemeAndWww, Cases) {
  const UrlCase cases[] = {
      {"scheme and www", "http://www.host/dir/f.html", "host/dir/f.html"},
      {"first occurrence, also inside a query", "http://h/?u=http://www.x/", "h/?u=x/"},
      {"https form with a", "https://www1a.host/", "host/"},
      {"www10 before www1", "https://www10.host/", "host/"},
      {"no a/b forms for http", "http://www1a.host/", "www1a.host/"},
      {"each https form only once", "https://www.a/?u=https://www.b/", "a/?u=www.b/"},
      {"case-sensitive", "HTTP://WWW.host/", "HTTP://WWW.host/"},
      {"no match on a second byte", Sjis("ド") + "ttp://x/", Sjis("ド") + "ttp://x/"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripSchemeAndWww(c.url), c.expected);
  }
}

// A path is sent as browsers send it: its characters that are no ASCII in UTF-8.
TEST(RequestUrl, EscapesThePathInUtf8) {
  // Only the path becomes uppercase UTF-8 escapes, and a kept-character mark becomes its
  // character's UTF-8. The query, fragment, port and existing escapes stay as they are, and a lone
  // 0xFD that starts no mark is copied unchanged.
  const UrlCase cases[] = {
      {"Japanese path", Sjis("http://h/画像/表.png"), "http://h/%E7%94%BB%E5%83%8F/%E8%A1%A8.png"},
      {"a kept character",
       "http://h/Gr\xFD"
       "246\xFE"
       "e.png",
       "http://h/Gr%C3%B6e.png"},
      {"query and fragment left to the client", Sjis("http://h/a?q=表#表"),
       Sjis("http://h/a?q=表#表")},
      {"ASCII and escapes unchanged", "https://h:8080/a%20b/c.png?x=1",
       "https://h:8080/a%20b/c.png?x=1"},
      {"a byte that is no character stays",
       "http://h/a\xFD"
       "b",
       "http://h/a\xFD"
       "b"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RequestUrl(c.url), c.expected);
  }
}

TEST(UrlRoot, Cases) {
  // The root runs to the first "/" after the host, and a bare host gets one added.
  const UrlCase cases[] = {
      {"page", "http://www.host/dir/f.html", "http://www.host/"},
      {"bare host gets its slash", "http://host", "http://host/"},
      {"port and query", "https://h:8080/a?b", "https://h:8080/"},
      {"no // is unchanged", "host/dir", "host/dir"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UrlRoot(c.url), c.expected);
  }
}

TEST(UrlPathPart, Cases) {
  // The www form is stripped, so a bare host yields "host". Only the "//" after the scheme counts,
  // so a URL inside the query stays in the result.
  const UrlCase cases[] = {
      {"path below the host", "http://www.host/dir/f.html", "dir/f.html"},
      {"bare host", "http://www.host", "host"},
      {"a second URL in the query stays", "http://h/?u=http://x/y", "?u=http://x/y"},
      {"an unknown scheme's // is masked", "ftp://host/a/b", "a/b"},
      {"no // is unchanged", "dir/f.html", "dir/f.html"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UrlPathPart(c.url), c.expected);
  }
}

TEST(UrlDirPath, Cases) {
  // The directory between the host and the last "/" comes without slashes at either end, and it is
  // empty for the root.
  const UrlCase cases[] = {
      {"two levels", "http://www.host/a/b/f.html", "a/b"},
      {"file in the root", "http://www.host/f.html", ""},
      {"bare host", "http://host", ""},
      {"directory URL", "http://host/a/", "a"},
      {"no // is unchanged", "a/b/c", "a/b/c"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UrlDirPath(c.url), c.expected);
  }
}

TEST(UrlDirectory, Cases) {
  // The result runs through the last "/". Text without "//" has no directory and gives "".
  const UrlCase cases[] = {
      {"file", "http://host/a/f.html", "http://host/a/"},
      {"root", "http://host/", "http://host/"},
      {"bare host", "http://host", "http://host/"},
      {"directory", "http://host/a/b/", "http://host/a/b/"},
      {"no // is empty", "host/a", ""},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UrlDirectory(c.url), c.expected);
  }
}

TEST(UrlFileName, Cases) {
  // The name is whatever follows the last "/", so the query is kept and a "/" inside it moves the
  // cut. A directory URL gives "", and an unknown scheme's text is returned whole.
  const UrlCase cases[] = {
      {"query kept", "http://host/a/f.html?x=1", "f.html?x=1"},
      {"directory URL", "http://host/a/", ""},
      {"bare host", "http://www.host", "host"},
      {"an unknown scheme's // is masked", "ftp://host", "ftp://host"},
      {"a / in the query counts", "http://h/a.php?u=x/y", "y"},
      {"no // is kept whole", "dir/f.html", "dir/f.html"},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UrlFileName(c.url), c.expected);
  }
  // With TakeLastSegment, text without "//" gives its last segment, not the whole text.
  EXPECT_EQ(UrlFileName("dir/f.html", NoUrlText::TakeLastSegment), "f.html");
  EXPECT_EQ(UrlFileName("f.html", NoUrlText::TakeLastSegment), "f.html");
}

TEST(RootRelativePrefix, Cases) {
  struct Case {
    const char* name;
    // The prefix holds one "../" per directory level below the root, plus one per non-empty
    // segment of the dummy folder; "main/top" adds two. Empty segments are not counted, and ".."
    // segments in the dummy add nothing.
    std::string url, dummy, expected;
  } cases[] = {
      {"file one level down", "http://host/dir/f.html", "", "../"},
      {"directory one level down", "http://host/dir/", "", "../"},
      {"file two levels down", "http://host/a/b/f.html", "", "../../"},
      {"directory two levels down", "http://host/a/b/", "", "../../"},
      {"site root", "http://host/", "", ""},
      {"file in the root", "http://host/f.html", "", ""},
      {"bare host", "http://host", "", ""},
      {"no //", "host/a/b", "", ""},
      {"dummy folder adds two levels", "http://host/a/f.html", "main/top", "../../../"},
      {"dummy folder, directory", "http://host/a/", "main/top", "../../../"},
      {"dummy folder, file in the root", "http://host/f.html", "main/top", "../../"},
      {"dummy folder, site root", "http://host/", "main/top", "../../"},
      {"dummy folder counts its segments", "http://host/a/f.html", "/main//top/", "../../../"},
      {"dummy folder cannot take levels away", "http://host/a/f.html", "../..", "../"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RootRelativePrefix(c.url, c.dummy), c.expected);
  }
}

TEST(ReplaceUrlRoot, Cases) {
  // The text given replaces the URL's root, the part UrlRoot would return.
  EXPECT_EQ(ReplaceUrlRoot("http://host/css/a.css", "../"), "../css/a.css");
  EXPECT_EQ(ReplaceUrlRoot("http://host/css/a.css", "http://base/x/"), "http://base/x/css/a.css");
  // "http://host/" does not occur in "http://host".
  EXPECT_EQ(ReplaceUrlRoot("http://host", "../"), "http://host");
  // A text without "//" is its own root.
  EXPECT_EQ(ReplaceUrlRoot("a.css", "../"), "../");
}

TEST(CollectHttpHosts, CollectsEveryHostInOrder) {
  std::vector<std::string> hosts = {"old"};
  EXPECT_TRUE(CollectHttpHosts("a http://h1/x, http://ho\r\nst/y HTTP://h4/ http://h3", hosts));
  EXPECT_EQ(hosts, (std::vector<std::string>{"h1", "host", ""}));
}

TEST(CollectHttpHosts, LeavesTheListWithoutHttp) {
  std::vector<std::string> hosts = {"old"};
  EXPECT_FALSE(CollectHttpHosts("https://secure/ and HTTP://upper/", hosts));
  EXPECT_EQ(hosts, std::vector<std::string>{"old"});
}

}  // namespace
}  // namespace pellucor
