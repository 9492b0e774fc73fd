// The desktop's trash without a toolkit, and the emptying of a save folder into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ports/FreedesktopTrash.h"
#include "ports/SaveFolderTrash.h"
#include "support/FakeTrash.h"
#include "support/TempFolder.h"
#include "text/TextFile.h"

namespace pellucor {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// The home trash in a folder of the test's own, for the life of the object.
class TrashHome {
 public:
  explicit TrashHome(const std::string& data) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  }
  ~TrashHome() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(FreedesktopTrash, MovesFilesAndFoldersWithTheirInfoAndFreeNames) {
  testing::TempFolder temp;
  const TrashHome home(temp / "data");
  WriteBytes(temp / "work/letter.txt", "first");
  WriteBytes(temp / "work/site/page.html", "page");
  FreedesktopTrash trash;
  ASSERT_TRUE(trash.MoveToTrash(temp / "work/letter.txt"));
  ASSERT_TRUE(trash.MoveToTrash(temp / "work/site"));
  EXPECT_FALSE(fs::exists(temp / "work/letter.txt"));
  EXPECT_EQ(ReadBytes(temp / "data/Trash/files/letter.txt"), "first");
  EXPECT_EQ(ReadBytes(temp / "data/Trash/files/site/page.html"), "page");
  const std::string info = ReadBytes(temp / "data/Trash/info/letter.txt.trashinfo");
  EXPECT_TRUE(
      info.starts_with("[Trash Info]\nPath=" + (temp / "work/letter.txt") + "\nDeletionDate="))
      << info;

  // A second file of the same name gets a free name beside the first.
  WriteBytes(temp / "work/letter.txt", "second");
  ASSERT_TRUE(trash.MoveToTrash(temp / "work/letter.txt"));
  EXPECT_EQ(ReadBytes(temp / "data/Trash/files/letter.txt"), "first");
  EXPECT_EQ(ReadBytes(temp / "data/Trash/files/letter.txt.2"), "second");
  EXPECT_TRUE(fs::exists(temp / "data/Trash/info/letter.txt.2.trashinfo"));

  // Nothing there: refused, saying what.
  const TrashResult missing = trash.MoveToTrash(temp / "work/none.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.reason.find("none.txt"), std::string::npos);
}

TEST(SaveFolderTrash, TellsWhatTheFolderHoldsAndMovesItAll) {
  testing::TempFolder temp;
  WriteBytes(temp / "saved/letter.txt", "mine");
  WriteBytes(temp / "saved/sub/deeper/note.txt", "mine");
  SaveFolderContents contents = SurveySaveFolder(temp / "saved/");
  EXPECT_EQ(contents.refusal, "");
  EXPECT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.files, 2u);
  EXPECT_FALSE(contents.savedByThisProgram);

  // A page saved here before: its raw copy (or a report) tells.
  WriteBytes(temp / "saved/sub/ZZOrg_page.html", "raw");
  EXPECT_TRUE(SurveySaveFolder(temp / "saved/").savedByThisProgram);
  fs::remove(temp / "saved/sub/ZZOrg_page.html");
  WriteBytes(temp / "saved/ZU_page_CSSJS.txt", "report");
  EXPECT_TRUE(SurveySaveFolder(temp / "saved/").savedByThisProgram);

  testing::FakeTrash trash(temp / "trash");
  contents = SurveySaveFolder(temp / "saved/");
  ASSERT_TRUE(MoveContentsToTrash(contents, trash));
  EXPECT_TRUE(fs::is_empty(temp / "saved"));
  EXPECT_EQ(trash.moved.size(), 3u);

  // The folders the program never empties, and no folder at all.
  for (const std::string& refused : {std::string("/"), std::string("/usr/"), temp / "none/"}) {
    SCOPED_TRACE(refused);
    const SaveFolderContents none = SurveySaveFolder(refused);
    EXPECT_NE(none.refusal, "");
    EXPECT_FALSE(MoveContentsToTrash(none, trash));
  }
}

}  // namespace
}  // namespace pellucor
