// Whole runs of the download engine against the loopback server, with fake ports.
#include "download/DownloadEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "SiteRun.h"
#include "download/ResourceStages.h"
#include "support/Golden.h"
#include "text/TextTrim.h"

namespace pellucor {
namespace {

namespace fs = std::filesystem;
using testing::Iconv;
using testing::ReadBytes;
using testing::Sjis;
using testing::WriteBytes;

std::string Page(std::string_view charset, std::string_view head, std::string_view body) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
         std::string(charset) + "\">\n" + std::string(head) + "</head>\n<body>\n" +
         std::string(body) + "\n</body>\n</html>\n";
}

// The engine's own steps: the page is saved and rewritten alone, its resources left to the
// stages' tests.
class DownloadRun : public testing::SiteRunWith<NoResourceStages> {
 protected:
  DownloadRun() : SiteRunWith(Options(), "site/") {
    // The tab's own base tag mode, which asks: the question is under test here.
    engine_.tab.RadioGroupRemoveBaseHref = DownloadTab{}.RadioGroupRemoveBaseHref;
  }

  static HttpClientOptions Options() {
    HttpClientOptions options;
    options.limits.stallTimeout = std::chrono::milliseconds(500);
    return options;
  }
};

TEST_F(DownloadRun, PagesInEveryEncodingAreSavedAsShiftJis) {
  struct Case {
    const char* name;
    const char* charset;
    const char* iconvName;
  } cases[] = {
      {"Shift_JIS", "Shift_JIS", "CP932"},
      {"EUC-JP", "EUC-JP", "EUC-JP"},
      {"UTF-8", "UTF-8", "UTF-8"},
      {"ISO-2022-JP", "ISO-2022-JP", "ISO-2022-JP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fetched = *Iconv(
        "UTF-8", c.iconvName, Page(c.charset, "<title>見本</title>\n", "<p>日本語の本文</p>"));
    const std::string path = std::string("/") + c.name + "/page.html";
    server_.Serve(path, fetched);
    ASSERT_EQ(DownloadUrl(server_.Url(path)), 0);
    const std::string saved = Saved(std::string(c.name) + "/page.html");
    EXPECT_NE(saved.find("charset=Shift_JIS"), std::string::npos) << saved;
    EXPECT_NE(saved.find(Sjis("<p>日本語の本文</p>")), std::string::npos) << saved;
    // The copy as read: the bytes from the server, only its line ends made CR LF by the read.
    EXPECT_EQ(Saved(std::string(c.name) + "/ZZOrg_page.html"), UnifyLineEnds(fetched));
    EXPECT_EQ(engine_.tab.LabelDownloadedFile, Sjis("【 ダウンロード完了 】"));
  }
}

// The server's error page is saved as it came, and the label tells the status and the address
// instead of a finished download.
TEST_F(DownloadRun, APageThatAnswersAnErrorStatusIsSavedAndTheLabelSaysSo) {
  server_.NotFound("/gone.html", Page("Shift_JIS", "", "<p>not here</p>"));
  ASSERT_EQ(DownloadUrl(server_.Url("/gone.html")), 0);
  EXPECT_NE(Saved("gone.html").find("<p>not here</p>"), std::string::npos);
  EXPECT_EQ(engine_.tab.LabelDownloadedFile,
            Sjis("●【 ページはエラーを返しました 】 HTTP 404  ") + server_.Url("/gone.html"));
}

TEST_F(DownloadRun, SavedPageCommentStandsOnTheLineBeforeHead) {
  server_.Serve("/p.html",
                "<!DOCTYPE html>\n<HTML>\n<HEAD><TITLE>t</TITLE></HEAD><BODY>x</BODY></HTML>");
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  const std::string saved = Saved("p.html");
  const std::string comment =
      "<!-- saved from \"" + server_.Url("/p.html") + "\" by ZOLK-HARVEXA -->\r\n<head>";
  EXPECT_NE(saved.find(comment), std::string::npos) << saved;
  EXPECT_EQ(saved.find("ZOLK-HARVEXA"), saved.rfind("ZOLK-HARVEXA"));
}

TEST_F(DownloadRun, SameHostAndRootRelativeReferencesBecomeRelative) {
  server_.Serve(
      "/d/p.html",
      Page("Shift_JIS", "<link rel=\"stylesheet\" href=\"" + server_.Url("/css/a.css") + "\">\n",
           "<img src=\"/img/x.gif\"><a href=\"/\">top</a>"));
  ASSERT_EQ(DownloadUrl(server_.Url("/d/p.html")), 0);
  const std::string saved = Saved("d/p.html");
  EXPECT_NE(saved.find("href=\"../css/a.css\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("src=\"../img/x.gif\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("href=\"../index.html\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("127.0.0.1"), saved.rfind("127.0.0.1"))
      << "only the saved-page comment names the host";
}

TEST_F(DownloadRun, BaseTagByMode) {
  const std::string page =
      Page("Shift_JIS", "<base href=\"http://example.com/a/b/\">\n", "<p>x</p>");
  server_.Serve("/base.html", page);
  struct Case {
    int mode;
    std::string expected;
  } cases[] = {
      {1, "<base href=\"file://" + folder_ + "a/b/index.html\">"},
      // The commented tag keeps the address as written: no file of it was saved.
      {2, Sjis("<!-- ●● <base href=\"http://example.com/a/b/\"> ●●-->")},
      {3, Sjis("<!-- ●● <base href=\"http://example.com/a/b/\"> ●●-->")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    engine_.tab.RadioGroupRemoveBaseHref = c.mode;
    ASSERT_EQ(DownloadUrl(server_.Url("/base.html")), 0);
    const std::string saved = Saved("base.html");
    EXPECT_NE(saved.find(c.expected), std::string::npos) << saved << "\nwanted: " << c.expected;
  }
}

TEST_F(DownloadRun, BaseTagQuestionAnsweredNoEndsTheRun) {
  server_.Serve("/base.html", Page("Shift_JIS", "<base href=\"http://example.com/\">\n", "x"));
  dialogs_.answers = {Answer::No};
  EXPECT_EQ(DownloadUrl(server_.Url("/base.html")), -1);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].kind, "yes-no");
  EXPECT_FALSE(Exists("base.html"));
}

TEST_F(DownloadRun, DummyTopFolderAndChosenName) {
  server_.Serve("/index.html", Page("Shift_JIS", "", "<a href=\"/\">top</a>"));
  engine_.tab.CheckBoxTopDirectoryForUnkwon = true;
  engine_.tab.EditDLTopDummyDirectory = "main/top";
  ASSERT_EQ(DownloadUrl(server_.Url("/index.html")), 0);
  EXPECT_TRUE(Exists("main/top/index.html"));
  EXPECT_NE(Saved("main/top/index.html").find("href=\"../../index.html\""), std::string::npos);

  engine_.tab.CheckBoxTopDirectoryForUnkwon = false;
  engine_.tab.CheckBoxDontEmptyFolder = false;
  engine_.tab.CheckBoxDLsaveThisname = true;
  engine_.tab.EditDLSaveFilename = "chosen";
  ASSERT_EQ(DownloadUrl(server_.Url("/index.html")), 0);
  EXPECT_TRUE(Exists("chosen.html"));
  EXPECT_TRUE(Exists("ZXOrg_chosen.html"));
  EXPECT_FALSE(Exists("main/top/index.html")) << "the folder was emptied first";
  EXPECT_FALSE(engine_.tab.CheckBoxDLsaveThisname) << "unchecked at the end of the run";
}

TEST_F(DownloadRun, RedirectQuestion) {
  server_.Serve("/old.html", "<html><head><meta http-equiv=\"refresh\" content=\"0;url=" +
                                 server_.Url("/new.html") + "\"></head><body>moved</body></html>");
  dialogs_.answers = {Answer::No};
  EXPECT_EQ(DownloadUrl(server_.Url("/old.html")), -1);
  EXPECT_EQ(dialogs_.shown.at(0).kind, "information");
  EXPECT_EQ(dialogs_.shown.at(0).text,
            Sjis("【 http-equiv=\"refresh\" 】で、リダイレクトされています"));
  EXPECT_EQ(engine_.tab.ComboBoxWBUrl, server_.Url("/new.html"));
  EXPECT_FALSE(Exists("old.html"));

  dialogs_.answers = {Answer::Yes};
  EXPECT_EQ(DownloadUrl(server_.Url("/old.html")), 0);
  EXPECT_TRUE(Exists("old.html")) << "yes goes on with the URL the run started with";
}

// A refresh the head's check cannot see (the head has attributes) asks as well; gone on past,
// the run keeps the address the refresh leads to, as written and resolved against the page, for
// the page to be saved after it.
TEST_F(DownloadRun, ARefreshAfterAHeadWithAttributesAsksAndIsKept) {
  server_.Serve(
      "/d/old.html",
      "<html><head lang=\"en\"><meta http-equiv=\"refresh\" content=\"0;URL='New.html#x'\">"
      "</head><body>moved</body></html>");
  dialogs_.answers = {Answer::No};
  EXPECT_EQ(DownloadUrl(server_.Url("/d/old.html")), -1);
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.at(0).kind, "information");
  EXPECT_EQ(engine_.run.RefreshTarget, "");

  dialogs_.answers = {Answer::Yes};
  EXPECT_EQ(DownloadUrl(server_.Url("/d/old.html")), 0);
  EXPECT_EQ(engine_.run.RefreshTarget, server_.Url("/d/New.html"));
}

TEST_F(DownloadRun, FramesetBranchAsksForTheFileAndEndsTheRun) {
  server_.Serve(
      "/frames.html",
      "<html><head></head><frameset cols=\"1,*\"><frame src=\"a.html\"></frameset></html>");
  dialogs_.choices = {folder_ + "frames/index.html"};
  EXPECT_EQ(DownloadUrl(server_.Url("/frames.html")), -1);
  EXPECT_TRUE(engine_.run.FramesetSaved);
  EXPECT_EQ(engine_.tab.BtnEditWBPageSaveFolder, folder_ + "frames/");
  EXPECT_EQ(dialogs_.shown.at(0).kind, "information");
  EXPECT_EQ(dialogs_.shown.at(1).kind, "save");
  EXPECT_EQ(engine_.tab.RightTabShown, "PGTab02RTab04PDownload");
  EXPECT_NE(engine_.tab.LabelDownloadedFile, Sjis("【 ダウンロード完了 】"));
}

TEST_F(DownloadRun, RequestChecks) {
  // A fragment is cut, also in the box; a URL without a file part asks, and No adds
  // "/index.html".
  server_.Serve("/dir/index.html", Page("Shift_JIS", "", "x"));
  dialogs_.answers = {Answer::No};
  EXPECT_EQ(DownloadUrl(server_.Url("/dir#part")), 0);
  EXPECT_EQ(engine_.tab.ComboBoxWBUrl, server_.Url("/dir/index.html"));
  EXPECT_TRUE(Exists("dir/index.html"));

  dialogs_.answers = {Answer::Cancel};
  engine_.lastRunResult = 99;
  engine_.tab.ComboBoxWBUrl = server_.Url("/dir");
  engine_.btnDownloadAllClick();
  EXPECT_EQ(engine_.lastRunResult, 99) << "cancel starts no run";

  // The inner-HTML option before any navigation.
  DownloadEngine fresh(Host(), stages_);
  fresh.tab.CheckBoxDLDownloadinnerHTML = true;
  fresh.tab.ComboBoxWBUrl = server_.Url("/dir/index.html");
  fresh.btnDownloadAllClick();
  EXPECT_EQ(dialogs_.shown.back().text,
            Sjis("まだナビゲートされていません\r\n\r\n１度ナビゲートしてください"));
}

TEST_F(DownloadRun, AMissingSaveFolderIsCreatedWithItsParents) {
  server_.Serve("/p.html", Page("Shift_JIS", "", "x"));
  engine_.tab.BtnEditWBPageSaveFolder = folder_ + "missing/and/deeper/";
  EXPECT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  EXPECT_TRUE(Exists("missing/and/deeper/p.html"));

  // A folder that cannot be made (a file stands where a parent belongs) ends the run, saying
  // which and why.
  WriteBytes(folder_ + "file", "a file");
  engine_.tab.BtnEditWBPageSaveFolder = folder_ + "file/below/";
  EXPECT_EQ(DownloadUrl(server_.Url("/p.html")), -1);
  EXPECT_TRUE(dialogs_.shown.back().text.starts_with(Sjis("【 フォルダー 】を作成できません： ") +
                                                     folder_ + "file/below/"))
      << dialogs_.shown.back().text;
}

// Emptying the save folder deletes nothing: what it holds goes to the trash, and files that no
// download saved there go only once the user agreed, told how many there are.
TEST_F(DownloadRun, EmptyingMovesTheFolderToTheTrashAskingForTheUsersFiles) {
  server_.Serve("/p.html", Page("Shift_JIS", "", "x"));
  WriteBytes(folder_ + "letter.txt", "mine");
  WriteBytes(folder_ + "notes/old.txt", "mine too");
  const auto run = [this] {
    engine_.tab.CheckBoxDontEmptyFolder = false;
    dialogs_.shown.clear();
    return DownloadUrl(server_.Url("/p.html"));
  };

  dialogs_.answers = {Answer::No};
  EXPECT_EQ(run(), -1);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].kind, "yes-no");
  EXPECT_NE(dialogs_.shown[0].text.find(Sjis("【 2 】個のﾌｧｲﾙを【 ごみ箱 】に移します")),
            std::string::npos)
      << dialogs_.shown[0].text;
  EXPECT_EQ(Saved("letter.txt"), "mine");
  EXPECT_TRUE(trash_.moved.empty());
  EXPECT_FALSE(Exists("p.html"));

  dialogs_.answers = {Answer::Yes};
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(trash_.moved.size(), 2u);
  EXPECT_FALSE(Exists("letter.txt"));
  const std::size_t letter = trash_.moved[0].ends_with("letter.txt") ? 0 : 1;
  EXPECT_EQ(ReadBytes(temp_.path() + "/trash/" + std::to_string(letter) + "-letter.txt"), "mine");
  EXPECT_TRUE(Exists("p.html"));

  // What a download left there goes to the trash without a question.
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(trash_.moved.size(), 4u);  // the page and its raw copy
  EXPECT_TRUE(Exists("p.html"));

  // Agreed beforehand (the command line's --empty-folder), no question either.
  WriteBytes(folder_ + "another.txt", "mine");
  engine_.trashQuestion = TrashQuestion::Agreed;
  std::filesystem::remove(folder_ + "p.html");
  std::filesystem::remove(folder_ + "ZZOrg_p.html");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_FALSE(Exists("another.txt"));

  // A trash that refuses: nothing is deleted, and the run ends saying why.
  trash_.SetFolder({});
  WriteBytes(folder_ + "kept.txt", "mine");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(Saved("kept.txt"), "mine");
  EXPECT_TRUE(dialogs_.shown.back().text.starts_with(Sjis("【 フォルダー 】を空にできません： ")));
}

// The two options a run ticks for the next run into the same folder are told, not ticked
// silently.
TEST_F(DownloadRun, TheOptionsTheRunTicksAreTold) {
  server_.Serve("/p.html", Page("Shift_JIS", "", "x"));
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  EXPECT_TRUE(engine_.tab.CheckBoxDontEmptyFolder);
  EXPECT_TRUE(engine_.tab.CheckBoxDLDontMakeCSSlist);
  EXPECT_EQ(
      engine_.tab.LabelDownloadedFileCount,
      Sjis("次のﾀﾞｳﾝﾛｰﾄﾞのため「「保存ﾌｫﾙﾀﾞ」を【 空 】にしない」と「CSS/JS統合ﾘｽﾄを作成しない」"
           "をﾁｪｯｸしました"));
  // Already ticked: nothing to tell.
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  EXPECT_EQ(engine_.tab.LabelDownloadedFileCount, "");
}

TEST_F(DownloadRun, SecondRunKeepsTheFolder) {
  server_.Serve("/p.html", Page("Shift_JIS", "", "x"));
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  WriteBytes(folder_ + "mine.txt", "keep");
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  EXPECT_EQ(Saved("mine.txt"), "keep");
  EXPECT_TRUE(engine_.tab.CheckBoxDLDontMakeCSSlist);
}

// The run saves the document the browser shows when that is the page asked for, loaded: a
// second load would only make it wait for the whole page again. Another page, or one still
// loading, is loaded first.
TEST_F(DownloadRun, ThePageShownIsNotLoadedAgain) {
  server_.Serve("/p.html", Page("Shift_JIS", "", "x"));
  server_.Serve("/q.html", Page("Shift_JIS", "", "y"));
  browser_.location = server_.Url("/p.html");
  ASSERT_EQ(DownloadUrl(server_.Url("/p.html")), 0);
  EXPECT_TRUE(browser_.navigations.empty());

  ASSERT_EQ(DownloadUrl(server_.Url("/q.html")), 0);
  EXPECT_EQ(browser_.navigations, std::vector<std::string>{server_.Url("/q.html")});

  browser_.busy = true;  // the page shown is still loading
  ASSERT_EQ(DownloadUrl(server_.Url("/q.html")), 0);
  EXPECT_EQ(browser_.navigations.size(), 2u);
}

TEST_F(DownloadRun, HandOverFromTheNetSearch) {
  server_.Serve("/found.html", Page("Shift_JIS", "", "<p>found</p>"));
  engine_.tab.CheckBoxDontEmptyFolder = true;
  engine_.tab.CheckBoxDLCSSOnly = true;
  engine_.tab.LabelDownloadedFile = "old";
  engine_.tab.ListBoxPGTab02LTab03PageImage = {"old row"};
  engine_.TakeOverUrl(server_.Url("/found.html"));
  EXPECT_EQ(engine_.tab.ComboBoxWBUrl, server_.Url("/found.html"));
  EXPECT_EQ(engine_.tab.HomeUrl, server_.Url("/found.html"));
  EXPECT_EQ(engine_.tab.BtnEditWBPageSaveFolder, "");
  EXPECT_FALSE(engine_.tab.CheckBoxDontEmptyFolder);
  EXPECT_FALSE(engine_.tab.CheckBoxDLCSSOnly);
  EXPECT_TRUE(engine_.tab.ListBoxPGTab02LTab03PageImage.empty());
  EXPECT_EQ(browser_.navigations, std::vector<std::string>{server_.Url("/found.html")});
  EXPECT_NE(engine_.tab.RichEditExPGTab02RTab02HTMLSrc.find("<p>found</p>"), std::string::npos);
}

// One full run compared with a checked-in saved page (the server's port written as PORT).
TEST_F(DownloadRun, GoldenSavedPage) {
  const fs::path fixtures = fs::path(PELLUCOR_FIXTURES) / "download";
  server_.Serve("/shop/list.php", ReadBytes((fixtures / "shop-list.php").string()));
  ASSERT_EQ(DownloadUrl(server_.Url("/shop/list.php")), 0);
  const std::string saved =
      std::regex_replace(Saved("shop/list.php.html"), std::regex("127\\.0\\.0\\.1:[0-9]+"), "PORT");
  testing::ExpectMatchesGolden(saved, fixtures / "shop-list.expected.html");
}

}  // namespace
}  // namespace pellucor
