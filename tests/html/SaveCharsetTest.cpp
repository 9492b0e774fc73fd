/*
 * Checks how Shift_JIS saving rewrites charset declarations and turns characters Shift_JIS cannot
 * hold into escapes. HTMLToShiftJIS converts a page and rewrites its declared charset.
 * DeclareShiftJisIfUndeclared adds a meta tag where there is none. SetMetaCharsetShiftJIS,
 * SetQuotedCharsetShiftJIS and ReplaceCharsetName rewrite charset names inside text.
 * ConvertSaveCharset and WriteKeptCharacters write each mark of such a character in the escape
 * form of the place it stands in. Sjis and Iconv build the expected bytes.
 */
#include "html/SaveCharset.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"

namespace pellucor {
namespace {

using testing::Iconv;
using testing::Sjis;

TEST(HTMLToShiftJIS, TheFirstDeclarationRuleDecides) {
  // Both an EUC-JP meta tag and a UTF-8 declaration: the meta tag's rule comes first.
  const std::string euc = *Iconv(
      "UTF-8", "EUC-JP", "<meta charset=\"euc-jp\"><meta content=\"charset=utf-8\"><p>日本</p>");
  // The input is EUC-JP bytes, read as its first declaration says. The two Japanese characters
  // must come out as their Shift_JIS bytes. Only the second meta's charset is rewritten; the first
  // keeps its euc-jp spelling.
  const ConvertedText converted = HTMLToShiftJIS(euc);
  ASSERT_TRUE(converted.ok());
  EXPECT_EQ(converted.text,
            Sjis("<meta charset=\"euc-jp\"><meta content=\"charset=Shift_JIS\"><p>日本</p>"));
  // Only lower-case spellings count; "charset=UTF-8" in capitals is detected instead.
  EXPECT_EQ(HTMLToShiftJIS("<meta content=\"charset=UTF-8\">日本").text,
            Sjis("<meta content=\"charset=Shift_JIS\">日本"));
  // Input with no byte outside ASCII is still rewritten: x-sjis becomes Shift_JIS and the blanks
  // before the closing bracket are dropped.
  EXPECT_EQ(HTMLToShiftJIS("<meta content=\"charset=x-sjis\"   >").text,
            "<meta content=\"charset=Shift_JIS\">");
}

// A page that had its charset from the server alone says so itself once it is on the disk.
TEST(DeclareShiftJisIfUndeclared, PutsTheDeclarationAfterTheFirstTagThatCanHoldIt) {
  // The meta tag goes after a head start tag, matched in any case and with attributes. Failing
  // that, it goes after the html tag, then after the doctype, then at the very start. A page
  // already declared, or with no byte outside ASCII, is left as it is.
  const std::string text = Sjis("日本語");
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"after the head tag", "<!DOCTYPE html><html><HEAD id=h><title>" + text,
       "<!DOCTYPE html><html><HEAD id=h><meta charset=\"Shift_JIS\"><title>" + text},
      {"a header is no head", "<html lang=ja><body><header>" + text,
       "<html lang=ja><meta charset=\"Shift_JIS\"><body><header>" + text},
      {"after the document type", "<!doctype html><p>" + text,
       "<!doctype html><meta charset=\"Shift_JIS\"><p>" + text},
      {"at the start", "<p>" + text, "<meta charset=\"Shift_JIS\"><p>" + text},
      {"declared already", "<head><meta charset=\"euc-jp\"></head>" + text,
       "<head><meta charset=\"euc-jp\"></head>" + text},
      {"ASCII alone needs none", "<head><title>t</title>", "<head><title>t</title>"},
  };
  for (const auto& c : cases) {
    std::string page = c.in;
    DeclareShiftJisIfUndeclared(page);
    EXPECT_EQ(page, c.out) << c.name;
  }
}

TEST(SetMetaCharsetShiftJIS, Rows) {
  EXPECT_EQ(SetMetaCharsetShiftJIS("charset=euc-jp\" x=\"/*\""), "charset=Shift_JIS\" x=\" /*\"");
  EXPECT_EQ(SetMetaCharsetShiftJIS("charset=X_JIS\"    >"), "charset=Shift_JIS\">");
  EXPECT_EQ(SetMetaCharsetShiftJIS("charset= UTF-8?>"), "charset=Shift_JIS\">");
}

// Besides the quoted name, a lone line feed and a lone carriage return each become a CR LF pair.
TEST(SetQuotedCharsetShiftJIS, QuotedNamesAndLineEnds) {
  EXPECT_EQ(SetQuotedCharsetShiftJIS("@charset \"UTF-8\";\nx\ry"),
            "@charset \"Shift_JIS\";\r\nx\r\ny");
}

// Only names followed by their closing quote are rewritten. Automatic and ShiftJis write
// Shift_JIS, Utf8 and Utf8N both write utf-8, and the cast value 7 leaves the text unchanged.
TEST(ReplaceCharsetName, ByCode) {
  struct Case {
    const char* name;
    std::string in;
    CharsetCode code;
    std::string out;
  } cases[] = {
      {"automatic", "charset=\"EUC-JP\" charset=\"utf-8\"", CharsetCode::Automatic,
       "charset=\"Shift_JIS\" charset=\"Shift_JIS\""},
      {"x-sjis becomes Shift_JIS, not x-Shift_JIS", "charset=\"x-sjis\"", CharsetCode::ShiftJis,
       "charset=\"Shift_JIS\""},
      {"names only with their closing quote", "shift_jis utf-8", CharsetCode::Automatic,
       "shift_jis utf-8"},
      {"EUC-JP", "charset=\"Shift_JIS\" " + Sjis("漢字"), CharsetCode::EucJp,
       "charset=\"euc-jp\" " + Sjis("漢字")},
      {"UTF-8", "charset=\"shift_jis\"", CharsetCode::Utf8, "charset=\"utf-8\""},
      {"UTF-8N", "charset=\"Shift_JIS\"", CharsetCode::Utf8N, "charset=\"utf-8\""},
      {"ISO-2022-JP", "charset=\"Shift_JIS\"", CharsetCode::Iso2022Jp, "charset=\"iso-2022-jp\""},
      {"unknown code", "charset=\"utf-8\"", static_cast<CharsetCode>(7), "charset=\"utf-8\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceCharsetName(c.in, c.code), c.out);
  }
}

TEST(ConvertSaveCharset, ByCodeAndBackAgain) {
  const std::string text = Sjis("日本語のテキスト\r\n");
  EXPECT_EQ(ConvertSaveCharset(text, CharsetCode::Automatic), text);
  EXPECT_EQ(ConvertSaveCharset(text, CharsetCode::ShiftJis), text);
  EXPECT_EQ(ConvertSaveCharset(text, CharsetCode::EucJp), Iconv("CP932", "EUC-JP", text));
  EXPECT_EQ(ConvertSaveCharset(text, CharsetCode::Utf8), "日本語のテキスト\r\n");
  EXPECT_EQ(ConvertSaveCharset(text, CharsetCode::Utf8N),
            ConvertSaveCharset(text, CharsetCode::Utf8));
  // The ISO-2022-JP bytes, with ESC ( B appended, must convert back to exactly the CP932 input.
  EXPECT_EQ(
      Iconv("ISO-2022-JP", "CP932", ConvertSaveCharset(text, CharsetCode::Iso2022Jp) + "\x1B(B"),
      text);
}

// The marks of characters Shift_JIS cannot hold, in the form that means the same where each
// stands.
TEST(WriteKeptCharacters, WritesTheFormOfEachPlace) {
  // Builds the mark of one code point as AppendKeptCharacter writes it, so the cases can embed
  // marks without spelling out their bytes.
  const auto mark = [](char32_t c) {
    std::string text;
    AppendKeptCharacter(c, text);
    return text;
  };
  // For 0x1F600, 0x1F600 − 0x10000 = 0xF600, so the script escape is the pair 0xD800 + (0xF600 >>
  // 10) = 0xD83D and 0xDC00 + (0xF600 & 0x3FF) = 0xDE00. In markup the same character is 128512,
  // and 0xE9 is 233.
  const std::string e = mark(0xE9);
  const std::string smile = mark(0x1F600);
  struct Case {
    const char* name;
    std::string in;
    SavedTextKind kind;
    std::string out;
  } cases[] = {
      {"markup text and attribute values",
       "<p title=\"caf" + e + "\">caf" + e + " " + smile + "</p>", SavedTextKind::Page,
       "<p title=\"caf&#233;\">caf&#233; &#128512;</p>"},
      {"a style element and a style attribute",
       "<STYLE media=\">\">p::after{content:'" + e + "'}</Style><p style=\"x:'" + e + "'\">",
       SavedTextKind::Page,
       "<STYLE media=\">\">p::after{content:'\\0000E9'}</Style><p style=\"x:'&#233;'\">"},
      {"a script element", "<script>s='" + e + smile + "';</script>" + e, SavedTextKind::Page,
       "<script>s='\\u00E9\\uD83D\\uDE00';</script>&#233;"},
      {"a module and JSON data",
       "<script type=\"module\">'" + e + "'</script><script type=\"application/ld+json\">\"" + e +
           "\"</script>",
       SavedTextKind::Page,
       "<script type=\"module\">'\\u00E9'</script><script "
       "type=\"application/ld+json\">\"\\u00E9\"</script>"},
      {"an HTML template in a script element",
       "<script type=\"text/x-template\"><b>" + e + "</b></script>", SavedTextKind::Page,
       "<script type=\"text/x-template\"><b>&#233;</b></script>"},
      {"a script named in a comment", "<!-- <script> -->" + e, SavedTextKind::Page,
       "<!-- <script> -->&#233;"},
      {"a style sheet", "a{content:'" + e + "'}", SavedTextKind::StyleSheet,
       "a{content:'\\0000E9'}"},
      {"a script", "s='" + smile + "'", SavedTextKind::Script, "s='\\uD83D\\uDE00'"},
      {"a stray 0xFD is no mark",
       "a\xFD"
       "1",
       SavedTextKind::Page,
       "a\xFD"
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteKeptCharacters(c.in, c.kind), c.out);
  }
}

TEST(ConvertSaveCharset, GivesBackEveryCharacterInUtf8AndItsEscapeElsewhere) {
  const std::string utf8 = "<p>\u00A9 \u2014 \u6F22 \u0645</p><script>'\u00E9'</script>";
  const std::optional<std::string> page = WellFormedUtf8ToPageText(utf8);
  ASSERT_TRUE(page.has_value());
  // Saving as UTF-8 or UTF-8N turns every mark back into its character, so the round trip gives
  // the input byte for byte.
  EXPECT_EQ(ConvertSaveCharset(*page, CharsetCode::Utf8), utf8);
  EXPECT_EQ(ConvertSaveCharset(*page, CharsetCode::Utf8N), utf8);
  const std::string escaped =
      Sjis("<p>&#169; &#8212; \u6F22 &#1605;</p><script>'\\u00E9'</script>");
  EXPECT_EQ(ConvertSaveCharset(*page, CharsetCode::ShiftJis), escaped);
  EXPECT_EQ(ConvertSaveCharset(*page, CharsetCode::EucJp), Iconv("CP932", "EUC-JP", escaped));
  // The substr from 3 up to the first blank takes the mark of U+00A9 after "<p>". A path ending
  // ".CSS" in capitals still gives the style-sheet kind, so the mark becomes a CSS escape.
  EXPECT_EQ(ConvertSaveCharset("a{content:'" + page->substr(3, page->find(' ') - 3) + "'}",
                               CharsetCode::ShiftJis, SavedTextKindOfPath("x/a.CSS")),
            "a{content:'\\0000A9'}");
}

}  // namespace
}  // namespace pellucor
