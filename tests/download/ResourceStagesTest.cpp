// Whole runs with the resource stages against small fixture sites on the loopback server.
#include "download/PageResourceStages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SiteRun.h"

namespace pellucor {
namespace {

namespace fs = std::filesystem;
using testing::kGif;
using testing::ReadBytes;
using testing::Sjis;

// Builds the run with default HttpClientOptions; server_, engine_, pump_, dialogs_, launcher_,
// result_ and folder_ used below come from SiteRun.
class ResourceRun : public testing::SiteRun {
 protected:
  ResourceRun() : SiteRunWith(HttpClientOptions{}, "site/") {}

  // Resolves the path on the loopback server and returns the run's result: 0 for a finished run
  // and -1 for a stopped one, as the tests below expect.
  int Download(const std::string& path) { return DownloadUrl(server_.Url(path)); }
};

// The stop button pressed while the images come in: the rest of them is not fetched, no report
// is written, and the run ends as stopped with the page saved so far told as partial.
TEST_F(ResourceRun, StopSkipsEveryStageAfterIt) {
  // Forty images keep the run in the image stage long enough for the stop to land with most of
  // them unfetched.
  std::string page = "<html><head></head><body>";
  for (int i = 0; i < 40; ++i)
    page += "<img src=\"img/" + std::to_string(i) + ".gif\">";
  server_.Serve("/index.html", page + "</body></html>");
  server_.Generate(
      "/img/", [](const std::string&) { return kGif; }, "image/gif");
  // Reports are switched on, so an empty image report field below shows that the stop skipped
  // them, not the setting.
  engine_.tab.CheckBoxDLDontMakeCSSlist = false;
  // Sequential fetching moves the count label one image at a time, so the check for "3  /" sees
  // the third row.
  engine_.fetchSettings.mode = FetchMode::Sequential;
  // The user presses stop once the third image's row is reached.
  pump_.onPump = [this] {
    // Testing that the stop button is enabled keeps later pumps from pressing stop a second time.
    if (engine_.tab.LabelDownloadedFileCount.find("3  /") != std::string::npos &&
        engine_.tab.btnDownloadStopEnabled)
      engine_.btnDownloadStopClick();
  };
  EXPECT_EQ(Download("/index.html"), -1);
  EXPECT_TRUE(engine_.lastRunStopped);
  std::size_t images = 0;
  for (const std::string& path : server_.RequestedPaths())
    images += path.starts_with("/img/") ? 1 : 0;
  // At most three image requests reached the server, the ones begun before the stop.
  EXPECT_LE(images, 3u);
  const std::string pagePath = folder_ + "index.html";
  EXPECT_EQ(engine_.tab.LabelDownloadedFile,
            Sjis("【 ダウンロード中止 】 途中までのページ： ") + pagePath);
  // The first row of the style-and-script pane carries the stopped-run notice with the partial
  // page's path.
  ASSERT_FALSE(engine_.tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.empty());
  EXPECT_EQ(
      engine_.tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS[0],
      Sjis("●【 中止 】ダウンロードは途中で中止されました。ページは途中までです： ") + pagePath);
  EXPECT_TRUE(Exists("index.html"));
  EXPECT_TRUE(engine_.tab.BtnEditLocalFileImageList.empty()) << "no report after a stop";
  EXPECT_EQ(engine_.run.LocalPageFile, pagePath);

  // The next run starts afresh.
  pump_.onPump = nullptr;
  // The second run keeps the folder from the first instead of emptying it, and must finish with 0
  // and the stopped flag cleared.
  engine_.tab.CheckBoxDontEmptyFolder = true;
  EXPECT_EQ(Download("/index.html"), 0);
  EXPECT_FALSE(engine_.lastRunStopped);
}

// The page links a sheet that imports b.css, which imports c.css, and the sheets point at images
// both relatively and root-relatively, so every stage meets nested references.
TEST_F(ResourceRun, StyleSheetsScriptsAndImagesAreSavedAndMarked) {
  server_.Serve("/index.html",
                "<html><head><link rel=\"stylesheet\" href=\"css/a.css\">"
                "<script src=\"js/s.js\"></script></head>"
                "<body><img src=\"img/i.gif\"><img src=\"/img/root.gif\"></body></html>");
  server_.Serve("/css/a.css",
                "@import \"b.css\";\nbody { background: url(../img/bg.gif); }\n"
                "h1 { background: url(/img/rootbg.gif); }\n",
                "text/css");
  server_.Serve("/css/b.css", "@import url(\"c.css\");\np { color: red; }\n", "text/css");
  server_.Serve("/css/c.css", "em { color: blue; }\n", "text/css");
  server_.Serve("/js/s.js", "var s = 1; /* comment */\n", "application/javascript");
  for (const char* image : {"/img/i.gif", "/img/root.gif", "/img/bg.gif", "/img/rootbg.gif"})
    server_.Serve(image, kGif, "image/gif");

  ASSERT_EQ(Download("/index.html"), 0);
  // Besides each fetched file, the saved sheet a.css and the script s.js must each have a ZYOrg_
  // copy in their folder.
  for (const char* file :
       {"index.html", "css/a.css", "css/ZYOrg_a.css", "css/b.css", "css/c.css", "js/s.js",
        "js/ZYOrg_s.js", "img/i.gif", "img/root.gif", "img/bg.gif", "img/rootbg.gif"})
    EXPECT_TRUE(Exists(file)) << file;
  const DownloadTab& tab = engine_.tab;
  // A sheet and an image fetched fresh are marked "◎" in their panes.
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS, Mark("◎", "css/a.css")));
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab03PageImageDownloaedImage, Mark("◎", "img/i.gif")));
  // The root-relative image of the style sheet now leads up from the sheet's folder.
  EXPECT_NE(ReadBytes(folder_ + "css/a.css").find("url(../img/rootbg.gif)"), std::string::npos);
  // A script is saved with its comments.
  EXPECT_NE(ReadBytes(folder_ + "js/s.js").find("/* comment */"), std::string::npos);
  // The reports list them.
  EXPECT_FALSE(tab.BtnEditLocalFileCSSJSList.empty());
  EXPECT_FALSE(tab.BtnEditLocalFileImageList.empty());
}

TEST_F(ResourceRun, ErrorAnswersAreMarkedAndNotSaved) {
  server_.Serve("/index.html",
                "<html><head>"
                "<link rel=\"stylesheet\" href=\"css/gone.css\">"
                "<link rel=\"stylesheet\" href=\"css/missing.css\">"
                "<link rel=\"stylesheet\" href=\"css/page.css\">"
                "<link rel=\"stylesheet\" href=\"css/picture.css\">"
                "</head><body><img src=\"img/soft404.gif\"></body></html>");
  server_.NotFound("/css/gone.css", "<html><body><h1>404 Not Found</h1></body></html>");
  server_.Serve("/css/missing.css", Sjis("<p>ページが見つかりません</p>"));
  server_.Serve("/css/page.css", "<html><body>a page</body></html>");
  server_.Serve("/css/picture.css", kGif, "image/gif");
  server_.Serve("/img/soft404.gif", "<html><body>moved</body></html>");

  ASSERT_EQ(Download("/index.html"), 0);
  const DownloadTab& tab = engine_.tab;
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS, Mark("■", "css/gone.css")));
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS, Mark("◆", "css/missing.css")));
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS, Mark("▼", "css/page.css")));
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab08UnkownImage, server_.Url("/css/picture.css")));
  // None of the wrong answers is written to disk.
  for (const char* file : {"css/gone.css", "css/missing.css", "css/page.css", "img/soft404.gif"})
    EXPECT_FALSE(Exists(file)) << file;
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab03PageImageDownloaedImage, Mark("●", "img/soft404.gif")));
  // Only the image that came back as HTML lands in the not-found pane.
  ASSERT_EQ(tab.ListBoxPGTab02LTab06DLImageNotFound.size(), 1u);
}

// The first run leaves a.css and i.gif on disk; the second must mark them "□" and "○" and not
// request the image again.
TEST_F(ResourceRun, ASecondRunKeepsWhatIsThere) {
  server_.Serve("/index.html",
                "<html><head><link rel=\"stylesheet\" href=\"a.css\"></head>"
                "<body><img src=\"i.gif\"></body></html>");
  server_.Serve("/a.css", "p { color: red; }", "text/css");
  server_.Serve("/i.gif", kGif, "image/gif");
  ASSERT_EQ(Download("/index.html"), 0);
  // Requests before this index belong to the first run, so the count below looks only at the
  // second.
  const std::size_t requests = server_.RequestCount();
  ASSERT_EQ(Download("/index.html"), 0);
  const DownloadTab& tab = engine_.tab;
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab03PageImageDownloaedImage, Mark("○", "i.gif")));
  EXPECT_TRUE(Holds(tab.ListBoxPGTab02LTab02PageFileDownloaedCSSJS, Mark("□", "a.css")));
  const std::vector<std::string> asked = server_.RequestedPaths();
  EXPECT_EQ(
      std::count(asked.begin() + static_cast<std::ptrdiff_t>(requests), asked.end(), "/i.gif"), 0)
      << "an image on disk is not fetched again";
}

// The image's root-relative path fails on the page's host, and the page's base href on /mirror/
// gives it a second, successful try.
TEST_F(ResourceRun, BaseHrefGivesFailedImagesASecondTry) {
  server_.Serve("/page/index.html", "<html><head><base href=\"" + server_.Url("/mirror/") +
                                        "\"></head>"
                                        "<body><img src=\"/only-on-mirror.gif\"></body></html>");
  server_.Serve("/mirror/only-on-mirror.gif", kGif, "image/gif");
  ASSERT_EQ(Download("/page/index.html"), 0);
  const DownloadTab& tab = engine_.tab;
  ASSERT_EQ(tab.ListBoxPGTab02LTab06DLImageNotFound.size(), 2u);
  EXPECT_EQ(tab.ListBoxPGTab02LTab03PageImageDownloaedImage.at(0), Mark("◎", "only-on-mirror.gif"));
  EXPECT_EQ(tab.ListBoxPGTab02LTab03PageImageDownloaedImage.at(1), Mark("●", "only-on-mirror.gif"));
  // The image is saved at the top of the save folder, following its root-relative path.
  EXPECT_TRUE(Exists("only-on-mirror.gif"));
}

// Five images, with stop pressed while the second is shown: the pane ends with two rows and the
// later files are never written.
TEST_F(ResourceRun, StopLeavesTheRestUntouched) {
  std::string body;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "/img/" + std::to_string(i) + ".gif";
    server_.Serve(name, kGif, "image/gif");
    body += "<img src=\"" + name.substr(1) + "\">";
  }
  server_.Serve("/index.html", "<html><head></head><body>" + body + "</body></html>");
  // The user presses stop while the second image is being shown.
  pump_.onPump = [this] {
    // The StopRequested check keeps later pumps from pressing stop a second time.
    if (engine_.tab.LabelDownloadedFileCount.find("2  /") != std::string::npos &&
        !engine_.StopRequested())
      engine_.btnDownloadStopClick();
  };
  // The stop makes the run return -1 even though some images were saved.
  ASSERT_EQ(Download("/index.html"), -1) << "a stopped run is not done";
  EXPECT_EQ(engine_.tab.ListBoxPGTab02LTab03PageImageDownloaedImage.size(), 2u);
  EXPECT_TRUE(Exists("img/0.gif"));
  EXPECT_FALSE(Exists("img/4.gif"));
}

TEST_F(ResourceRun, QueryStringAndProtocolRelativeImages) {
  // Cuts "http:" off the server URL to get a protocol-relative reference to the same host.
  const std::string host = server_.Url("").substr(std::string("http:").size());  // "//127.0.0.1:N"
  server_.Serve("/index.html",
                "<html><head></head><body><img src=\"pic.gif?v=2\">"
                "<img src=\"" +
                    host + "/img/far.gif\"></body></html>");
  server_.Serve("/pic.gif", kGif, "image/gif");
  server_.Serve("/img/far.gif", kGif, "image/gif");
  ASSERT_EQ(Download("/index.html"), 0);
  // The "?" of the query string becomes "@" in the saved file name, and the page's reference is
  // rewritten to match.
  EXPECT_TRUE(Exists("pic.gif@v=2"));
  EXPECT_TRUE(Exists("img/far.gif"));
  const std::string saved = ReadBytes(folder_ + "index.html");
  EXPECT_NE(saved.find("src=\"pic.gif@v=2\""), std::string::npos) << saved;
  // The page's own host written without its scheme is the page's own host.
  EXPECT_NE(saved.find("src=\"img/far.gif\""), std::string::npos) << saved;
}

// A frameset page saves only itself. Its frames are listed sorted by name, and the reference to
// main.php gets ".html" appended in the saved page.
TEST_F(ResourceRun, FramesetPageIsSavedAndItsFramesListed) {
  server_.Serve("/frames.html",
                "<html><head></head><frameset cols=\"1,*\"><frame SRC=\"menu.html\">"
                "<frame src=\"main.php\"><frame Src=\"mixed.html\"></frameset></html>");
  dialogs_.choices = {folder_ + "index.html"};
  // The frameset page is all its run saves: written, the run is done.
  EXPECT_EQ(Download("/frames.html"), 0);
  // Attribute names are read without regard to case, "Src" as well.
  EXPECT_EQ(engine_.tab.ListBoxWBInFrameFileList,
            (std::vector<std::string>{"main.php", "menu.html", "mixed.html"}));
  ASSERT_TRUE(Exists("frames.html"));
  const std::string saved = ReadBytes(folder_ + "frames.html");
  EXPECT_NE(saved.find("src=\"main.php.html\""), std::string::npos) << saved;
  // FramesetSaved records that this run saved the frameset page.
  EXPECT_TRUE(engine_.run.FramesetSaved);
}

// Inline frames are listed sorted by name, and "news" becomes "news.html" in the saved page.
TEST_F(ResourceRun, InlineFramesAreListedAndNamedByTheirLocalPages) {
  server_.Serve("/index.html",
                "<html><head></head><body><iframe src=\"news\" width=\"1\"></iframe>"
                "<iframe src='ads.html'></iframe><img src=\"i.gif\"></body></html>");
  server_.Serve("/i.gif", kGif, "image/gif");
  engine_.tab.CheckBoxDontEmptyFolder = false;
  engine_.tab.CheckBoxDLDontMakeCSSlist = false;
  ASSERT_EQ(Download("/index.html"), 0);
  EXPECT_EQ(engine_.tab.ListBoxWBInFrameFileList, (std::vector<std::string>{"ads.html", "news"}));
  EXPECT_NE(ReadBytes(folder_ + "index.html").find("<iframe src=\"news.html\""), std::string::npos);
  // After a page with inline frames, the run has turned both checkboxes on, though the page's own
  // reports are still written.
  EXPECT_TRUE(engine_.tab.CheckBoxDontEmptyFolder);
  EXPECT_TRUE(engine_.tab.CheckBoxDLDontMakeCSSlist);
  // The page's own run still writes its reports.
  EXPECT_FALSE(engine_.tab.BtnEditLocalFileImageList.empty());
}

// The radio group picks what a frame click does: 1 opens the frame's URL in the viewer, 2 sets the
// result's location, and 0 downloads the frame.
TEST_F(ResourceRun, FrameClickByAction) {
  server_.Serve("/index.html",
                "<html><head></head><body><iframe src=\"inner.html\"></iframe></body></html>");
  server_.Serve("/inner.html", "<html><head></head><body>inner</body></html>");
  ASSERT_EQ(Download("/index.html"), 0);
  engine_.tab.ComboBoxWBUrl = server_.Url("/index.html");

  engine_.tab.RadioGroupDLFrameDownload = 1;
  // The blanks around the clicked name are dropped, and the frame's URL comes out as /inner.html,
  // beside the page set in ComboBoxWBUrl.
  engine_.ListBoxWBInFrameFileListClick(" inner.html ");
  EXPECT_EQ(launcher_.opened, std::vector<std::string>{"viewer " + server_.Url("/inner.html")});
  engine_.tab.RadioGroupDLFrameDownload = 2;
  engine_.sbDLFrameGoClick();
  EXPECT_EQ(result_.location, server_.Url("/inner.html"));
  EXPECT_FALSE(Exists("inner.html")) << "opening or showing writes nothing";

  engine_.tab.RadioGroupDLFrameDownload = 0;
  engine_.sbDLFrameGoClick();
  EXPECT_EQ(engine_.lastRunResult, 0);
  EXPECT_TRUE(Exists("inner.html"));
  EXPECT_TRUE(Exists("index.html")) << "the folder is not emptied for a frame";
}

// After a run over a site with references of every kind the stages handle, every reference
// that the saved page and style sheets make to a local file leads to a file that exists.
TEST_F(ResourceRun, EveryRewrittenReferenceLeadsToAFile) {
  // The page sits under /shop/ and mixes absolute URLs, root-relative and relative paths in link,
  // script, body background and img, plus two levels of style sheets, so every rewriting rule is
  // hit.
  server_.Serve("/shop/index.html",
                "<html><head><link rel=\"stylesheet\" href=\"" + server_.Url("/css/site.css") +
                    "\"><link rel=\"stylesheet\" href=\"/css/print.css\">"
                    "<script type=\"text/javascript\" src=\"js/app.js\"></script></head>"
                    "<body background=\"/img/back.gif\"><img src=\"img/a.gif\">"
                    "<img src='/img/b.gif'><img src=\"" +
                    server_.Url("/img/c.gif") +
                    "\">"
                    "<a href=\"/\">top</a></body></html>");
  server_.Serve("/css/site.css",
                "@import url(\"parts/box.css\");\ndiv { background: url(\"../img/d.gif\"); }\n",
                "text/css");
  server_.Serve("/css/parts/box.css", "p { background: url(/img/e.gif); }\n", "text/css");
  server_.Serve("/css/print.css", "body { color: black; }\n", "text/css");
  server_.Serve("/shop/js/app.js", "var app;\n", "application/javascript");
  for (const char* image :
       {"/img/back.gif", "/shop/img/a.gif", "/img/b.gif", "/img/c.gif", "/img/d.gif", "/img/e.gif"})
    server_.Serve(image, kGif, "image/gif");
  ASSERT_EQ(Download("/shop/index.html"), 0);

  // Captures quoted src, href and background values and url(...) arguments that hold no "#", "?"
  // or ":", so absolute URLs and references with a query or fragment are not checked.
  const std::regex reference(
      R"re((?:src|href|background)=["']([^"'#?:]+)["']|url\(["']?([^"')?:]+)["']?\))re");
  int checked = 0;
  for (const char* saved : {"shop/index.html", "css/site.css", "css/parts/box.css"}) {
    SCOPED_TRACE(saved);
    const std::string text = ReadBytes(folder_ + saved);
    ASSERT_FALSE(text.empty());
    // References are resolved from the folder of the saved file that holds them, the way a browser
    // reads the saved copy.
    const fs::path from = fs::path(folder_ + saved).parent_path();
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
      const std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      // Links to pages are no resources of this page; the site's top page was not fetched.
      if (target.empty() || target.ends_with(".html")) continue;
      EXPECT_TRUE(fs::exists((from / target).lexically_normal())) << target;
      ++checked;
    }
  }
  // The lower bound makes sure the pattern did match the rewritten references, rather than the
  // loop passing on finding none.
  EXPECT_GE(checked, 10);
}

// JoinReferenceRow puts the reference, URL and local path into one row, and SplitReferenceRow
// gives back the three fields unchanged.
TEST(ReferenceRow, JoinAndSplitRoundTrip) {
  const ReferenceRow row =
      SplitReferenceRow(JoinReferenceRow("css/a.css", "http://h/css/a.css", "/save/css/a.css"));
  EXPECT_EQ(row.reference, "css/a.css");
  EXPECT_EQ(row.url, "http://h/css/a.css");
  EXPECT_EQ(row.localPath, "/save/css/a.css");
  // A row without the joined row's separators comes back whole as the local path.
  EXPECT_EQ(SplitReferenceRow("no tabs").localPath, "no tabs");
}

}  // namespace
}  // namespace pellucor
