/*
 * Checks the settings-file helpers against the bytes on disk. ReadIniString finds a key in a
 * section without regard to case and falls back to a default. WriteIniString rewrites or adds one
 * line and keeps every other line's bytes. The list helpers store numbered keys in a section of
 * their own. Each test builds its file in a fresh TempFolder with WriteBytes and reads it back raw
 * with ReadBytes, so line ends and encodings are checked as well as values. Sjis turns a UTF-8
 * literal into its Shift_JIS bytes, the form in which values are read and written.
 */
#include "text/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileSizeLimit.h"
#include "support/Iconv.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

using testing::ReadBytes;
using testing::Sjis;
using testing::TempFolder;
using testing::WriteBytes;

// The file has CRLF ends, a comment line, blanks around "=" and a quoted value. The reads show
// that blanks and quotes are stripped and that section and key names match in any case.
TEST(IniFile, ReadsSectionsAndKeysWithoutCase) {
  TempFolder folder;
  WriteBytes(
      folder / "s.inf",
      "; comment\r\n[DL]\r\nUrl = http://a/ \r\nSaveFolder=\"/s/\"\r\n[NS]\r\nKeyword=検索\r\n");
  const std::string path = folder / "s.inf";
  EXPECT_EQ(ReadIniString(path, "dl", "URL"), "http://a/");
  EXPECT_EQ(ReadIniString(path, "DL", "SaveFolder"), "/s/");
  // The file's bytes here are UTF-8, yet the value comes back in Shift_JIS.
  EXPECT_EQ(ReadIniString(path, "NS", "Keyword"), Sjis("検索"));
  // A missing key, a missing section and a missing file all return the fourth argument.
  EXPECT_EQ(ReadIniString(path, "NS", "Url", "none"), "none");
  EXPECT_EQ(ReadIniString(path, "Menu", "Url", "none"), "none");
  EXPECT_EQ(ReadIniString(folder / "missing.inf", "DL", "Url", "none"), "none");
}

// A file in the code page, as settings files once were, keeps its Japanese values; a line the
// program writes is written in UTF-8, and the others keep their bytes.
TEST(IniFile, AShiftJisFileIsReadAsSuch) {
  TempFolder folder;
  const std::string path = folder / "s.inf";
  // The whole file is Shift_JIS with CRLF line ends, the older on-disk form.
  WriteBytes(path, Sjis("[NS]\r\nKeyword=表示ソフト\r\n[DL]\r\nSaveFolder=D:\\保存\\\r\n"));
  EXPECT_EQ(ReadIniString(path, "NS", "Keyword"), Sjis("表示ソフト"));
  EXPECT_EQ(ReadIniString(path, "DL", "SaveFolder"), Sjis("D:\\保存\\"));
  ASSERT_TRUE(WriteIniString(path, "NS", "IMEMode", "1"));
  ASSERT_TRUE(WriteIniString(path, "DL", "SaveFolder", Sjis("E:\\保存\\")));
  // After the writes every line ends in LF. The new IMEMode line goes after the last line of [NS],
  // ahead of [DL]. The rewritten SaveFolder is stored in UTF-8, since the second literal is plain
  // source text, while the untouched Keyword line keeps its Shift_JIS bytes.
  EXPECT_EQ(ReadBytes(path),
            Sjis("[NS]\nKeyword=表示ソフト\n") + "IMEMode=1\n[DL]\nSaveFolder=E:\\保存\\\n");
  // A file that now mixes both encodings still reads its old Shift_JIS line correctly.
  EXPECT_EQ(ReadIniString(path, "NS", "Keyword"), Sjis("表示ソフト"));
}

// One byte that is no UTF-8, in a line of another program's section, is that line's alone: the
// UTF-8 lines around it are read as UTF-8, and the file is written back with its bytes.
TEST(IniFile, AStrayByteChangesNoOtherLine) {
  TempFolder folder;
  const std::string path = folder / "s.inf";
  // The 0xE9 byte ends the line without forming a UTF-8 sequence, and it sits in a section the
  // program never writes.
  const std::string foreign = "[Other]\nname=caf\xE9\n";
  WriteBytes(path, foreign + "[NS]\nKeyword=検索\n");
  EXPECT_EQ(ReadIniString(path, "NS", "Keyword"), Sjis("検索"));
  ASSERT_TRUE(WriteIniString(path, "NS", "IMEMode", "1"));
  // The foreign line comes back byte for byte, and only the new key is added.
  EXPECT_EQ(ReadBytes(path), foreign + "[NS]\nKeyword=検索\nIMEMode=1\n");
}

TEST(IniFile, WritesKeepOtherLinesAndAreUtf8OnDisk) {
  TempFolder folder;
  const std::string path = folder / "s.inf";
  WriteBytes(path, "; keep me\n[DL]\nUrl=old\n\n[NS]\nIMEMode=1\n");
  // Lower-case names still find [DL] and Url, and the rewritten line takes the spelling given
  // ("url=new").
  ASSERT_TRUE(WriteIniString(path, "dl", "url", "new"));
  // The new key goes after the last key of [DL], ahead of the blank line that separates the
  // sections.
  ASSERT_TRUE(WriteIniString(path, "DL", "SaveFolder", Sjis("/保存/")));
  // A section that does not exist is appended at the end of the file, with its key.
  ASSERT_TRUE(WriteIniString(path, "Menu", "Maximized", "1"));
  EXPECT_EQ(
      ReadBytes(path),
      "; keep me\n[DL]\nurl=new\nSaveFolder=/保存/\n\n[NS]\nIMEMode=1\n[Menu]\nMaximized=1\n");
  EXPECT_EQ(ReadIniString(path, "DL", "SaveFolder"), Sjis("/保存/"));
}

TEST(IniFile, ListsEraseTheirSectionAndStopAtTheFirstEmptyEntry) {
  TempFolder folder;
  const std::string path = folder / "s.inf";
  // The first list write also creates the file.
  ASSERT_TRUE(WriteIniList(path, "DLUrl", "", {"a", "b", "c"}));
  // The second write erases the section first, so "c" from the first list does not survive at
  // index 2. Reading stops at the empty entry, so "z" is never returned.
  ASSERT_TRUE(WriteIniList(path, "DLUrl", "", {"x", "", "z"}));
  EXPECT_EQ(ReadIniListItem(path, "DLUrl", "", 0), "x");
  EXPECT_EQ(ReadIniListItem(path, "DLUrl", "", 1), "");
  EXPECT_EQ(ReadIniListItem(path, "DLUrl", "", 2), "");
  ASSERT_TRUE(WriteIniList(path, "Hist", "Key", {"k0", "k1"}));
  // Keys are the prefix plus the index (Key0, Key1), and list lookups also ignore case.
  EXPECT_EQ(ReadIniListItem(path, "hist", "key", 1), "k1");
  ASSERT_TRUE(EraseIniSection(path, "DLUrl"));
  // Only [Hist] is left, which shows that the DLUrl lists never wrote anything outside their own
  // section.
  EXPECT_EQ(ReadBytes(path), "[Hist]\nKey0=k0\nKey1=k1\n");
}

TEST(IniFile, LongValuesAreCutAt2047Bytes) {
  TempFolder folder;
  const std::string path = folder / "s.inf";
  ASSERT_TRUE(WriteIniString(path, "A", "ascii", std::string(3000, 'x')));
  // 3000 ASCII bytes are cut to 2047.
  EXPECT_EQ(ReadIniString(path, "A", "ascii").size(), 2047u);
  std::string kanji;
  for (int i = 0; i < 1500; ++i)
    kanji += Sjis("漢");
  ASSERT_TRUE(WriteIniString(path, "A", "kanji", kanji));
  // Each character is two bytes, so a cut at 2047 would split the 1024th character. The cut backs
  // off to 2046 bytes, which is 1023 whole characters.
  EXPECT_EQ(ReadIniString(path, "A", "kanji"), kanji.substr(0, 2046));  // never half a character
}

TEST(IniFile, AFailedWriteLeavesTheOldFile) {
  TempFolder folder;
  // Both a folder that does not exist and an empty path make the write return false.
  EXPECT_FALSE(WriteIniString(folder / "no/such/folder/s.inf", "A", "k", "v"));
  EXPECT_FALSE(WriteIniString("", "A", "k", "v"));
  // A full disk: the settings written before stay whole.
  ASSERT_TRUE(WriteIniString(folder / "s.inf", "A", "k", "before"));
  {
    testing::FileSizeLimit full(4);
    // While `full` is in scope the 100-byte value cannot be written, and the write reports the
    // failure.
    EXPECT_FALSE(WriteIniString(folder / "s.inf", "A", "k", std::string(100, 'x')));
  }
  // The read after the block shows the earlier value survived, so a failed write does not truncate
  // the file in place.
  EXPECT_EQ(ReadIniString(folder / "s.inf", "A", "k", ""), "before");
}

TEST(IniFile, ALinkedSettingsFileIsWrittenWhereItLives) {
  TempFolder folder;
  TempFolder dotfiles;
  ASSERT_TRUE(WriteIniString(dotfiles / "s.inf", "A", "k", "v1"));
  std::filesystem::create_symlink(dotfiles / "s.inf", folder / "s.inf");
  // Writing through the link updates its target and leaves the link itself in place, instead of
  // replacing it with a regular file.
  ASSERT_TRUE(WriteIniString(folder / "s.inf", "A", "k", "v2"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "s.inf"));
  EXPECT_EQ(ReadIniString(dotfiles / "s.inf", "A", "k", ""), "v2");
}

}  // namespace
}  // namespace pellucor
