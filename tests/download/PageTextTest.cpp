// Whole runs of a UTF-8 page two folders below the site root, as real sites write them: what
// the page holds inside scripts, style text, code listings and text areas comes out of the run
// as it went in.
#include <gtest/gtest.h>

#include <string>

#include "SiteRun.h"

namespace pellucor {
namespace {

class PageTextRun : public testing::SiteRun {
 protected:
  PageTextRun() : SiteRunWith(FreshConnections(), "site/") {}

  static HttpClientOptions FreshConnections() {
    HttpClientOptions options;
    options.reuse = ConnectionReuse::NewConnectionEachTime;
    return options;
  }

  /// Serves the page as /a/b/index.html, runs its download and returns the saved page.
  std::string SavePage(const std::string& page) {
    server_.Serve("/a/b/index.html", page, "text/html; charset=utf-8");
    EXPECT_EQ(DownloadUrl(server_.Url("/a/b/index.html")), 0);
    return Saved("a/b/index.html");
  }
};

// Each part must stand in the saved page exactly as served (line ends aside: the saved page's
// are CR LF, which neither HTML nor a script tells from LF).
TEST_F(PageTextRun, ScriptsStylesListingsAndTextAreasComeOutAsTheyWentIn) {
  struct Part {
    const char* name;
    std::string text;
  } parts[] = {
      {"markup in a script's string", "<script>var v = '<div></div>';</script>"},
      {"a CDATA-wrapped script",
       "<script><!--//--><![CDATA[//><!--\r\nvar a = 1;\r\n//--><!]]></script>"},
      {"a template literal's blank lines and tabs",
       "<script>var t = `first\r\n\r\n\r\n\tlast`;</script>"},
      {"style text",
       "<style>\r\nP.Note { color: red; }\r\n\r\nP.Other { content: \"<p>\"; }\r\n</style>"},
      {"a code listing", "<pre>int main() {\r\n\r\n\treturn 0;\r\n\r\n\r\n}</pre>"},
      {"a text area", "<textarea>line\r\n\r\n\r\n\r\nlater</textarea>"},
  };
  std::string body;
  for (const Part& part : parts)
    body += part.text + "\n";
  const std::string saved =
      SavePage("<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n" + body +
               "</body></html>\n");
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    EXPECT_NE(saved.find(part.text), std::string::npos) << saved;
  }
}

}  // namespace
}  // namespace pellucor
