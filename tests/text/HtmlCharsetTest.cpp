/*
 * Tests how the charset of HTML and resource text is found and how the text is turned into
 * Shift_JIS. Detection weighs a charset declared in the head (meta, XML prolog or @charset), a
 * byte order mark and whether the bytes are valid UTF-8. Conversion may also rename the
 * declaration to Shift_JIS and, on some routes, turn line ends into CR LF. Later tests cover pages
 * in other languages' charsets, mapped through LegacyConverterName, and the parsing of charset
 * labels from server headers.
 */
#include "text/HtmlCharset.h"

#include <gtest/gtest.h>

#include "support/Iconv.h"
#include "text/CodePage932.h"
#include "text/LegacyCharset.h"

namespace pellucor {
namespace {

using testing::Iconv;
using testing::Sjis;

// The charset is inserted exactly as given, so callers can pass malformed labels such as
// "iso-2022-jp>". The CR LF after </head> lets the expected outputs show whether line ends were
// touched.
std::string Page(std::string_view charset, std::string_view body) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
         std::string(charset) + "\"></head>\r\n<body>" + std::string(body) + "</body></html>";
}

TEST(NormalizeLineEnds, EveryLineEndBecomesCrLfAndBlankLinesStay) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\r\nb", "a\r\nb"},
      {"a\nb", "a\r\nb"},
      {"a\n\nb", "a\r\n\r\nb"},
      {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
      {"a\n\n\n\nb", "a\r\n\r\n\r\n\r\nb"},  // a code listing's blank lines stay
      {"a\r\rb", "a\r\rb"},                  // lone CRs are kept
      {"a\r\r\nb", "a\r\r\nb"},
      {"a\n\r\r\nb", "a\r\n\r\r\nb"},
      {"\n", "\r\n"},
  };
  // A lone LF becomes CR LF, while a lone CR and an existing CR LF stay. For example, "a\n\r\r\nb"
  // gives "a\r\n" from the LF, keeps the lone CR, then keeps "\r\nb".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(NormalizeLineEnds(c.in), c.out);
  }
}

struct ConvertCase {
  const char* name;
  std::string in;
  CharsetCode charset;
  std::string out;
};

// Gives gtest the case name instead of a dump of the struct's bytes, so a failing parameter is
// named.
void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << c.name;
}

class ConvertHtmlToSjisTest : public ::testing::TestWithParam<ConvertCase> {};

// ok() is asserted first, so the text is compared only after a successful conversion.
TEST_P(ConvertHtmlToSjisTest, GivesTheShiftJisText) {
  const ConvertedText converted = ConvertHtmlToSjis(GetParam().in, GetParam().charset);
  ASSERT_TRUE(converted.ok());
  EXPECT_EQ(converted.text, GetParam().out);
}

// These are namespace-scope fixtures built at static initialisation. kSjisPage is the whole
// declared page converted to CP932, and kBareSjis carries no declaration.
const std::string kJapanese = "日本語のページ";
const std::string kUtf8Page = Page("utf-8", kJapanese);
const std::string kSjisPage = *Iconv("UTF-8", "CP932", Page("Shift_JIS", kJapanese));
const std::string kBareSjis = Sjis("<p>" + kJapanese + "</p>");

// Under Automatic, a converted page keeps its declared label ("utf-8", "EUC-JP"), but other
// spellings of Shift_JIS are rewritten to "Shift_JIS", even a quoted "x-jis" after the page. Line
// ends depend on the route: undeclared UTF-8 and forced EUC-JP, ISO-2022-JP and UTF-8N turn LF
// into CR LF, declared ISO-2022-JP keeps its LFs, and forced Shift_JIS or the unknown code 9 leave
// the bytes alone. Malformed bytes under forced UTF-8 become the mark for 65533.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertHtmlToSjisTest,
    ::testing::Values(
        ConvertCase{"empty", "", CharsetCode::Automatic, ""},
        ConvertCase{"declared UTF-8", kUtf8Page, CharsetCode::Automatic,
                    Sjis(Page("utf-8", kJapanese))},
        ConvertCase{"declared Shift_JIS stays", kSjisPage, CharsetCode::Automatic, kSjisPage},
        ConvertCase{"x-sjis without quote is Shift_JIS", Sjis(Page("x-sjis", kJapanese)),
                    CharsetCode::Automatic, Sjis(Page("x-sjis", kJapanese))},
        ConvertCase{"other Shift_JIS spellings are renamed",
                    Sjis(Page("Shift-JIS", kJapanese)) + "\"x-jis\"", CharsetCode::Automatic,
                    Sjis(Page("Shift_JIS", kJapanese)) + "\"Shift_JIS\""},
        ConvertCase{"declared EUC-JP", *Iconv("UTF-8", "EUC-JP", Page("EUC-JP", kJapanese)),
                    CharsetCode::Automatic, Sjis(Page("EUC-JP", kJapanese))},
        ConvertCase{"declared ISO-2022-JP keeps its line ends",
                    *Iconv("UTF-8", "ISO-2022-JP", Page("ISO-2022-JP", kJapanese) + "\n\n"),
                    CharsetCode::Automatic, Sjis(Page("ISO-2022-JP", kJapanese)) + "\n\n"},
        ConvertCase{"iso-2022-jp without quote falls to the UTF-8 attempt",
                    Page("iso-2022-jp>", "abc"), CharsetCode::Automatic,
                    Page("iso-2022-jp>", "abc")},
        ConvertCase{"undeclared UTF-8 is converted", "<p>" + kJapanese + "</p>\n\n",
                    CharsetCode::Automatic, Sjis("<p>" + kJapanese + "</p>\r\n\r\n")},
        ConvertCase{"undeclared Shift_JIS stays as it is", kBareSjis, CharsetCode::Automatic,
                    kBareSjis},
        ConvertCase{"ASCII passes through", "<p>plain</p>", CharsetCode::Automatic, "<p>plain</p>"},
        ConvertCase{"byte order mark is removed", "\xEF\xBB\xBF<p>" + kJapanese,
                    CharsetCode::Automatic, Sjis("<p>" + kJapanese)},
        ConvertCase{"declaration after </head> does not count",
                    "<head></head><meta charset=\"euc-jp\">" + kBareSjis, CharsetCode::Automatic,
                    "<head></head><meta charset=\"euc-jp\">" + kBareSjis},
        ConvertCase{"head ends at <script> without </head>",
                    "<script>var s=\"euc-jp\";</script>" + kJapanese, CharsetCode::Automatic,
                    Sjis("<script>var s=\"euc-jp\";</script>" + kJapanese)},
        ConvertCase{"forced EUC-JP", *Iconv("UTF-8", "EUC-JP", kJapanese + "\n\n\n\n"),
                    CharsetCode::EucJp, Sjis(kJapanese + "\r\n\r\n\r\n\r\n")},
        ConvertCase{"runs of CR LF are kept", "a\r\n\r\n\r\nb\r\nc\r\n\r\n", CharsetCode::EucJp,
                    "a\r\n\r\n\r\nb\r\nc\r\n\r\n"},
        ConvertCase{"bare and CR LF line ends mixed", "a\n\r\nb\r\n\nc", CharsetCode::EucJp,
                    "a\r\n\r\nb\r\n\r\nc"},
        ConvertCase{"forced UTF-8, malformed bytes become a kept U+FFFD", kJapanese + "\xFF",
                    CharsetCode::Utf8,
                    Sjis(kJapanese) + "\xFD"
                                      "65533\xFE"},
        ConvertCase{"forced UTF-8 drops a byte order mark",
                    "\xEF\xBB\xBF"
                    "a",
                    CharsetCode::Utf8, "a"},
        ConvertCase{"a leading ? is the page's own", "?a", CharsetCode::Utf8N, "?a"},
        ConvertCase{"forced Shift_JIS is untouched", "a\n\n\nb", CharsetCode::ShiftJis, "a\n\n\nb"},
        ConvertCase{"forced ISO-2022-JP", *Iconv("UTF-8", "ISO-2022-JP", kJapanese + "\n"),
                    CharsetCode::Iso2022Jp, Sjis(kJapanese + "\r\n")},
        ConvertCase{"UTF-8N drops the byte order mark", "\xEF\xBB\xBF" + kJapanese + "\n",
                    CharsetCode::Utf8N, Sjis(kJapanese + "\r\n")},
        ConvertCase{"unknown code leaves the text", "a\n\nb", static_cast<CharsetCode>(9),
                    "a\n\nb"}));

// Characters without a Shift_JIS form are kept, by every route from UTF-8, so that the page can
// be saved with all of them.
TEST(ConvertHtmlToSjis, KeepsCharactersShiftJisCannotHold) {
  // None of these characters can be written as plain Shift_JIS, yet no "?" may appear and reading
  // back must restore the exact UTF-8 on all three routes.
  const std::string text = "<p>\u00A9 Rapha\u00EBl \u2014 \u0645\u0631\u062D\u0628\u0627</p>";
  for (const CharsetCode code : {CharsetCode::Automatic, CharsetCode::Utf8, CharsetCode::Utf8N}) {
    SCOPED_TRACE(static_cast<int>(code));
    const ConvertedText converted = ConvertHtmlToSjis(text, code);
    ASSERT_TRUE(converted.ok());
    EXPECT_EQ(converted.text.find('?'), std::string::npos) << converted.text;
    EXPECT_EQ(SjisToUtf8(converted.text), text);
  }
}

TEST(ConvertHtmlToSjis, DeclaredUtf8PageLineEnds) {
  // The four bare LFs become four CR LFs, so a declared UTF-8 page has its line ends normalised
  // like undeclared UTF-8.
  const std::string page = "<head><meta charset=\"utf-8\"></head>\n\n\n\n<p>" + kJapanese;
  EXPECT_EQ(ConvertHtmlToSjis(page, CharsetCode::Automatic).text,
            Sjis("<head><meta charset=\"utf-8\"></head>\r\n\r\n\r\n\r\n<p>" + kJapanese));
}

// The code names what Automatic does, so that a reader that needs the text in another form
// than Shift_JIS (UTF-8 for an HTML parser) reads the same characters.
TEST(DetectHtmlCharset, NamesTheCharsetAutomaticReads) {
  // Pure ASCII is reported as Utf8, and when two declarations appear the first one wins. A page
  // that declares utf-8 but whose body is Shift_JIS is reported as ShiftJis, because the bytes
  // override the label. A CSS @charset counts as a declaration.
  struct Case {
    const char* name;
    std::string in;
    CharsetCode code;
  } cases[] = {
      {"declared UTF-8", kUtf8Page, CharsetCode::Utf8},
      {"declared Shift_JIS", kSjisPage, CharsetCode::ShiftJis},
      {"declared EUC-JP", *Iconv("UTF-8", "EUC-JP", Page("EUC-JP", kJapanese)), CharsetCode::EucJp},
      {"declared ISO-2022-JP", *Iconv("UTF-8", "ISO-2022-JP", Page("ISO-2022-JP", kJapanese)),
       CharsetCode::Iso2022Jp},
      {"Shift_JIS first of two declarations", Page("Shift_JIS", "") + "<meta charset=\"euc-jp\">",
       CharsetCode::ShiftJis},
      {"undeclared UTF-8", "<p>" + kJapanese, CharsetCode::Utf8},
      {"ASCII", "<p>plain</p>", CharsetCode::Utf8},
      {"byte order mark", "\xEF\xBB\xBF<p>" + kJapanese, CharsetCode::Utf8},
      {"undeclared Shift_JIS", kBareSjis, CharsetCode::ShiftJis},
      {"declared UTF-8 that is not", Page("utf-8", Sjis(kJapanese)), CharsetCode::ShiftJis},
      {"declaration after </head>", "<head></head><meta charset=\"euc-jp\">" + kBareSjis,
       CharsetCode::ShiftJis},
      {"style sheet with @charset", "@charset \"EUC-JP\";\nbody{}", CharsetCode::EucJp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectHtmlCharset(c.in), c.code);
  }
}

}  // namespace
}  // namespace pellucor

namespace pellucor {
namespace {

// The resource's own @charset wins over the page's charset. Automatic is the answer both for text
// that reads as UTF-8 (ASCII included) and for the bytes of a Shift_JIS page. EUC-JP or
// ISO-2022-JP bytes take the page's charset.
TEST(ResourceCharset, OwnWordThenUtf8ThenThePagesCharset) {
  struct Case {
    const char* name;
    std::string text;
    CharsetCode page;
    CharsetCode read;
  } cases[] = {
      {"declared", "@charset \"EUC-JP\";\n\xA4\xA2", CharsetCode::ShiftJis, CharsetCode::EucJp},
      {"declared UTF-8", "@charset \"utf-8\";", CharsetCode::EucJp, CharsetCode::Utf8},
      {"EUC-JP bytes of an EUC-JP page", "var a = '\xA4\xA2';", CharsetCode::EucJp,
       CharsetCode::EucJp},
      {"ISO-2022-JP escapes of such a page", "var a = '\x1B$B$\"\x1B(B';", CharsetCode::Iso2022Jp,
       CharsetCode::Iso2022Jp},
      {"UTF-8 bytes read as UTF-8", "var a = '\xE3\x81\x82';", CharsetCode::EucJp,
       CharsetCode::Automatic},
      {"ASCII", "var a = 1;", CharsetCode::EucJp, CharsetCode::Automatic},
      {"a Shift_JIS page's text stays", "var a = '\x82\xA0';", CharsetCode::ShiftJis,
       CharsetCode::Automatic},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourceCharset(c.text, c.page), c.read) << c.name;
}

}  // namespace
}  // namespace pellucor

namespace pellucor {
namespace {

using testing::Iconv;

// Pages in the charsets of other languages are read in the charset they declare, keep every
// character, and then declare the Shift_JIS they are held in.
struct LegacyPageCase {
  const char* name;
  const char* encoding;  // iconv's name of the bytes served
  std::string head;      // with LABEL where the declaration names the charset
  std::string text;      // UTF-8
};

// Each page is encoded by iconv into its served charset, converted with Automatic and read back.
// It must equal the same page built with the label "Shift_JIS", which checks the characters and
// the rewritten declaration together.
TEST(ConvertHtmlToSjis, ReadsPagesInOtherLanguagesCharsetsAsTheyDeclare) {
  const LegacyPageCase cases[] = {
      {"Latin-1 label, read as windows-1252", "CP1252",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=LABEL\">",
       "\u00A9 Rapha\u00EBl \u2013 caf\u00E9 \u00FD\u00FE"},
      {"EUC-KR", "CP949", "<meta charset='LABEL'>", "\uC548\uB155\uD558\uC138\uC694"},
      {"windows-1251", "CP1251", "<meta charset=LABEL>", "\u041F\u0440\u0438\u0432\u0435\u0442"},
      {"GB2312", "GBK", "<meta charset=\"LABEL\" />", "\u4E2D\u6587\u7F51\u9875"},
      {"XML declaration", "ISO-8859-15", "", "\u20AC 5"},
  };
  // Labels pair with cases by index. The first declares iso-8859-1 over CP1252 bytes, so its en
  // dash, which Latin-1 lacks, shows that the label is read as windows-1252.
  const char* labels[] = {"iso-8859-1", "EUC-KR", "windows-1251", "gb2312", "iso-8859-15"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LegacyPageCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto page = [&](std::string_view label) {
      std::string head = c.head;
      // 5 is the length of "LABEL", and only its first occurrence is replaced.
      if (const std::size_t at = head.find("LABEL"); at != std::string::npos)
        head.replace(at, 5, label);
      // The case with an empty head declares its charset only through the XML prolog, which must
      // also come out naming Shift_JIS.
      const std::string prolog =
          head.empty() ? "<?xml version=\"1.0\" encoding=\"" + std::string(label) + "\"?>\r\n"
                       : std::string();
      return prolog + "<html><head>" + head + "<title>" + c.text + "</title></head>\r\n<body><p>" +
             c.text + "</p></body></html>";
    };
    const std::optional<std::string> served = Iconv("UTF-8", c.encoding, page(labels[i]));
    ASSERT_TRUE(served);
    const ConvertedText converted = ConvertHtmlToSjis(*served, CharsetCode::Automatic);
    ASSERT_TRUE(converted.ok());
    EXPECT_EQ(SjisToUtf8(converted.text), page("Shift_JIS"));
  }
}

TEST(ConvertHtmlToSjis, UnknownAndUndeclaredCharsetsKeepTheirBytes) {
  const std::string latin = *Iconv("UTF-8", "CP1252", "caf\u00E9");
  // An unknown label, and a charset= that is only body text, must both leave every byte unchanged.
  for (const std::string& page :
       {"<html><head><meta charset=\"x-unheard-of\"></head><body>" + latin + "</body></html>",
        "<html><head></head><body><p>charset=iso-8859-1 " + latin + "</p></body></html>"}) {
    const ConvertedText converted = ConvertHtmlToSjis(page, CharsetCode::Automatic);
    ASSERT_TRUE(converted.ok());
    EXPECT_EQ(converted.text, page);
  }
}

TEST(CharsetLabels, ServerHeadersAndLabels) {
  // The parameter name matches whatever its case, quotes are stripped, the value ends at ";", and
  // the result is empty when the parameter is absent.
  EXPECT_EQ(CharsetParameter("text/html; charset=EUC-KR"), "EUC-KR");
  EXPECT_EQ(CharsetParameter("text/html;Charset=\"utf-8\"; q=1"), "utf-8");
  EXPECT_EQ(CharsetParameter("text/html"), "");
  // Leading space is trimmed, and aliases map to Japanese codes; euc-kr is not a Japanese code and
  // gives Automatic.
  EXPECT_EQ(CharsetCodeOfLabel(" Windows-31J"), CharsetCode::ShiftJis);
  EXPECT_EQ(CharsetCodeOfLabel("x-euc-jp"), CharsetCode::EucJp);
  EXPECT_EQ(CharsetCodeOfLabel("UTF8"), CharsetCode::Utf8);
  EXPECT_EQ(CharsetCodeOfLabel("euc-kr"), CharsetCode::Automatic);
  // Trailing space is trimmed. Japanese and UTF-8 labels give an empty name because CharsetCode
  // handles them.
  EXPECT_EQ(LegacyConverterName("ISO-8859-1 "), "CP1252");
  EXPECT_EQ(LegacyConverterName("ks_c_5601-1987"), "CP949");
  EXPECT_EQ(LegacyConverterName("euc-jp"), "");
  EXPECT_EQ(LegacyConverterName("utf-8"), "");
}

}  // namespace
}  // namespace pellucor
