/*
 * Tests the conversions between UTF-8, 32-bit wide text and Shift_JIS (code page 932), with the
 * test-support Iconv as the reference converter and Sjis making expected Shift_JIS bytes from
 * UTF-8 literals. Lossy conversions must put "?" or U+FFFD where a character is lost, while the
 * Exact variants must give no value at all. Page text must keep characters Shift_JIS lacks as
 * marks that the readers turn back into the same code points, so UTF-8 survives a round trip. The
 * last test checks every double-byte pair against iconv.
 */
#include "text/CodePage932.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Iconv;
using testing::Sjis;

// Each case goes through both the converter and the bare well-formedness check. An empty expected
// output means rejection, except for empty input, which is well formed and gives empty text; that
// is why both checks carry the c.in.empty() term.
TEST(Utf8ToWideText, StrictCheck) {
  struct Case {
    const char* name;
    std::string in;
    std::u32string out;  // empty: rejected
  } cases[] = {
      {"empty", "", U""},
      {"ASCII", "ab", U"ab"},
      {"two and three bytes", "\xC3\xA9\xE6\xBC\xA2", U"\u00E9\u6F22"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"stray continuation byte", "a\x80", U""},
      {"cut-off sequence", "\xE6\xBC", U""},
      {"bad continuation", "\xE6\x41\x41", U""},
      {"overlong", "\xC0\xAF", U""},
      {"surrogate", "\xED\xA0\x80", U""},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U""},
      {"Shift_JIS text", Sjis("漢字です"), U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToWideText(c.in), c.out);
    // The check without the wide text agrees, past the eight-byte ASCII runs it skips too.
    EXPECT_EQ(IsWellFormedUtf8(c.in), c.in.empty() || !c.out.empty());
    EXPECT_EQ(IsWellFormedUtf8("0123456789" + c.in + "abcdefghij"), c.in.empty() || !c.out.empty());
  }
}

TEST(WideToSjis, CharactersWithoutShiftJisFormBecomeQuestionMarks) {
  // Only 漢 and "a" have Shift_JIS forms here. The emoji, é and U+FEFF each become one "?", giving
  // three.
  EXPECT_EQ(WideToSjis(U"漢a\U0001F600\u00E9\uFEFF"), Sjis("漢a") + "???");
}

TEST(Utf8ToSjis, ReplacesMalformedSequencesAndNeverTruncates) {
  // The length 7 keeps the embedded NUL in the input. The expected text checks that 0xFF becomes
  // one "?" and that conversion goes on past the NUL to "b".
  const ConvertedText converted = Utf8ToSjis(std::string("a\xFF\xE6\xBC\xA2\0b", 7));
  ASSERT_TRUE(converted.ok());
  EXPECT_EQ(converted.text, std::string("a?") + Sjis("漢") + std::string("\0b", 2));
  EXPECT_EQ(Utf8ToSjis("").text, "");
}

TEST(Utf8ToSjis, MessageIsTheProgramsText) {
  EXPECT_EQ(Utf8ConversionFailedMessage(), Sjis("UTF8の文字列変換に失敗しました."));
}

TEST(SjisToUtf8, AgreesWithIconvAndKeepsManyHalfWidthKana) {
  const std::string text = Sjis("Aｱｲｳｴｵ漢字～①\\");
  EXPECT_EQ(SjisToUtf8(text), Iconv("CP932", "UTF-8", text));
  const std::string kana(1000, '\xB1');
  // There are 1000 single-byte half-width kana, and each becomes three UTF-8 bytes, so exactly
  // 3000 bytes show that none was dropped or merged.
  EXPECT_EQ(SjisToUtf8(kana).size(), 3000u);
  EXPECT_EQ(SjisToUtf8("a\x80"
                       "b"),
            "a\xEF\xBF\xBD"
            "b");  // no character: U+FFFD
}

TEST(ExactConversions, RefuseWhatWouldChangeAName) {
  EXPECT_EQ(SjisToUtf8Exact(Sjis("表示.html")), "表示.html");
  EXPECT_EQ(SjisToUtf8Exact("a\x80"), std::nullopt);
  // 0x81 opens a two-byte character. With no trail byte after it, the exact reader refuses rather
  // than guessing.
  EXPECT_EQ(SjisToUtf8Exact("a\x81"), std::nullopt);  // a lead byte at the end
  EXPECT_EQ(Utf8ToSjisExact("表示"), Sjis("表示"));
  EXPECT_EQ(Utf8ToSjisExact("\u00E9t\u00E9"), std::nullopt);
  EXPECT_EQ(Utf8ToSjisExact("a\xFF"), std::nullopt);
}

// A character's Shift_JIS form must read back as that character: a best-fit substitute (the
// em dash U+2014 written as the bytes of the horizontal bar U+2015) changes the text.
TEST(WideToSjis, GivesNoBestFitForms) {
  EXPECT_EQ(WideToSjis(U"\u2014"), "?");
  EXPECT_EQ(Utf8ToSjisExact("\u2014"), std::nullopt);
  EXPECT_EQ(SjisToUtf8(WideToSjis(U"\u2015")), "\u2015");
  // Every BMP code point from 0x80 up is written, skipping surrogates, which are not characters.
  // Any form other than "?" must read back through ForEachSjisCharacter as exactly the same code
  // point.
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string sjis = WideToSjis(std::u32string(1, c));
    if (sjis == "?") continue;
    std::u32string back;
    ForEachSjisCharacter(sjis, [&](std::size_t, std::size_t, char32_t read) { back += read; });
    ASSERT_EQ(back, std::u32string(1, c)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(KeptCharacterAt, ReadsOnlyWholeMarks) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<char32_t> codePoint;
  } cases[] = {
      {"a mark",
       "\xFD"
       "233\xFE",
       233},
      {"the last code point",
       "\xFD"
       "1114111\xFE",
       0x10FFFF},
      {"past the last code point",
       "\xFD"
       "1114112\xFE",
       std::nullopt},
      {"no digits", "\xFD\xFE", std::nullopt},
      {"no closing byte",
       "\xFD"
       "233",
       std::nullopt},
      {"too many digits",
       "\xFD"
       "00000000233\xFE",
       std::nullopt},
      {"not a mark", "233", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark is read at offset 0. When it is accepted, its length must equal the whole text, so
    // a mark is 0xFD, decimal digits and 0xFE. 1114111 is the highest value accepted, while
    // 1114112 and eleven digits are refused.
    const std::optional<KeptCharacter> kept = KeptCharacterAt(c.text, 0);
    ASSERT_EQ(kept.has_value(), c.codePoint.has_value());
    if (kept) {
      EXPECT_EQ(kept->codePoint, *c.codePoint);
      EXPECT_EQ(kept->length, c.text.size());
    }
  }
}

// Page text keeps every character: what Shift_JIS cannot hold becomes a mark, and the readers
// give it back, so UTF-8 in is UTF-8 out.
TEST(Utf8ToPageText, KeepsEveryCharacter) {
  const std::string utf8 =
      "\u00A9 Rapha\u00EBl \u2013 4\u00A0GB \u2014 \u041F\u0440\u0438\u0432\u0435\u0442, "
      "\u0645\u0631\u062D\u0628\u0627 \U0001F600 \u6F22 ?";
  const std::optional<std::string> page = WellFormedUtf8ToPageText(utf8);
  ASSERT_TRUE(page.has_value());
  // The input's own "?" is its last byte, so any lost character would show as an earlier "?".
  EXPECT_EQ(page->find('?'), page->size() - 1) << *page;  // the page's own "?" only
  std::string marked;
  AppendKeptCharacter(0xA9, marked);
  // The leading © must be stored exactly as the mark AppendKeptCharacter writes for 0xA9.
  EXPECT_EQ(page->substr(0, marked.size()), marked);
  // Cyrillic has Shift_JIS forms, so it is stored as plain Shift_JIS and not as marks.
  EXPECT_NE(page->find(Sjis("\u041F\u0440\u0438\u0432\u0435\u0442, ")), std::string::npos);
  EXPECT_EQ(SjisToUtf8(*page), utf8);
  EXPECT_EQ(SjisToUtf8Exact(*page), utf8);
  EXPECT_EQ(Utf8ToPageText(utf8).text, *page);
  std::u32string read;
  ForEachSjisCharacter(*page, [&](std::size_t, std::size_t, char32_t c) { read += c; });
  EXPECT_EQ(read, Utf8ToWideText(utf8));
  // A malformed byte is the replacement character, kept as such.
  EXPECT_EQ(SjisToUtf8(Utf8ToPageText("a\xFF"
                                      "b")
                           .text),
            "a\uFFFD"
            "b");
  // The well-formed-only variant refuses malformed input instead of replacing it.
  EXPECT_EQ(WellFormedUtf8ToPageText("a\xFF"), std::nullopt);
}

TEST(CodePage932, EveryDoubleByteCharacterRoundTripsThroughUtf8AsIconvDoes) {
  int characters = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    // Bytes in this range stand alone in Shift_JIS (half-width kana among them), so they start no
    // pair.
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string sjis{static_cast<char>(lead), static_cast<char>(trail)};
      const std::optional<std::string> utf8 = Iconv("CP932", "UTF-8", sjis);
      // Pairs iconv cannot convert are not characters and are skipped.
      if (!utf8) continue;
      ++characters;
      ASSERT_EQ(SjisToUtf8(sjis), *utf8);
      // The reverse direction must match iconv's, with "?" expected wherever iconv refuses.
      ASSERT_EQ(Utf8ToSjis(*utf8).text, Iconv("UTF-8", "CP932", *utf8).value_or("?"));
    }
  }
  // More than 7000 converted pairs shows that the loop did not silently skip most of the table.
  EXPECT_GT(characters, 7000);
}

}  // namespace
}  // namespace pellucor
