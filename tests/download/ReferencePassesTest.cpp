#include "download/ReferencePasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/LocalLinks.h"
#include "support/FakeClipboard.h"
#include "support/Iconv.h"
#include "text/ShiftJis.h"

namespace pellucor {
namespace {

using testing::FakeClipboard;
using testing::Sjis;
using List = std::vector<std::string>;

TEST(SavedPageComment, IsOneLineWithTheSignature) {
  EXPECT_EQ(SavedPageComment("http://host/d/p.html"),
            "<!-- saved from \"http://host/d/p.html\" by ZOLK-HARVEXA -->");
  EXPECT_EQ(SavedPageComment("http://host/a/@#@"),
            "<!-- saved from \"http://host/a/@#@\" by ZOLK-HARVEXA -->");
}

TEST(SavedPageComment, LeavesOutTheUserAndPassword) {
  EXPECT_EQ(SavedPageComment("http://user:secret@host/d/p.html"),
            "<!-- saved from \"http://host/d/p.html\" by ZOLK-HARVEXA -->");
  EXPECT_EQ(SavedPageComment("https://a@b:pw@host:8080/?x=@y"),
            "<!-- saved from \"https://host:8080/?x=@y\" by ZOLK-HARVEXA -->");
}

TEST(SavedPageComment, AddressCannotEndTheCommentOrTheLine) {
  EXPECT_EQ(SavedPageComment("http://h/?q=--><script>x</script>"),
            "<!-- saved from \"http://h/?q=--%3E<script%3Ex</script%3E\" by ZOLK-HARVEXA -->");
  EXPECT_EQ(SavedPageComment("http://h/a\r\nb\nc"),
            "<!-- saved from \"http://h/a%0D%0Ab%0Ac\" by ZOLK-HARVEXA -->");
  const std::string japanese = Sjis("表示");
  EXPECT_EQ(SavedPageComment("http://h/" + japanese),
            "<!-- saved from \"http://h/" + japanese + "\" by ZOLK-HARVEXA -->");
}

TEST(RemoveUrlRoot, Cases) {
  struct Case {
    const char* name;
    std::string page;
    std::string dummy;
    std::string in;
    std::string out;
  } cases[] = {
      {"root with its slash is deleted", "http://host/d/p.html", "",
       "<a href=\"http://host/x.html\">", "<a href=\"x.html\">"},
      {"root in another case is deleted too", "http://host/d/p.html", "",
       "<a href=\"HTTP://HOST/x.html\">", "<a href=\"x.html\">"},
      {"double-quoted root-relative reference", "http://host/d/p.html", "",
       "<img src=\"/img/x.gif\">", "<img src=\"../img/x.gif\">"},
      {"single-quoted root-relative reference", "http://host/a/b/p.html", "",
       "<img src='/img/x.gif'>", "<img src='../../img/x.gif'>"},
      {"a dummy top folder adds its levels", "http://host/d/p.html", "main/top",
       "<img src=\"/x.gif\">", "<img src=\"../../../x.gif\">"},
      {"a page in the root gets no prefix", "http://host/p.html", "", "<img src=\"/img/x.gif\">",
       "<img src=\"img/x.gif\">"},
      {"unquoted and other hosts stay", "http://host/d/p.html", "",
       "url(/a.gif) http://other/b.gif", "url(/a.gif) http://other/b.gif"},
      {"an empty element's end after a quoted value stays", "http://host/a/b/p.html", "",
       "<br class=\"x\"/><hr class='y'/><img src=\"/z.gif\"/>",
       "<br class=\"x\"/><hr class='y'/><img src=\"../../z.gif\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemoveUrlRoot(c.page, c.in, c.dummy), c.out);
  }
}

TEST(RemoveUrlRoot, SameSiteStyleSheetEndsRelativeAfterTheRootWithoutSlashIsGone) {
  // The engine first deletes the root without its "/", leaving a root-relative reference.
  const std::string page = "http://host/d/p.html";
  const std::string text = ReplaceAll("<link href=\"http://host/css/a.css\">", "http://host", "",
                                      CaseMode::IgnoreAsciiCase);
  EXPECT_EQ(RemoveUrlRoot(page, text, ""), "<link href=\"../css/a.css\">");
}

TEST(RemoveDomainFromHTMLFile, Cases) {
  struct Case {
    const char* name;
    List hosts;
    std::string in;
    std::string out;
    List clipboard;
  } cases[] = {
      {"an empty list changes nothing",
       {},
       "<a href=\"http://other/x\">",
       "<a href=\"http://other/x\">",
       {}},
      {"both schemes and the slash form",
       {"other.jp"},
       "<a href=\"http://other.jp/a.html\"><img src=\"https://OTHER.JP/i.gif\">/other.jp/b",
       "<a href=\"/a.html\"><img src=\"/i.gif\">/b",
       {"<a href=\"/a.html\"><img src=\"/i.gif\">/b"}},
      {"hosts in list order, empty ones skipped",
       {"a.jp", "", "b.jp"},
       "http://a.jp/1 http://b.jp/2",
       "/1 /2",
       {"/1 http://b.jp/2", "/1 /2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClipboard clipboard;
    EXPECT_EQ(RemoveDomainFromHTMLFile("http://host/", c.in, c.hosts, &clipboard), c.out);
    EXPECT_EQ(clipboard.history, c.clipboard);
    EXPECT_EQ(RemoveDomainFromHTMLFile("http://host/", c.in, c.hosts, nullptr), c.out);
  }
}

TEST(ChangeFrameUrlname, Cases) {
  struct Case {
    const char* name;
    List frames;
    std::string in;
    std::string out;
  } cases[] = {
      {"an absolute frame with a query",
       {"http://host/f/menu.php?x=1"},
       "<frame src=\"/f/menu.php?x=1\">",
       "<frame src=\"/f/menu.php@x=1.html\">"},
      {"a relative frame named .html",
       {"main.html"},
       "<frame src=\"main.html\">",
       "<frame src=\"main.html\">"},
      {"an upper-case .HTM still gets .html",
       {"MAIN.HTM"},
       "<frame src=\"MAIN.HTM\">",
       "<frame src=\"MAIN.HTM.html\">"},
      {"escaped ampersand",
       {"a.cgi?x=1&amp;y=2"},
       "<frame src=\"a.cgi?x=1&amp;y=2\">",
       "<frame src=\"a.cgi@x=1&y=2.html\">"},
      {"encoded scheme and slashes in either case",
       {"go.php?u=http%3a%2f%2fh%2Fp"},
       "<iframe src=\"go.php?u=http%3a%2f%2fh%2Fp\">",
       "<iframe src=\"go.php@u=http;~~h~p.html\">"},
      {"every occurrence in any case",
       {"left.php"},
       "left.php LEFT.PHP",
       "left.php.html left.php.html"},
      {"an absolute frame without a path stays a host name",
       {"http://host"},
       "x host y",
       "x host.html y"},
      {"an https frame is taken as written",
       {"https://host/a.php"},
       "<frame src=\"https://host/a.php\">",
       "<frame src=\"https://host/a.php.html\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeFrameUrlname("http://host/", c.in, c.frames, nullptr), c.out);
  }
}

TEST(ChangeFrameUrlname, ClipboardGetsEachStepAndTheResult) {
  FakeClipboard clipboard;
  const List frames = {"a.php", "b.php"};
  const std::string out = ChangeFrameUrlname("http://host/", "a.php b.php", frames, &clipboard);
  EXPECT_EQ(out, "a.php.html b.php.html");
  EXPECT_EQ(clipboard.history, (List{"a.php.html b.php", out, out}));

  FakeClipboard untouched;
  EXPECT_EQ(ChangeFrameUrlname("http://host/", "a.php", {}, &untouched), "a.php");
  EXPECT_TRUE(untouched.history.empty());
}

TEST(ChangeHTMLSrcUrlname, Cases) {
  struct Case {
    const char* name;
    List rows;
    std::string in;
    std::string out;
  } cases[] = {
      {"a reference without a query stays",
       {"img/a.gif\thttp://host/img/a.gif\t/s/img/a.gif"},
       "<img src=\"img/a.gif\">",
       "<img src=\"img/a.gif\">"},
      {"a query points at the @ name",
       {"img/a.php?id=3\thttp://host/img/a.php?id=3\t/s/img/a.php@id=3"},
       "<img src=\"img/a.php?id=3\">",
       "<img src=\"img/a.php@id=3\">"},
      {"the absolute URL becomes the safe reference",
       {"img/a.php?id=3\thttp://other/img/a.php?id=3\t/s/img/a.php@id=3"},
       "<img src=\"http://other/img/a.php?id=3\">",
       "<img src=\"img/a.php@id=3\">"},
      {"a leading slash of the reference is dropped before matching",
       {"/img/a.php?id=3\thttp://host/img/a.php?id=3\t/s/img/a.php@id=3"},
       "<img src=\"/img/a.php?id=3\">",
       "<img src=\"/img/a.php@id=3\">"},
      {"a row without TAB is reference and absolute URL at once",
       {"/a.php?x=1"},
       "<img src=\"/a.php?x=1\">",
       "<img src=\"a.php@x=1\">"},
      {"the file name alone is rewritten too",
       {"js/p.cgi?a=1\thttp://host/js/p.cgi?a=1\t/s/js/p.cgi@a=1"},
       "<script src=\"js/p.cgi?a=1\"></script>load('p.cgi?a=1')",
       "<script src=\"js/p.cgi@a=1\"></script>load('p.cgi@a=1')"},
      {"bar and star", {"a|b.gif", "c*d.gif"}, "a|b.gif c*d.gif", "a~b.gif c;d.gif"},
      {"an empty reference is skipped",
       {"\thttp://host/a.php?x=1\t/s/a.php@x=1"},
       "http://host/a.php?x=1",
       "http://host/a.php?x=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeHTMLSrcUrlname("http://host/", c.in, c.rows), c.out);
  }
}

TEST(ChangeHTMLSrcCSSname, Cases) {
  struct Case {
    const char* name;
    std::string baseHrefDir;
    std::string baseHrefDirPath;
    List sheets;
    std::string in;
    std::string out;
  } cases[] = {
      {"a sheet of the base list goes below the base directory",
       "http://host/a/b/",
       "a/b",
       {"style.css"},
       "<link href=\"style.css\">",
       "<link href=\"a/b/style.css\">"},
      {"a leading ./ is dropped",
       "http://host/a/b/",
       "a/b",
       {"./print.css"},
       "<link href=\"./print.css\">",
       "<link href=\"a/b/print.css\">"},
      {"root-relative sheets stay",
       "http://host/a/b/",
       "a/b",
       {"/site.css"},
       "<link href=\"/site.css\">",
       "<link href=\"/site.css\">"},
      {"no base directory changes nothing",
       "",
       "a/b",
       {"style.css"},
       "<link href=\"style.css\">",
       "<link href=\"style.css\">"},
      {"an empty list changes nothing",
       "http://host/a/b/",
       "a/b",
       {},
       "<link href=\"style.css\">",
       "<link href=\"style.css\">"},
      {"a base at the site root makes the sheet root-relative",
       "http://host/",
       "",
       {"s.css"},
       "<link href=\"s.css\">",
       "<link href=\"/s.css\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeHTMLSrcCSSname("http://host/p.html", c.in, c.baseHrefDir, c.baseHrefDirPath,
                                   c.sheets),
              c.out);
  }
}

TEST(RemoveHTMLSrcUrlname, DeletesHttpHostAndSlash) {
  const List hosts = {"cdn.example.jp", "img.example.jp"};
  EXPECT_EQ(RemoveHTMLSrcUrlname("http://host/",
                                 "<script src=\"http://cdn.example.jp/js/a.js\"></script>"
                                 "<img src=\"HTTP://IMG.EXAMPLE.JP/x.gif\">"
                                 "<img src=\"https://img.example.jp/y.gif\">",
                                 hosts),
            "<script src=\"js/a.js\"></script><img src=\"x.gif\">"
            "<img src=\"https://img.example.jp/y.gif\">");
}

TEST(ClleanupSaveHTMLFile, Cases) {
  const std::string comment = SavedPageComment("http://host/p.html");
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"empty stays empty", "", ""},
      {"blank lines, TAB lines and full-width blank lines are dropped",
       "<p>a</p>\r\n  \r\n\t\r\n" + Sjis("　　") + "\r\n" + Sjis(" 　 ") + "\r\n<p>b</p>",
       "<p>a</p>\r\n<p>b</p>\r\n"},
      {"the comment stands once, before the first head line in any case",
       "<html>\r\n<HEAD>\r\n<title>t</title>\r\n</HEAD>\r\n<head>\r\n",
       "<html>\r\n" + comment + "\r\n<HEAD>\r\n<title>t</title>\r\n</HEAD>\r\n<head>\r\n"},
      {"a head tag after blank lines", "\r\n\r\n<head><title>t</title></head>",
       comment + "\r\n<head><title>t</title></head>\r\n"},
      {"a page without a head gets no comment", "<html>\r\n<body>x</body>\r\n</html>",
       "<html>\r\n<body>x</body>\r\n</html>\r\n"},
      {"LF and lone CR end lines too", "<html>\n<head>\r</head>\r\n",
       "<html>\r\n" + comment + "\r\n<head>\r\n</head>\r\n"},
      {"text around blank-only lines keeps its own blanks", "  <p>a</p>  \r\n", "  <p>a</p>  \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClleanupSaveHTMLFile(c.in, "http://host/p.html"), c.out);
  }
}

TEST(CheckRefresh, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"refresh with a quoted url",
       "<html><head><meta http-equiv=\"refresh\" content=\"0;url='next.html'\"></head>",
       "next.html"},
      {"refresh with an unquoted absolute url",
       "<head><meta http-equiv=\"refresh\" content=\"5; url=http://h/n.html\"></head>",
       "http://h/n.html"},
      {"location.replace in a head script",
       "<head><script>location.replace(\"http://h/next.html\");</script></head>",
       "http://h/next.html"},
      {"the target is lower-cased",
       "<head><meta http-equiv=\"refresh\" content=\"0;URL=N.html\">"
       "</head>",
       "n.html"},
      {"a head tag with attributes gives nothing",
       "<head lang=\"ja\"><meta http-equiv=\"refresh\" content=\"0;url=n.html\"></head>", ""},
      {"a refresh outside the head gives nothing",
       "<head></head><meta http-equiv=\"refresh\" content=\"0;url=n.html\">", ""},
      {"a refresh without url gives nothing",
       "<head><meta http-equiv=\"refresh\" content=\"30\"></head>", ""},
      {"a page without a redirect", "<head><title>t</title></head>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckRefresh(c.in), c.out);
  }
}

TEST(CommentOutBaseTag, Cases) {
  const std::string marks = Sjis("●●");
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"the base tag stays as a comment", "<head><base href=\"http://host/a/b/\"></head>",
       "<head><!-- " + marks + " <base href=\"http://host/a/b/\"> " + marks + "--></head>"},
      {"only the first base tag", "<base href=\"x/\"><base href=\"y/\">",
       "<!-- " + marks + " <base href=\"x/\"> " + marks + "--><base href=\"y/\">"},
      {"no base tag", "<head></head>", "<head></head>"},
      {"a base tag in capitals is not found", "<BASE href=\"x/\">", "<BASE href=\"x/\">"},
      {"an unclosed base tag stays", "<base href=\"x/\"", "<base href=\"x/\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommentOutBaseTag(c.in), c.out);
  }
}

TEST(BaseTagToLocalPath, Cases) {
  const std::string marks = Sjis("●●");
  struct Case {
    const char* name;
    std::string baseHrefDir;
    std::string saveFolder;
    std::string in;
    std::string out;
  } cases[] = {
      {"the base directory becomes its copy in the save folder", "http://host/a/b/", "/save/",
       "<base href=\"http://host/a/b/\">", "<base href=\"file@~@///save/a/b/\">"},
      {"a save folder without its closing slash", "http://host/a/b/", "/save",
       "<base href=\"http://host/a/b/\">", "<base href=\"file@~@///save/a/b/\">"},
      {"a base with a file name keeps the file name", "http://host/a/", "/save/",
       "<base href=\"http://host/a/index.html\">", "<base href=\"file@~@///save/a/index.html\">"},
      {"a base at the site root is the save folder itself", "http://host/", "/save/",
       "<base href=\"http://host/\">", "<base href=\"file@~@///save/\">"},
      {"only the first occurrence, in its exact case", "http://host/a/", "/s/",
       "<base href=\"HTTP://HOST/a/\"><base href=\"http://host/a/\"> http://host/a/",
       "<base href=\"HTTP://HOST/a/\"><base href=\"file@~@///s/a/\"> http://host/a/"},
      {"a base naming the page itself is commented out", "/", "/save/",
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><base href=\"http://host/p.html\">",
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><!-- " + marks +
           " <base href=\"http://host/p.html\"> " + marks + "-->"},
      {"no base directory changes nothing", "", "/save/", "<base href=\"x\">", "<base href=\"x\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BaseTagToLocalPath(c.in, c.baseHrefDir, c.saveFolder), c.out);
  }
}

TEST(BaseTagToLocalPath, TheFileUrlSurvivesTheLaterPasses) {
  const std::string text =
      BaseTagToLocalPath("<base href=\"http://host/a/\">", "http://host/a/", "/save/");
  // Root-relative references are rewritten without touching it...
  const std::string relative = RemoveUrlRoot("http://host/p.html", text, "");
  EXPECT_EQ(relative, text);
  // ... and the local links restore its colon (and, as for every directory link, name the top
  // page in it).
  EXPECT_EQ(MakeLocalLinks("", relative), "<base href=\"file:///save/a/index.html\">");
}

TEST(RewriteRootRelative, Cases) {
  struct Case {
    const char* name;
    std::string prefix;
    std::string top;
    std::string in;
    std::string out;
    bool rewritten;
  } cases[] = {
      {"all five openers", "../", "", "a=\"/1\" b='/2' url(\"/3\") url('/4') url(/5)",
       "a=\"../1\" b='../2' url(\"../3\") url('../4') url(../5)", true},
      {"an empty prefix only drops the slash", "", "", "<img src=\"/img/x.gif\"><a href=\"/\">",
       "<img src=\"img/x.gif\"><a href=\"\">", true},
      {"a site-root link gets the prefix like any other reference", "../", "top.html",
       "<a href=\"/\">", "<a href=\"../\">", true},
      {"without root-relative references nothing changes", "../", "", "<a href=\"x.html\">(a) 'b'",
       "<a href=\"x.html\">(a) 'b'", false},
      {"an empty element's end is no reference", "../../", "", "<br class=\"x\"/><hr class='y'/>",
       "<br class=\"x\"/><hr class='y'/>", false},
      {"beside a reference it stays too", "../", "", "<br class=\"x\"/><img src=\"/i.gif\"/>",
       "<br class=\"x\"/><img src=\"../i.gif\"/>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RootRelativeResult result = RewriteRootRelative(c.in, c.prefix, c.top);
    EXPECT_EQ(result.text, c.out);
    EXPECT_EQ(result.rewritten, c.rewritten);
  }
}

TEST(RewriteSiteRootLinks, Cases) {
  struct Case {
    const char* name;
    std::string prefix;
    std::string top;
    std::string in;
    std::string out;
  } cases[] = {
      {"double quotes and the default name", "", "", "<a href=\"/\">", "<a href=\"index.html\">"},
      {"single quotes and a chosen name", "", "top.html", "<a href='/'>", "<a href='top.html'>"},
      {"the prefix stands before the name", "../", "top.html", "<a class=x href=\"/\">",
       "<a class=x href=\"../top.html\">"},
      {"without a blank before href nothing matches", "", "", "<a\thref=\"/\">", "<a\thref=\"/\">"},
      {"other links stay", "", "", "<a href=\"/x\">", "<a href=\"/x\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RewriteSiteRootLinks(c.in, c.prefix, c.top), c.out);
  }
}

TEST(MakeFramesetBasePageText, RewritesTheFramesetPage) {
  const std::string html =
      "<html>\n<head>\n<title>t</title>\n<base href=\"http://host/d/\">\n"
      "<link rel=\"stylesheet\" href=\"css/s.css/\">\n</head>\n\n"
      "<frameset cols=\"20%,80%\">\n<frame src=\"menu.php?x=1\">\n"
      "<frame src=\"/d/main.html\">\n</frameset>\n"
      "<noframes><img src=\"/img/c.cgi?n=2\"><a href=\"http://cdn.jp/x.html\">x</a>"
      "<script src=\"//cdn.jp/lib.js\"></script></noframes>\n</html>\n";
  const List frames = {"menu.php?x=1", "/d/main.html"};
  const List styles = {"css/s.css\thttp://host/d/css/s.css\t/s/d/css/s.css"};
  const List images = {"/img/c.cgi?n=2\thttp://host/img/c.cgi?n=2\t/s/img/c.cgi@n=2"};
  const List hosts = {"cdn.jp"};
  FakeClipboard clipboard;
  const std::string text =
      MakeFramesetBasePageText("http://host/d/frames.html", html, frames, styles, images, hosts,
                               "http://host/d/frames.html", &clipboard);
  const auto has = [&text](const std::string& part) {
    return text.find(part) != std::string::npos;
  };
  const std::string marks = Sjis("●●");
  EXPECT_TRUE(has("<html>\r\n" + SavedPageComment("http://host/d/frames.html") + "\r\n<head>"))
      << text;
  // Relative references stay relative to the page; root-relative ones climb to the save folder;
  // a link to another site's page, which is not saved, keeps its web address.
  EXPECT_TRUE(has("<!-- " + marks + " <base href=\"http://host/d/\"> " + marks + "-->")) << text;
  EXPECT_TRUE(has("href=\"css/s.css\"")) << text;
  EXPECT_TRUE(has("<frame src=\"menu.php@x=1.html\">")) << text;
  EXPECT_TRUE(has("<frame src=\"../d/main.html\">")) << text;
  EXPECT_TRUE(has("<img src=\"../img/c.cgi@n=2\">")) << text;
  EXPECT_TRUE(has("<a href=\"http://cdn.jp/x.html\">")) << text;
  EXPECT_TRUE(has("<script src=\"//cdn.jp/lib.js\"></script>")) << text;
  EXPECT_FALSE(has("\r\n\r\n")) << text;
  EXPECT_TRUE(text.ends_with("</html>\r\n")) << text;
  ASSERT_EQ(clipboard.history.size(), frames.size() + 1);
}

// The text of a frameset page is no reference: a frame's name in the text, a quoted path and a
// question keep their bytes while the frame's reference leads to its local page.
TEST(MakeFramesetBasePageText, LeavesTheTextAsWritten) {
  const std::string html =
      "<html>\n<head>\n<title>Why?</title>\n</head>\n"
      "<frameset cols=\"20%,80%\">\n<frame src=\"menu.php?x=1\">\n</frameset>\n"
      "<noframes><p>Open menu.php?x=1 or \"/etc/passwd\" from '/'.</p></noframes>\n</html>\n";
  const List frames = {"menu.php?x=1"};
  const std::string text = MakeFramesetBasePageText("http://host/d/frames.html", html, frames, {},
                                                    {}, {}, "http://host/d/frames.html", nullptr);
  for (const char* part : {"<title>Why?</title>", "<frame src=\"menu.php@x=1.html\">",
                           "<p>Open menu.php?x=1 or \"/etc/passwd\" from '/'.</p>"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST(HideUnsavedAddresses, OnlyOtherHostsUnsavedAddressesAreHiddenAndComeBack) {
  struct Case {
    const char* name;
    std::string in;
    std::vector<std::string> hidden;
  } cases[] = {
      {"other host, both schemes, any case",
       "<a href=\"http://o.org/\">a</a><a href='HTTPS://o.org/1003865'>b</a>",
       {"http://o.org/", "HTTPS://o.org/1003865"}},
      {"own host and saved files are left to the passes",
       "<a href=\"http://host/x.html\"><img src=\"http://cdn.org/i.png#f\">",
       {}},
      {"protocol-relative after a quote, not a comment",
       "<a href=\"//o.org/p\">x</a> // note\nx = 1; //",
       {"//o.org/p"}},
      {"an address in text ends at a blank or a bracket",
       "deb http://o.org/debian/ main (http://o.org/r)",
       {"http://o.org/debian/", "http://o.org/r"}},
      {"other schemes are no web address", "ftp://o.org/f mailto:a@o.org", {}},
  };
  const auto saved = [](std::string_view absolute) { return absolute == "http://cdn.org/i.png#f"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.in;
    const HiddenAddresses hidden = HideUnsavedAddressesIn(text, "http://host/a/p.html", saved);
    EXPECT_EQ(hidden.addresses, c.hidden);
    for (const std::string& address : c.hidden)
      EXPECT_EQ(text.find(address), std::string::npos) << text;
    RestoreHiddenAddressesIn(text, hidden);
    EXPECT_EQ(text, c.in);
  }
}

// The passes that would make a link to another site a local path do nothing to its mark; a
// text with a byte like a mark's own is left whole.
TEST(HideUnsavedAddresses, MarksOutlastThePassesAndForeignMarksAreLeft) {
  std::string text = "<a href=\"http://o.org/dir/\">m</a>";
  const HiddenAddresses hidden = HideUnsavedAddressesIn(text, "http://host/a/b/p.html",
                                                        [](std::string_view) { return false; });
  const std::vector<std::string> hosts = {"o.org"};
  RemoveDomainFromHTMLFileIn("", text, hosts, nullptr);
  RemoveHTMLSrcUrlnameIn("", text, hosts);
  RewriteRootRelativeIn(text, "../../", "");
  MakeLocalLinksIn("index.html", text);
  RestoreHiddenAddressesIn(text, hidden);
  EXPECT_EQ(text, "<a href=\"http://o.org/dir/\">m</a>");

  std::string foreign = "\x01K\x10\x02 http://o.org/";
  EXPECT_TRUE(HideUnsavedAddressesIn(foreign, "http://host/", [](std::string_view) {
                return false;
              }).addresses.empty());
  EXPECT_EQ(foreign, "\x01K\x10\x02 http://o.org/");
}

}  // namespace
}  // namespace pellucor
