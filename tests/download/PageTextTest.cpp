// Whole runs of a UTF-8 page two folders below the site root, as real sites write them: what
// the page holds inside scripts, style text, code listings and text areas comes out of the run
// as it went in.
#include <gtest/gtest.h>

#include <string>

#include "SiteRun.h"
#include "text/TextTrim.h"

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

// The page is saved in Shift_JIS. A character it has no form for (no best-fit substitute: the
// em dash stays an em dash) is written as what means the same where it stands: a character
// reference in text and attribute values, an escape in style and script text. The copy of the
// page as fetched keeps the characters served (its line ends are CR LF, as every text read from
// the web is).
TEST_F(PageTextRun, CharactersShiftJisCannotHoldAreKeptInTheirPlacesForms) {
  const std::string served =
      "<html><head><meta charset=\"utf-8\"><title>t</title>"
      "<style>p::after { content: \"\u00E9\"; }</style></head><body>\n"
      "<p title=\"Rapha\u00EBl\">\u00A9 Rapha\u00EBl \u2013 4\u00A0GB \u2014 "
      "\u041F\u0440\u0438\u0432\u0435\u0442, \u0645\u0631\u062D\u0628\u0627</p>\n"
      "<script>var s = '\u00E9\U0001F600';</script>\n</body></html>\n";
  const std::string saved = SavePage(served);

  for (const std::string& part : {
           "<p title=\"Rapha&#235;l\">&#169; Rapha&#235;l &#8211; 4&#160;GB &#8212; " +
               testing::Sjis("\u041F\u0440\u0438\u0432\u0435\u0442") +
               ", &#1605;&#1585;&#1581;&#1576;&#1575;</p>",
           std::string("content: \"\\0000E9\";"),
           std::string("var s = '\\u00E9\\uD83D\\uDE00';"),
       }) {
    EXPECT_NE(saved.find(part), std::string::npos) << part << "\n" << saved;
  }
  EXPECT_EQ(saved.find('?'), std::string::npos) << saved;
  EXPECT_EQ(Saved("a/b/ZZOrg_index.html"), UnifyLineEnds(served));
}

// A script and a style sheet of their own are saved as they came, blank lines and all, with
// the escapes of their kind for what Shift_JIS cannot hold.
TEST_F(PageTextRun, ScriptAndStyleSheetFilesKeepTheirTextAndCharacters) {
  server_.Serve("/a/b/s.js", "var t = `first\n\n\nlast \u00E9`;\n", "text/javascript");
  server_.Serve("/a/b/s.css", "p::after {\n\n  content: \"\u00E9\";\n}\n", "text/css");
  SavePage(
      "<html><head><meta charset=\"utf-8\"><title>t</title>"
      "<link rel=\"stylesheet\" href=\"s.css\"><script src=\"s.js\"></script></head>"
      "<body><p>x</p></body></html>\n");
  EXPECT_EQ(Saved("a/b/s.js"), "var t = `first\r\n\r\n\r\nlast \\u00E9`;\r\n");
  EXPECT_EQ(Saved("a/b/s.css"), "p::after {\r\n\r\n  content: \"\\0000E9\";\r\n}\r\n");
}

}  // namespace
}  // namespace pellucor
