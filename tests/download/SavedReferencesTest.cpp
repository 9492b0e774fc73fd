// Whole runs of pages with references as real sites write them, each in a page two folders
// below the site root: names that hold "http", doubled slashes, void tags, script addresses,
// links to pages that are not saved, style sheet images with queries, framesets. Every file the
// page uses is fetched, the saved page leads to the file saved for it, and what was not saved
// keeps the address it has on the web.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SiteRun.h"
#include "check/OfflineCheck.h"
#include "check/SavedFiles.h"
#include "download/ReferencePasses.h"
#include "download/RefreshTarget.h"
#include "html/MetaRefresh.h"
#include "support/Iconv.h"
#include "text/CodePage932.h"

namespace pellucor {
namespace {

using testing::kGif;

class SavedReferencesRun : public testing::SiteRun {
 protected:
  SavedReferencesRun() : SiteRunWith(FreshConnections(), "site/") {}

  // A server of a test's own goes before the client does; it must not wait for a connection
  // the client keeps open. The pages name other hosts: the client reaches loopback only.
  static HttpClientOptions FreshConnections() {
    HttpClientOptions options;
    options.reuse = ConnectionReuse::NewConnectionEachTime;
    options.onlyAddress = "127.0.0.1";
    return options;
  }

  bool Requested(const std::string& path) const {
    const std::vector<std::string> paths = server_.RequestedPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }

  /// Serves `body` as the page /a/b/index.html, runs its download and returns the saved page.
  std::string SavePage(const std::string& body) {
    server_.Serve("/a/b/index.html", "<html><head><title>t</title>" + body + "</html>");
    EXPECT_EQ(DownloadUrl(server_.Url("/a/b/index.html")), 0);
    return Saved("a/b/index.html");
  }

  /// The references of the saved page that lead to no file, one a line.
  std::string MissingOffline() const {
    std::string missing;
    for (const auto& finding : CheckSavedPage(folder_ + "a/b/index.html").findings)
      missing += finding.reference + "\n";
    return missing;
  }
};

// "http" inside a name makes no address: the files are fetched from the page's folder.
TEST_F(SavedReferencesRun, NamesHoldingHttpAreFetchedRelativeToThePage) {
  server_.Serve("/a/b/css/xhttp.css", "p { color: red; }\n", "text/css");
  server_.Serve("/a/b/img/httpd_logo.png", kGif, "image/png");
  const std::string page = SavePage(
      "<link rel=\"stylesheet\" href=\"css/xhttp.css\"></head>"
      "<body><img src=\"img/httpd_logo.png\"></body>");

  for (const char* path : {"/a/b/css/xhttp.css", "/a/b/img/httpd_logo.png"})
    EXPECT_TRUE(Requested(path)) << path;
  EXPECT_EQ(Saved("a/b/img/httpd_logo.png"), kGif);
  EXPECT_TRUE(Exists("a/b/css/xhttp.css"));
  EXPECT_NE(page.find("<img src=\"img/httpd_logo.png\">"), std::string::npos) << page;
  EXPECT_EQ(MissingOffline(), "");
}

// A doubled slash in a path: the file is saved where the reference, unchanged, finds it.
TEST_F(SavedReferencesRun, ADoubledSlashLeadsToTheSavedFile) {
  // The loopback server, unlike most, keeps a doubled slash in the paths it serves.
  server_.Serve("/a/b/img//logo.png", kGif, "image/png");
  server_.Serve("/a/b/css//s.css", "p { background: url(img//bg.png); }\n", "text/css");
  server_.Serve("/a/b/css//img//bg.png", kGif, "image/png");
  const std::string page = SavePage(
      "<link rel=\"stylesheet\" href=\"css//s.css\"></head>"
      "<body><img src=\"img//logo.png\"></body>");

  EXPECT_EQ(Saved("a/b/img/logo.png"), kGif);
  EXPECT_EQ(Saved("a/b/css/img/bg.png"), kGif);
  EXPECT_NE(page.find("<img src=\"img//logo.png\">"), std::string::npos) << page;
  EXPECT_EQ(MissingOffline(), "");
}

// The passes over the page damage no markup: the end of an empty element after a quoted value
// is no root-relative reference, and a frame that runs a script is no page to save.
TEST_F(SavedReferencesRun, EmptyElementsAndScriptFramesKeepTheirMarkup) {
  server_.Serve("/top.gif", kGif, "image/gif");
  const std::string page = SavePage(
      "</head><body><p>a<br class=\"x\"/>b<br class='y'/></p><img src=\"/top.gif\"/>"
      "<iframe src=\"javascript:void(0)\"></iframe><iframe src=\"about:blank\"></iframe>"
      "</body>");

  for (const char* markup : {"<br class=\"x\"/>", "<br class='y'/>", "<img src=\"../../top.gif\"/>",
                             "<iframe src=\"javascript:void(0)\">", "<iframe src=\"about:blank\">"})
    EXPECT_NE(page.find(markup), std::string::npos) << markup << "\n" << page;
  EXPECT_TRUE(engine_.tab.ListBoxWBInFrameFileList.empty())
      << engine_.tab.ListBoxWBInFrameFileList.front();
  EXPECT_EQ(MissingOffline(), "");
}

// A link to another site's page keeps its web address, with or without the rewriting of other
// hosts' references: no pass makes it a path of the local tree. A file of the other host that
// the run saved is still led to its copy.
TEST_F(SavedReferencesRun, LinksToPagesNotSavedKeepTheirWebAddresses) {
  testing::LoopbackServer other;  // another host: another port
  other.Serve("/img/o.gif", kGif, "image/gif");
  const std::vector<std::string> links = {other.Url("/"), other.Url("/1003865"), other.Url("/dir/"),
                                          other.Url("/list.php?id=2")};
  std::string body = "</head><body><img src=\"" + other.Url("/img/o.gif") + "\">";
  for (const std::string& link : links)
    body += "<a href=\"" + link + "\">x</a>\n";
  body += "<pre>deb " + other.Url("/debian/") + " stable main</pre></body>";

  for (const int removeOtherHosts : {1, 0}) {
    SCOPED_TRACE("RadioGroupRemoveOtherDmain " + std::to_string(removeOtherHosts));
    engine_.tab.RadioGroupRemoveOtherDmain = removeOtherHosts;
    folder_ = temp_.path() + "/mode" + std::to_string(removeOtherHosts) + "/";
    std::filesystem::create_directories(folder_);
    engine_.tab.BtnEditWBPageSaveFolder = folder_;
    const std::string page = SavePage(body);
    for (const std::string& link : links)
      EXPECT_NE(page.find("<a href=\"" + link + "\">"), std::string::npos) << link << "\n" << page;
    EXPECT_NE(page.find("deb " + other.Url("/debian/") + " stable"), std::string::npos) << page;
    EXPECT_EQ(Saved("img/o.gif"), kGif);
    if (removeOtherHosts == 1) {
      EXPECT_NE(page.find("<img src=\"../../img/o.gif\">"), std::string::npos) << page;
      EXPECT_EQ(MissingOffline(), "");
    }
  }
  EXPECT_EQ(other.RequestedPaths(), std::vector<std::string>(2, "/img/o.gif"));
}

// A root-relative url() with a query in a style sheet leads to the file saved for it, with the
// sheet's way up to the save folder, whether its name says it is an image or its server does.
TEST_F(SavedReferencesRun, RootRelativeStyleSheetImagesWithQueriesLeadToTheirFiles) {
  server_.Serve("/css/root.css",
                "div { background: url('/img.php?id=5&size=l'); }\n"
                "p { background: url(\"/img/i.png?3\"); }\nq { background: url(/pic.php?id=7); }\n",
                "text/css");
  server_.Serve("/img.php", kGif, "image/png");
  server_.Serve("/img/i.png", kGif, "image/png");
  server_.Serve("/pic.php", kGif, "image/gif");
  (void)SavePage("<link rel=\"stylesheet\" href=\"/css/root.css\"></head><body>x</body>");

  for (const char* file : {"img.php@id=5&size=l", "img/i.png@3", "pic.php@id=7"})
    EXPECT_EQ(Saved(file), kGif) << file;
  const std::string sheet = Saved("css/root.css");
  for (const char* written :
       {"url('../img.php@id=5&size=l')", "url(\"../img/i.png@3\")", "url(../pic.php@id=7)"})
    EXPECT_NE(sheet.find(written), std::string::npos) << written << "\n" << sheet;
  EXPECT_EQ(MissingOffline(), "");
}

// A frameset page at a folder's address names that address in its saved-page comment; its
// relative references stay relative to it, and a link to another site keeps its address.
TEST_F(SavedReferencesRun, AFramesetPageNamesItsAddressAndKeepsItsReferences) {
  testing::LoopbackServer other;
  server_.Serve("/a/b/",
                "<html><head><title>f</title><link rel=\"stylesheet\" href=\"css/s.css\"></head>"
                "<frameset cols=\"1,*\"><frame src=\"menu.html\"></frameset>"
                "<noframes><a href=\"" +
                    other.Url("/") + "\">other</a><img src=\"/top.gif\"></noframes></html>");
  dialogs_.choices = {folder_ + "index.html"};
  ASSERT_EQ(DownloadUrl(server_.Url("/a/b/")), 0);
  const std::string page = Saved("a/b/index.html");
  for (const std::string& written :
       {SavedPageComment(server_.Url("/a/b/")) + "\r\n<head>", std::string("href=\"css/s.css\""),
        "<a href=\"" + other.Url("/") + "\">", std::string("<img src=\"../../top.gif\">")})
    EXPECT_NE(page.find(written), std::string::npos) << written << "\n" << page;
  EXPECT_EQ(other.RequestCount(), 0u);
}

// A style sheet or script that several references name is one row of the pane of style sheets
// and scripts, marked as saved by the run; a file that was there before is marked as kept.
TEST_F(SavedReferencesRun, AFileNamedSeveralWaysIsOneRowOfThePane) {
  server_.Serve("/a/b/css/s.css", "p { color: red; }\n", "text/css");
  server_.Serve("/a/b/js/a.js", "var a = 1;\n", "application/javascript");
  server_.Serve("/a/b/js/kept.js", "var b = 2;\n", "application/javascript");
  std::filesystem::create_directories(folder_ + "a/b/js");
  testing::WriteBytes(folder_ + "a/b/js/kept.js", "the user's own\n");
  engine_.tab.CheckBoxDontEmptyFolder = true;
  std::string head;
  for (const std::string& sheet : {std::string("css/s.css"), std::string("./css/s.css"),
                                   std::string("/a/b/css/s.css"), server_.Url("/a/b/css/s.css")})
    head += "<link rel=\"stylesheet\" href=\"" + sheet + "\">";
  head +=
      "<script src=\"js/a.js\"></script><script src=\"./js/a.js\"></script>"
      "<script src=\"js/kept.js\"></script><script src=\"./js/kept.js\"></script>";
  (void)SavePage(head + "</head><body>x</body>");

  const std::vector<std::string>& pane = engine_.tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS;
  const std::pair<const char*, const char*> files[] = {
      {"◎", "a/b/css/s.css"}, {"◎", "a/b/js/a.js"}, {"□", "a/b/js/kept.js"}};
  for (const auto& [mark, file] : files) {
    EXPECT_EQ(std::count_if(pane.begin(), pane.end(),
                            [&](const std::string& line) { return line.ends_with(file); }),
              1)
        << file;
    EXPECT_TRUE(Holds(pane, Mark(mark, file))) << file;
  }
  EXPECT_EQ(Saved("a/b/js/kept.js"), "the user's own\n");
}

// Only references are rewritten: the page's text, its comments, script code and the values of
// attributes that load nothing are saved as the page wrote them, however much they look like
// addresses or charset declarations, while the references beside them lead to their files.
TEST_F(SavedReferencesRun, TextThatLooksLikeAReferenceIsSavedAsWritten) {
  server_.Serve("/top.gif", kGif, "image/gif");
  struct Case {
    const char* name;
    const char* written;
    const char* saved;  // null: as written
  };
  const Case cases[] = {
      {"a quoted query", "<p>Say \"?broken\" now</p>", nullptr},
      {"a quoted dot file", "<p>Edit \".htaccess\" first</p>", nullptr},
      {"the site root in quotes", "<p>Path '/' is the root</p>", nullptr},
      {"a quoted root path", "<p>Write to '/dev/null' then</p>", nullptr},
      {"an escape in quotes", "<p>End a line with '\\n' here</p>", nullptr},
      {"a bare scheme in quotes", "<p>Links start \"file://\" there</p>", nullptr},
      {"a path in a heading", "<h3>Read \"/etc/passwd\"</h3>", nullptr},
      {"a question in a heading", "<h2>Why?</h2>", nullptr},
      {"a query in link text", "Next page (list.php?page=2)</a>", nullptr},
      {"a path in a comment", "<!-- see '/old/' -->", nullptr},
      {"a link that shows its address",
       "<a href=\"http://mirror.invalid/\">http://mirror.invalid/</a>", nullptr},
      {"an alt text", "alt=\"/etc/passwd\"", nullptr},
      {"a selector and a property in a script",
       "var el = document.querySelector('.t'); el.textContent = 'ok';", nullptr},
      {"a charset word in a pre", "<pre>open(f, encoding=\"utf-8\")</pre>", nullptr},
      {"an escaped declaration in a pre", "<pre>&lt;meta charset=UTF-8&gt;</pre>", nullptr},
      {"an image reference", "<img src=\"/top.gif\" alt=\"/etc/passwd\">",
       "<img src=\"../../top.gif\" alt=\"/etc/passwd\">"},
      {"a script string that names an image", "var over = '/top.gif';",
       "var over = '../../top.gif';"},
      {"the page's charset declaration", "<meta charset=\"utf-8\">",
       "<meta charset=\"Shift_JIS\">"},
  };
  std::string head;
  std::string body;
  for (const Case& c : cases) {
    std::string& part = std::string_view(c.written).starts_with("<meta") ? head : body;
    if (std::string_view(c.written).starts_with("alt="))
      part += "<img src=\"/top.gif\" " + std::string(c.written) + ">\n";
    else if (std::string_view(c.written).starts_with("Next page"))
      part += "<p><a href=\"list.php?page=2\">" + std::string(c.written) + "</p>\n";
    else if (std::string_view(c.written).starts_with("var "))
      part += "<script>\n" + std::string(c.written) + "\n</script>\n";
    else
      part += std::string(c.written) + "\n";
  }
  const std::string page = SavePage(head + "</head><body>\n" + body + "</body>");
  for (const Case& c : cases)
    EXPECT_NE(page.find(c.saved ? c.saved : c.written), std::string::npos) << c.name << "\n"
                                                                           << page;
  EXPECT_EQ(MissingOffline(), "");
}

// A run asks for the page's references and for nothing else: not for its quoted text, alt
// texts, SVG path data or script strings, not twice for a style sheet's images, and not for an
// address of another host that the text merely mentions. It makes no folder it saves nothing
// into.
TEST_F(SavedReferencesRun, ARunRequestsExactlyThePagesReferences) {
  testing::LoopbackServer other;
  other.Serve("/img/o.gif", kGif, "image/gif");
  server_.Serve("/a/b/css/s.css",
                "body { background: url( ../side.png ); }\n.x { background: url(img/bg.gif); }\n",
                "text/css");
  for (const char* image : {"/a/b/side.png", "/a/b/css/img/bg.gif", "/a/b/img/logo.png",
                            "/a/b/img/over.gif", "/side.png", "/img/bg.gif"})
    server_.Serve(image, kGif, "image/gif");
  (void)SavePage(
      "<link rel=\"stylesheet\" href=\"css/s.css\"></head><body>\n"
      "<p>Say \"?broken\" and \".htaccess\" and '/dev/null'.</p>\n"
      "<p>Retrieved from \"" +
      other.Url("/img/o.gif") +
      "\" and \"http://mentioned.invalid/pic.png\" today.</p>\n"
      "<img src=\"img/logo.png\" alt=\"301 to img/new/moved.png\">\n"
      "<svg width=\"9\"><path d=\"M10.5 3.5L2.1 8.z\"/></svg>\n"
      "<script>var pre = new Image(); pre.src = 'img/over.gif';\n"
      "var el = document.querySelector('.t'); var c = \"content=\";</script>\n</body>");

  std::vector<std::string> paths = server_.RequestedPaths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/a/b/css/img/bg.gif", "/a/b/css/s.css", "/a/b/img/logo.png",
                                      "/a/b/img/over.gif", "/a/b/index.html", "/a/b/side.png"}));
  EXPECT_EQ(other.RequestCount(), 0u);
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
    if (entry.is_directory())
      folders.push_back(std::filesystem::relative(entry.path(), folder_).string());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"a", "a/b", "a/b/css", "a/b/css/img", "a/b/img"}));
  EXPECT_EQ(MissingOffline(), "");
}

// Style sheets and scripts are asked only for what they load: a sheet's url() values and
// imports, down the imports, and a script's string literals that name a file, read against the
// page the script runs in - not a sheet's other strings or comments, nor a script's messages,
// selectors or comments.
TEST_F(SavedReferencesRun, StyleSheetsAndScriptsAreAskedOnlyForWhatTheyLoad) {
  server_.Serve("/a/b/css/top.css", "@import \"more.css\";\n", "text/css");
  server_.Serve("/a/b/css/more.css",
                "p { background: url(img/more.gif); }\n"
                "p:after { content: \"/etc/x.css\"; }\n/* url(old.png) */\n",
                "text/css");
  server_.Serve("/a/b/js/app.js",
                "var m = \"Could not load theme.css, sorry\";\n"
                "var t = document.querySelector('.t');\n"
                "var pre = 'img/over.gif'; // see \"/etc/passwd.css\"\n",
                "application/javascript");
  for (const char* image : {"/a/b/css/img/more.gif", "/a/b/img/over.gif"})
    server_.Serve(image, kGif, "image/gif");
  (void)SavePage(
      "<link rel=\"stylesheet\" href=\"css/top.css\"><script src=\"js/app.js\"></script>"
      "</head><body><p>x</p></body>");

  std::vector<std::string> paths = server_.RequestedPaths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/a/b/css/img/more.gif", "/a/b/css/more.css",
                                             "/a/b/css/top.css", "/a/b/img/over.gif",
                                             "/a/b/index.html", "/a/b/js/app.js"}));
  EXPECT_EQ(Saved("a/b/css/img/more.gif"), kGif);
  EXPECT_EQ(Saved("a/b/img/over.gif"), kGif);
  EXPECT_FALSE(Exists("a/b/js/img"));
}

// The text with its numeric character references read, as a browser shows it.
std::string WithCharacterReferences(std::string text) {
  for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
    const std::size_t end = text.find(';', at);
    if (end == std::string::npos) break;
    const auto codePoint = static_cast<char32_t>(std::stoul(text.substr(at + 2, end - at - 2)));
    std::string utf8;
    if (codePoint < 0x80) {
      utf8 = std::string(1, static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (codePoint >> 6)),
              static_cast<char>(0x80 | (codePoint & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (codePoint >> 12)),
              static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
              static_cast<char>(0x80 | (codePoint & 0x3F))};
    }
    text.replace(at, end + 1 - at, utf8);
  }
  return text;
}

// Pages in another language's charset, declared in the page or only by the server's header:
// the saved page shows every character of the live one and says which charset it is in, and
// a script of such a page that names no charset is read in the page's.
TEST_F(SavedReferencesRun, PagesInOtherCharsetsKeepTheirText) {
  const struct {
    const char* name;
    const char* encoding;     // iconv's name of the bytes served
    const char* label;        // the server's name of them
    std::string declaration;  // in the page's head; empty: in the server's header only
    std::string text;
    std::string inScript;  // the text in the saved script: escaped where Shift_JIS has no form
  } cases[] = {
      {"Korean, by the header", "CP949", "EUC-KR", "", "\uC548\uB155", "\\uC548\\uB155"},
      {"Japanese EUC-JP, by the header", "EUC-JP", "EUC-JP", "", "\u65E5\u672C\u8A9E",
       "\u65E5\u672C\u8A9E"},
      {"Latin-1, declared", "CP1252", "", "<meta charset=\"iso-8859-1\">",
       "Rapha\u00EBl \u2013 \u00FD", "Rapha\\u00EBl \\u2013 \\u00FD"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_ = temp_.path() + "/run" + std::to_string(++run) + "/";
    std::filesystem::create_directories(folder_);
    engine_.tab.BtnEditWBPageSaveFolder = folder_;
    const std::string header = c.declaration.empty() ? std::string("text/html; charset=") + c.label
                                                     : std::string("text/html");
    server_.Serve("/a/b/js/t.js",
                  *testing::Iconv("UTF-8", c.encoding, "var t = \"" + c.text + "\";"),
                  "application/javascript");
    server_.Serve("/a/b/index.html",
                  *testing::Iconv("UTF-8", c.encoding,
                                  "<html><head>" + c.declaration +
                                      "<title>t</title><script src=\"js/t.js\"></script></head>"
                                      "<body><p title=\"" +
                                      c.text + "\">" + c.text + "</p></body></html>"),
                  header);
    ASSERT_EQ(DownloadUrl(server_.Url("/a/b/index.html")), 0);
    // The saved page as a browser reads it from the disk: in the charset it declares.
    const std::string page = WithCharacterReferences(SavedTextAsUtf8(Saved("a/b/index.html")));
    EXPECT_NE(page.find("Shift_JIS"), std::string::npos) << page;
    EXPECT_NE(page.find("<p title=\"" + c.text + "\">" + c.text + "</p>"), std::string::npos)
        << page;
    EXPECT_EQ(SjisToUtf8(Saved("a/b/js/t.js")), "var t = \"" + c.inScript + "\";");
  }
}

// A style sheet imported two levels down is saved as it came, as the page's own sheets are: no
// markup rule touches the text of its generated content.
TEST_F(SavedReferencesRun, ImportedStyleSheetsKeepTheirText) {
  const std::string rules =
      "p:after { content: \"<P>A</P>\"; }\r\nq:after { content: '<BR>'; }\r\n"
      "\tem { color: red; }\r\n";
  server_.Serve("/a/b/css/top.css", "@import url(more.css);\n", "text/css");
  server_.Serve("/a/b/css/more.css", "@import url(deep.css);\r\n" + rules, "text/css");
  server_.Serve("/a/b/css/deep.css", rules, "text/css");
  (void)SavePage("<link rel=\"stylesheet\" href=\"css/top.css\"></head><body><p>x</p></body>");
  EXPECT_EQ(Saved("a/b/css/more.css"), "@import url(deep.css);\r\n" + rules);
  EXPECT_EQ(Saved("a/b/css/deep.css"), rules);
}

// Names that are no ASCII are asked for as browsers ask (the path in UTF-8), whether the page
// writes them as characters or as escapes, and saved under their own names where the saved
// page finds them - characters Shift_JIS lacks included.
TEST_F(SavedReferencesRun, NamesBeyondAsciiAreFetchedAndFoundOffline) {
  const std::vector<std::string> names = {"Gr\u00F6\u00DFe.png", "\u753B\u50CF.png",
                                          "\u5199\u771F.png"};
  for (const std::string& name : names)
    server_.Serve("/a/b/bilder/" + name, kGif, "image/png");
  const std::string page = SavePage(
      "<meta charset=\"utf-8\"></head><body><img src=\"bilder/Gr\u00F6\u00DFe.png\">"
      "<img src=\"bilder/\u753B\u50CF.png\"><img src=\"bilder/%E5%86%99%E7%9C%9F.png\">"
      "</body>");

  for (const std::string& name : names) {
    EXPECT_TRUE(Requested("/a/b/bilder/" + name)) << name;
    EXPECT_EQ(Saved("a/b/bilder/" + name), kGif) << name;
  }
  EXPECT_EQ(MissingOffline(), "");
}

// A page that is nothing but a refresh leads, once saved, to the page the refresh goes on to:
// that page is saved beside it by a run of its own, and the refresh is rewritten to lead to its
// file. A target that is not saved keeps its web address, which the check names; a refresh back
// to the page itself fetches nothing more. The check of the saved page follows the refresh into
// the target's file, where it finds what that page misses.
TEST_F(SavedReferencesRun, ARefreshLeadsToItsSavedTarget) {
  const std::string target =
      "<html><head><title>target</title></head><body><p>here</p>"
      "<img src=\"/img/gone.gif\"></body></html>";
  server_.Serve("/a/b/target.html", target);
  server_.Serve("/dir/t.html", target);
  struct Case {
    const char* name;
    std::string content;  // of the stub's refresh
    RefreshOutcome outcome;
    std::string address;              // the saved stub's refresh leads there; {url} the server's
    const char* targetFile;           // where the target is saved (nullptr: nothing saved)
    std::string missing;              // the check of the stub: what the target page misses or leaks
    const char* usersFile = nullptr;  // a file the user keeps in the folder before the run
  } cases[] = {
      {"relative", "0; url=target.html", RefreshOutcome::Saved, "target.html", "a/b/target.html",
       "../../img/gone.gif\n"},
      {"root-relative, quoted, upper case", "0;URL='/dir/t.html'", RefreshOutcome::Saved,
       "../../dir/t.html", "dir/t.html", "../img/gone.gif\n"},
      {"back to the page itself", "1; url=" + server_.Url("/a/b/stub.html#top"),
       RefreshOutcome::ItsOwnPage, "stub.html", nullptr, ""},
      {"another host, not reached", "0; url=http://127.0.0.1:1/other.html",
       RefreshOutcome::NotSaved, "http://127.0.0.1:1/other.html", nullptr,
       "http://127.0.0.1:1/other.html\n"},
      {"a target that answers an error status", "0; url=/gone.html", RefreshOutcome::NotSaved,
       "{url}/gone.html", nullptr, "{url}/gone.html\n"},
      {"a file of the target's name that the user keeps", "0; url=target.html",
       RefreshOutcome::NotSaved, "{url}/a/b/target.html", nullptr, "{url}/a/b/target.html\n",
       "a/b/target.html"},
  };
  server_.NotFound("/gone.html", "<html><body>not here</body></html>");
  const auto withUrl = [this](std::string text) {
    if (const std::size_t at = text.find("{url}"); at != std::string::npos)
      text.replace(at, 5, server_.Url(""));
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (c.usersFile) testing::WriteBytes(folder_ + c.usersFile, "my notes");
    server_.Serve("/a/b/stub.html", "<html><head><meta http-equiv=\"refresh\" content=\"" +
                                        c.content + "\"></head><body>moved</body></html>");
    const std::size_t requestsBefore = server_.RequestCount();
    dialogs_.answers = {Answer::Yes};  // go on past the refresh
    ASSERT_EQ(DownloadUrl(server_.Url("/a/b/stub.html")), 0);
    const std::size_t stubRequests = server_.RequestCount() - requestsBefore;
    const RefreshTargetResult followed = DownloadRefreshTarget(engine_);
    EXPECT_EQ(followed.outcome, c.outcome) << followed.reason;

    const std::optional<MetaRefresh> saved = FindMetaRefresh(Saved("a/b/stub.html"));
    ASSERT_TRUE(saved) << Saved("a/b/stub.html");
    EXPECT_EQ(saved->url, withUrl(c.address));
    if (c.targetFile) {
      EXPECT_EQ(followed.file, folder_ + c.targetFile);
      EXPECT_NE(Saved(c.targetFile).find("<p>here</p>"), std::string::npos);
    } else if (c.usersFile) {
      EXPECT_EQ(Saved(c.usersFile), "my notes");
    } else if (c.outcome == RefreshOutcome::ItsOwnPage) {
      EXPECT_EQ(server_.RequestCount() - requestsBefore, stubRequests) << "nothing more fetched";
    }
    std::string missing;
    for (const auto& finding : CheckSavedPage(folder_ + "a/b/stub.html").findings)
      missing += finding.reference + "\n";
    EXPECT_EQ(missing, withUrl(c.missing));
    // The tab shows the page's own run again.
    EXPECT_EQ(engine_.tab.BtnEditWBLocalFilename, folder_ + "a/b/stub.html");
    EXPECT_EQ(engine_.lastRunResult, 0);
  }
}

}  // namespace
}  // namespace pellucor
