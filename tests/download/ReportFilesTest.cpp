/*
 * Tests the report stage of a page download. RemoveDownloadMark strips status marks from pane
 * rows, and DownloadReportLine turns one row into a padded report line. ReportFilePathsFor names
 * the three report files, and DLPostProcess writes them from a PostProcessInput whose two panes
 * hold marked paths. The fixture builds a save folder on disk. Each post-process test runs
 * DLPostProcess once or twice, then compares the report bytes, the result fields, and what reached
 * the progress and clipboard callbacks. Expected texts are built with Sjis, so every comparison is
 * on encoded bytes with CRLF line ends.
 */
#include "download/ReportFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Iconv.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

using testing::ReadBytes;
using testing::Sjis;
using testing::TempFolder;
using testing::WriteBytes;
using List = std::vector<std::string>;

// Each mark is placed at the start, in the middle and at the end of one row, so removal must find
// a mark wherever it stands, not only as the leading status mark.
TEST(RemoveDownloadMark, EveryMarkGoesAnywhere) {
  for (const char* mark : {"●", "■", "▼", "▲", "★", "◆", "〓", "◎", "○", "△", "▽", "□", "◇"}) {
    SCOPED_TRACE(mark);
    // The blank before ".css" is not a mark and survives, which is why the expected text keeps "a
    // .css".
    EXPECT_EQ(RemoveDownloadMark(Sjis(mark) + "/s/a " + Sjis(mark) + ".css" + Sjis(mark)),
              "/s/a .css");
  }
}

TEST(RemoveDownloadMark, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"blanks and other characters stay", Sjis("◎ /s/表示　x.css"), Sjis(" /s/表示　x.css")},
      {"several marks in a row", Sjis("●■▼/s/x.gif"), "/s/x.gif"},
      // "＝" is 81 81 and the next character starts with 9C: the bytes 81 9C of "●" straddle
      // the two characters and are no mark.
      {"a mark's bytes across two characters", "\x81\x81\x9C\x40", "\x81\x81\x9C\x40"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RemoveDownloadMark(c.in), c.out);
  }
  // Confirms that the straddle case's four bytes form valid CP932 text, so that case tests two
  // real characters and not a malformed string.
  ASSERT_TRUE(testing::Iconv("CP932", "UTF-8", "\x81\x81\x9C\x40").has_value());
}

// Padding counts bytes up to the given width. For the style-and-script width, "a.css" (5 bytes)
// gets 34 blanks to reach 39; for the image width, "x.gif" gets 74 to reach 79; "ソ.css" is 6 bytes
// and gets 33. The mark column turns "○" and "□" into "◎" and keeps "●". The save folder "/s/" is
// cut off and one "/" is put in front, so "/t/c.css", which lies outside it, becomes "//t/c.css".
TEST(DownloadReportLine, Cases) {
  struct Case {
    const char* name;
    std::string line;
    int width;
    std::string out;
  } cases[] = {
      {"a fetched style sheet", Sjis("◎") + "/s/css/a.css", kStyleScriptReportWidth,
       "a.css" + std::string(34, ' ') + "\t\t" + Sjis("◎  ") + "/css/a.css"},
      {"a failed image", Sjis("●") + "/s/img/x.gif", kImageReportWidth,
       "x.gif" + std::string(74, ' ') + "\t\t" + Sjis("●  ") + "/img/x.gif"},
      {"an image already on disk is reported as done", Sjis("○") + "/s/img/y.gif",
       kImageReportWidth, "y.gif" + std::string(74, ' ') + "\t\t" + Sjis("◎  ") + "/img/y.gif"},
      {"a sheet left as it was is reported as done", Sjis("□") + "/s/b.css",
       kStyleScriptReportWidth, "b.css" + std::string(34, ' ') + "\t\t" + Sjis("◎  ") + "/b.css"},
      {"a name longer than the width gets three blanks",
       Sjis("◎") + "/s/" + std::string(41, 'n') + ".js", kStyleScriptReportWidth,
       std::string(41, 'n') + ".js   \t\t" + Sjis("◎  ") + "/" + std::string(41, 'n') + ".js"},
      {"a path outside the save folder is kept whole", Sjis("◎") + "/t/c.css",
       kStyleScriptReportWidth,
       "c.css" + std::string(34, ' ') + "\t\t" + Sjis("◎  ") + "//t/c.css"},
      {"a Japanese name keeps its second bytes", Sjis("◎/s/表/ソ.css"), kStyleScriptReportWidth,
       Sjis("ソ.css") + std::string(33, ' ') + "\t\t" + Sjis("◎  /表/ソ.css")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses "/s/" as the save folder, so only rows under it lose that prefix.
    EXPECT_EQ(DownloadReportLine(c.line, "/s/", c.width), c.out);
  }
}

// The report names sit in the page's folder, start with "ZU_" and drop only the last extension:
// "list.php@x=1.html" keeps ".php@x=1", and "index", which has none, is used as it is.
TEST(ReportFilePathsFor, NamesBesideTheSavedPage) {
  const ReportFilePaths paths = ReportFilePathsFor("/s/d/list.php@x=1.html");
  EXPECT_EQ(paths.styleScriptList, "/s/d/ZU_list.php@x=1" + Sjis("_CSS_JS_一覧.txt"));
  EXPECT_EQ(paths.mergedStyleScript, "/s/d/ZU_list.php@x=1" + Sjis("_CSS_JS_統合.txt"));
  EXPECT_EQ(paths.imageList, "/s/d/ZU_list.php@x=1" + Sjis("_Image_一覧.txt"));
  EXPECT_EQ(ReportFilePathsFor("/s/index").imageList, "/s/ZU_index" + Sjis("_Image_一覧.txt"));
}

// A save folder with a page, style sheets, scripts and the panes a run left.
class PostProcessTest : public ::testing::Test {
 protected:
  // Besides the ordinary files, html.css holds an HTML answer and data/c.xml holds a file that is
  // neither a sheet nor a script, for the tests on what gets merged.
  void SetUp() override {
    WriteBytes(temp_ / "index.html", "<html></html>");
    WriteBytes(temp_ / "css/a.css", "p{color:red}\r\n");
    WriteBytes(temp_ / "js/b.js", "var b=1;\r\n");
    WriteBytes(temp_ / "css/html.css", "<html><BODY>404</BODY></html>\r\n");
    WriteBytes(temp_ / "data/c.xml", "<x/>\r\n");
  }

  [[nodiscard]] PostProcessInput Input() const {
    PostProcessInput input;
    input.BtnEditWBLocalFilename = folder_ + "index.html";
    input.BtnEditWBPageSaveFolder = folder_;
    // The pane lists a.css twice in a row (the second time as already on disk), an HTML answer
    // marked "▼" and a missing file marked "■". That makes five rows in all, the total that the
    // progress counts below divide by.
    input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS = {
        Sjis("◎") + folder_ + "css/a.css", Sjis("○") + folder_ + "css/a.css",
        Sjis("◎") + folder_ + "js/b.js", Sjis("▼") + folder_ + "css/html.css",
        Sjis("■") + folder_ + "css/missing.css"};
    // The image pane is out of name order and lists x.gif twice, so the image report's sorting and
    // its single line per file can be checked.
    input.ListBoxPGTab02LTab03PageImageDownloaedImage = {
        Sjis("◎") + folder_ + "img/x.gif", Sjis("●") + folder_ + "img/bad.gif",
        Sjis("○") + folder_ + "img/old.gif", Sjis("◎") + folder_ + "img/x.gif"};
    return input;
  }

  // The save folder in brackets, which opens the style-and-script list and closes the image list.
  [[nodiscard]] std::string Header() const { return Sjis("　　　　【 ") + folder_ + Sjis(" 】"); }

  // One block of the merged report: an opening line naming the file, three CRLFs, the file's
  // bytes, two CRLFs and a closing line.
  [[nodiscard]] std::string Merged(const std::string& path, const std::string& lines) const {
    return Sjis("▼▼▼【 ") + folder_ + path + Sjis(" 】▽▽▽") + "\r\n\r\n\r\n" + lines + "\r\n\r\n" +
           Sjis("△△△【 ") + folder_ + path + Sjis(" 】▲▲▲") + "\r\n";
  }

  // Looks the report up on disk under its UTF-8 name, while ReportFilePathsFor and the result
  // fields carry the name's Sjis bytes.
  [[nodiscard]] std::string Report(const char* utf8Suffix) const {
    return temp_ / ("ZU_index" + std::string(utf8Suffix));
  }

  TempFolder temp_;
  // Declared after temp_, so temp_ is already built when this initializer reads its path.
  std::string folder_ = temp_.path() + "/";
};

TEST_F(PostProcessTest, WritesTheThreeReports) {
  PostProcessInput input = Input();
  List counts;
  List paths;
  input.progress = [&](std::string_view count, std::string_view path) {
    counts.emplace_back(count);
    paths.emplace_back(path);
  };
  List clipboard;
  input.effects.setClipboardText = [&](std::string_view text) { clipboard.emplace_back(text); };

  const PostProcessResult result = DLPostProcess(input);

  const std::string pad34(34, ' ');
  // All five rows are listed in pane order, the repeat of a.css included, and each shows "◎" in
  // its mark column, even the "▼" and "■" rows.
  EXPECT_EQ(ReadBytes(Report("_CSS_JS_一覧.txt")),
            Header() + "\r\n\r\n\r\n" +                                      //
                "a.css" + pad34 + "\t\t" + Sjis("◎  ") + "/css/a.css\r\n" +  //
                "a.css" + pad34 + "\t\t" + Sjis("◎  ") + "/css/a.css\r\n" +  //
                "b.js" + std::string(35, ' ') + "\t\t" + Sjis("◎  ") + "/js/b.js\r\n" + "html.css" +
                std::string(31, ' ') + "\t\t" + Sjis("◎  ") + "/css/html.css\r\n" + "missing.css" +
                std::string(28, ' ') + "\t\t" + Sjis("◎  ") + "/css/missing.css\r\n");
  // Listed twice in a row, merged once; the HTML answer and the missing file are not merged.
  EXPECT_EQ(ReadBytes(Report("_CSS_JS_統合.txt")),
            Merged("css/a.css", "p{color:red}\r\n") + Merged("js/b.js", "var b=1;\r\n"));
  const std::string pad74(74, ' ');
  // The image report opens with two blank lines and lists one line per file, sorted by name with
  // duplicates collapsed. It keeps "●" for the failed image, shows "○" as "◎" and ends with the
  // header.
  EXPECT_EQ(ReadBytes(Report("_Image_一覧.txt")),
            std::string("\r\n\r\n") + "bad.gif" + std::string(72, ' ') + "\t\t" + Sjis("●  ") +
                "/img/bad.gif\r\n" + "old.gif" + std::string(72, ' ') + "\t\t" + Sjis("◎  ") +
                "/img/old.gif\r\n" + "x.gif" + pad74 + "\t\t" + Sjis("◎  ") + "/img/x.gif\r\n" +  //
                Header() + "\r\n");

  const ReportFilePaths expected = ReportFilePathsFor(folder_ + "index.html");
  EXPECT_EQ(result.BtnEditLocalFileCSSJSList, expected.styleScriptList);
  EXPECT_EQ(result.BtnEditLocalFileTotalCSSJS, expected.mergedStyleScript);
  EXPECT_EQ(result.BtnEditLocalFileImageList, expected.imageList);
  EXPECT_EQ(result.error, "");

  // Progress fires once per row of the five except the second, which repeats a.css right after
  // itself; the HTML answer and the missing file still count as 4 and 5.
  EXPECT_EQ(counts, (List{Sjis("【 1 / 5 】"), Sjis("【 3 / 5 】"), Sjis("【 4 / 5 】"),
                          Sjis("【 5 / 5 】")}));
  EXPECT_EQ(paths.front(), Sjis("【 ") + folder_ + "css/a.css" + Sjis(" 】"));
  // The last text put on the clipboard is the image report's path.
  EXPECT_EQ(clipboard.back(), expected.imageList);
}

TEST_F(PostProcessTest, ReportsAreNeverOverwritten) {
  ASSERT_FALSE(DLPostProcess(Input()).BtnEditLocalFileCSSJSList.empty());
  const std::string list = ReadBytes(Report("_CSS_JS_一覧.txt"));
  const std::string merged = ReadBytes(Report("_CSS_JS_統合.txt"));
  const std::string images = ReadBytes(Report("_Image_一覧.txt"));

  // The second run's panes name other files, so any write would change the bytes read back below.
  PostProcessInput second = Input();
  second.ListBoxPGTab02LTab02PageFileDownloaedCSSJS = {Sjis("◎") + folder_ + "data/c.xml"};
  second.ListBoxPGTab02LTab03PageImageDownloaedImage = {Sjis("◎") + folder_ + "img/new.gif"};
  const PostProcessResult result = DLPostProcess(second);

  EXPECT_EQ(ReadBytes(Report("_CSS_JS_一覧.txt")), list);
  EXPECT_EQ(ReadBytes(Report("_CSS_JS_統合.txt")), merged);
  EXPECT_EQ(ReadBytes(Report("_Image_一覧.txt")), images);
  // The boxes of the merged text and the images name the reports that are there.
  const ReportFilePaths expected = ReportFilePathsFor(folder_ + "index.html");
  // The list field stays empty because its report was not written again, while the merged and
  // image fields still name the reports left by the first run.
  EXPECT_EQ(result.BtnEditLocalFileCSSJSList, "");
  EXPECT_EQ(result.BtnEditLocalFileTotalCSSJS, expected.mergedStyleScript);
  EXPECT_EQ(result.BtnEditLocalFileImageList, expected.imageList);
}

// A regular file, a directory and a dangling symbolic link stand at the three report paths before
// the run.
TEST_F(PostProcessTest, AnythingAtAReportPathIsKept) {
  WriteBytes(Report("_Image_一覧.txt"), "kept");
  std::filesystem::create_directory(Report("_CSS_JS_統合.txt"));
  std::filesystem::create_symlink(temp_ / "nowhere", Report("_CSS_JS_一覧.txt"));
  const PostProcessResult result = DLPostProcess(Input());
  EXPECT_EQ(ReadBytes(Report("_Image_一覧.txt")), "kept");
  EXPECT_TRUE(std::filesystem::is_directory(Report("_CSS_JS_統合.txt")));
  // The link's target was not created, so no report was written through the link.
  EXPECT_FALSE(std::filesystem::exists(temp_ / "nowhere"));
  EXPECT_EQ(result.BtnEditLocalFileCSSJSList, "");
  EXPECT_EQ(result.kept.size(), 3u);  // told as kept, each
}

TEST_F(PostProcessTest, CssOnlyListsScriptsButMergesStyleSheets) {
  PostProcessInput input = Input();
  // StyleSheetsOnly narrows only the merge: the list still has b.js, and the merged report holds
  // a.css and the .xml file but not the script.
  input.CheckBoxDLCSSOnly = MergeScope::StyleSheetsOnly;
  input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.push_back(Sjis("◎") + folder_ + "data/c.xml");
  EXPECT_EQ(DLPostProcess(input).error, "");
  const std::string list = ReadBytes(Report("_CSS_JS_一覧.txt"));
  EXPECT_NE(list.find("/js/b.js\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(Report("_CSS_JS_統合.txt")),
            Merged("css/a.css", "p{color:red}\r\n") + Merged("data/c.xml", "<x/>\r\n"));
}

// Each case writes a fresh folder and fills only the style-and-script pane. The first bytes of the
// merged blocks spell the order of merged files, "a" for a.css and "b" for b.js.
TEST_F(PostProcessTest, WhatCountsAsTheFileMergedLast) {
  struct Case {
    const char* name;
    List files;  // below the save folder, each marked "◎"
    std::string merged;
  } cases[] = {
      {"the same file twice in a row is merged once", {"css/a.css", "css/a.css"}, "a"},
      {"an HTML answer between does not count", {"css/a.css", "css/html.css", "css/a.css"}, "a"},
      {"a missing file between does count", {"css/a.css", "css/none.css", "css/a.css"}, "aa"},
      {"a file that is not merged between does not count",
       {"css/a.css", "img/p.gif", "css/a.css"},
       "a"},
      {"the same file again later is merged again", {"css/a.css", "js/b.js", "css/a.css"}, "aba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    const std::string folder = temp.path() + "/";
    WriteBytes(temp / "css/a.css", "a\r\n");
    WriteBytes(temp / "js/b.js", "b\r\n");
    WriteBytes(temp / "css/html.css", "<body>\r\n");
    PostProcessInput input;
    input.BtnEditWBLocalFilename = folder + "p.html";
    input.BtnEditWBPageSaveFolder = folder;
    for (const std::string& file : c.files)
      input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.push_back(Sjis("◎") + folder + file);
    EXPECT_EQ(DLPostProcess(input).error, "");
    std::string found;
    const std::string merged = ReadBytes(temp / ("ZU_p" + std::string("_CSS_JS_統合.txt")));
    // This is the end of each opening line plus its three CRLFs; the byte right after it is the
    // first byte of the merged file.
    const std::string opened = Sjis(" 】▽▽▽") + "\r\n\r\n\r\n";
    // Searching again from at + 1 moves past each match, so every block is counted once.
    for (std::size_t at = merged.find(opened); at != std::string::npos;
         at = merged.find(opened, at + 1))
      found += merged[at + opened.size()];
    EXPECT_EQ(found, c.merged);
  }
}

// With both panes empty, no report file is made and all three result fields stay empty.
TEST_F(PostProcessTest, EmptyPanesWriteNothing) {
  PostProcessInput input = Input();
  input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.clear();
  input.ListBoxPGTab02LTab03PageImageDownloaedImage.clear();
  const PostProcessResult result = DLPostProcess(input);
  EXPECT_FALSE(std::filesystem::exists(Report("_CSS_JS_一覧.txt")));
  EXPECT_FALSE(std::filesystem::exists(Report("_CSS_JS_統合.txt")));
  EXPECT_FALSE(std::filesystem::exists(Report("_Image_一覧.txt")));
  EXPECT_EQ(result.BtnEditLocalFileCSSJSList, "");
  EXPECT_EQ(result.BtnEditLocalFileTotalCSSJS, "");
  EXPECT_EQ(result.BtnEditLocalFileImageList, "");
}

TEST_F(PostProcessTest, NothingIsWrittenOutsideTheSaveFolder) {
  TempFolder elsewhere;
  // A page in another folder, a bare relative page name, and one reached by "../" from the save
  // folder all lie outside it.
  for (const std::string& page :
       {elsewhere / "index.html", std::string("index.html"), folder_ + "../" + "index.html"}) {
    SCOPED_TRACE(page);
    PostProcessInput input = Input();
    input.BtnEditWBLocalFilename = page;
    const PostProcessResult result = DLPostProcess(input);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    // No report appears beside the given page, and the image field names none.
    EXPECT_FALSE(std::filesystem::exists(ReportFilePathsFor(page).imageList));
    EXPECT_EQ(result.BtnEditLocalFileImageList, "");
  }
}

TEST_F(PostProcessTest, AnUnreadableSheetStopsTheStage) {
  // A regular file whose reading fails even for root: the process's own memory at offset 0.
  std::filesystem::create_symlink("/proc/self/mem", temp_ / "css/mem.css");
  PostProcessInput input = Input();
  // Inserted as the second row, after a.css, so the failed read comes after part of the merge is
  // done.
  input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.insert(
      input.ListBoxPGTab02LTab02PageFileDownloaedCSSJS.begin() + 1,
      Sjis("◎") + folder_ + "css/mem.css");
  const PostProcessResult result = DLPostProcess(input);
  EXPECT_NE(result.error.find("mem.css"), std::string::npos);
  // The failed read leaves no report at all, the image list included, though no image row was
  // involved.
  EXPECT_FALSE(std::filesystem::exists(Report("_CSS_JS_一覧.txt")));
  EXPECT_FALSE(std::filesystem::exists(Report("_CSS_JS_統合.txt")));
  EXPECT_FALSE(std::filesystem::exists(Report("_Image_一覧.txt")));
}

}  // namespace
}  // namespace pellucor
