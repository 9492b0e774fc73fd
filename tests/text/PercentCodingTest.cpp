/*
 * Table-driven checks of the percent-coding helpers: PercentEncode and PercentDecode on Shift_JIS
 * bytes, and PercentUtf8ToPageText, which reads UTF-8 escapes into page text. Each row's name goes
 * to SCOPED_TRACE, so a failure names its case.
 */
#include "text/PercentCoding.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Sjis;

// Every byte of a double-byte character is escaped in lower-case hex, even an ASCII trail byte
// ("ア" gives %83%41). A half-width kana byte also drags the following byte into an escape.
// Reserved ASCII characters pass through, a space becomes "+", and zero bytes and a literal "%00"
// are removed.
TEST(PercentEncode, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"ASCII and reserved characters stay", "a&b=c?d+e/f", "a&b=c?d+e/f"},
      {"space becomes +", "a b", "a+b"},
      {"double-byte character", Sjis("漢"), "%8a%bf"},
      {"trail byte below 0x80 is escaped too", Sjis("ア") + "x", "%83%41x"},
      {"half-width kana takes the next ASCII byte along", Sjis("ｱ") + "x", "%b1%78"},
      {"a zero byte after a high byte vanishes", std::string("\xB1\0x", 3), "%b1x"},
      {"a literal %00 is removed too", "50%00", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PercentEncode(c.in), c.out);
  }
}

// "+" and "%2B" both decode to a space. A non-hex digit counts as 0, so "%G1" gives byte 0x01. An
// escape cut short at the end keeps its digits as the high nibble, so "%4" gives 0x40 and a lone
// "%" gives a zero byte.
TEST(PercentDecode, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"plus and %2B become spaces", "a+b%2Bc", "a b c"},
      {"upper and lower hex digits", "%8A%bf", Sjis("漢")},
      {"non-hex digits count as 0", "%G1", "\x01"},
      {"a percent sign at the end", "a%4", "a\x40"},
      {"a lone percent sign at the end", "a%", std::string("a\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PercentDecode(c.in), c.out);
  }
}

// A URL of page text: its escapes read as UTF-8, its own Shift_JIS characters left alone.
TEST(PercentUtf8ToPageText, ReadsEscapesAndKeepsTheTextsCharacters) {
  // A mark is 0xFD, the decimal code point, then 0xFE. It stands for a character that has no
  // Shift_JIS form.
  const std::string marked =
      "\xFD"
      "246\xFE";  // the kept-character mark of U+00F6
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"escaped Japanese", "img/%E7%94%BB%E5%83%8F.png", Sjis("img/画像.png")},
      {"the text's own Shift_JIS, a trail byte like a backslash", Sjis("表/画像%20a.png"),
       Sjis("表/画像 a.png")},
      {"a character without a Shift_JIS form is kept", "Gr%C3%B6%C3%9Fe",
       "Gr" + marked +
           "\xFD"
           "223\xFE"
           "e"},
      {"a mark of the text stays", "Gr" + marked + "%41", "Gr" + marked + "A"},
      {"a malformed escape is a question mark", "a%FFb", "a?b"},
      {"plus is a blank, as before", "a+b%2Bc", "a b c"},
  };
  // Escapes are read as UTF-8, and characters that have no Shift_JIS form become such marks.
  // Unescaped Shift_JIS bytes, including a backslash-like trail byte, pass through. An invalid
  // escape gives "?".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PercentUtf8ToPageText(c.in), c.out);
  }
}

TEST(PercentCoding, RoundTripOfJapaneseText) {
  // The space in the first entry makes the round trip go through "+", and the reserved characters
  // in "a&b=c" are never escaped.
  for (const char* utf8 : {"検索 キーワード", "ソフト表示", "ﾊﾝｶｸ", "a&b=c"}) {
    const std::string text = Sjis(utf8);
    EXPECT_EQ(PercentDecode(PercentEncode(text)), text) << utf8;
  }
}

}  // namespace
}  // namespace pellucor
