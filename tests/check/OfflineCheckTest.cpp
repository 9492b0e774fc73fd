/*
 * Tests CheckSavedPage by writing small sites into temporary folders and checking their
 * index.html. The table-driven test turns each result's findings into text lines relative to the
 * folder and compares them, in order, with the expected lines; it also compares the reference
 * count. The other tests check that a relative page path is taken from the working folder. They
 * also check that a page which is missing, a folder or a named pipe gives a failure with no
 * references and no findings.
 */
#include "check/OfflineCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/Iconv.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

using testing::Iconv;
using testing::Sjis;
using testing::TempFolder;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

// A saved site: file names below the folder and their bytes. "{folder}" in a text stands for
// the folder's absolute path.
using Files = std::vector<std::pair<std::string, std::string>>;

// Replaces every "{folder}" with the folder path; 8 is the placeholder's length. The next search
// starts after the inserted path, so a path that itself contains "{folder}" is not replaced again.
// For folder "/tmp/f", "{folder}/a.gif" becomes "/tmp/f/a.gif".
std::string WithFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find("{folder}"); at != std::string::npos;
       at = text.find("{folder}", at + folder.size()))
    text.replace(at, 8, folder);
  return text;
}

// The findings as "missing FILE: REFERENCE -> TARGET" with FILE and TARGET below the folder
// written relative to it, so that a table row reads like the site.
Strings Lines(const OfflineCheckResult& result, const std::string& folder) {
  // Strips the folder and its slash only from paths inside it: "/tmp/f/img/a.gif" shows as
  // "img/a.gif", while URLs and "/img/logo.gif" stay whole. Testing with the slash keeps a sibling
  // such as "/tmp/f2" from matching.
  const auto shown = [&folder](const std::string& path) {
    return path.starts_with(folder + "/") ? path.substr(folder.size() + 1) : path;
  };
  Strings lines;
  // Any kind other than Missing prints as "leak ". The count check in the table test makes sure no
  // other kind reaches this loop there.
  for (const OfflineFinding& finding : result.findings)
    lines.push_back((finding.kind == FindingKind::Missing ? "missing " : "leak ") +
                    shown(finding.file) + ": " + finding.reference + " -> " +
                    shown(finding.target));
  return lines;
}

// One site: its files, the number of references the check should count, and the expected finding
// lines in the order the check reports them, with "{folder}" allowed in those lines.
struct Case {
  const char* name;
  Files files;  // the page checked is index.html
  std::size_t references;
  Strings findings;
};

// The bytes of every image file in the table. In "a frame showing an image is no page", the "<img
// src=x.gif>" after them adds no reference, so a framed image is not read as a page.
const std::string kImage = "GIF89a";

// Worked count for "everything saved": index.html gives 6 (style sheet, script, icon, body
// background, image and inner frame), site.css gives 2, base.css 1 and news.html 1, making 10. The
// a and form links, the data: image, "#top" and the empty src add nothing. In "query strings and
// fragments" the query is cut, so "c.php?id=2" targets c.php and is missing even though c.php@id=2
// exists.
const Case kCases[] = {
    {"everything saved",
     {{"index.html",
       "<html><head><link rel=stylesheet href='css/site.css'><script src='js/a.js'></script>"
       "<link rel=icon href=favicon.ico></head><body background='img/bg.gif'>"
       "<img src='img/a.gif'><a href='http://example.com/'>web link</a>"
       "<form action='https://example.com/post'></form>"
       "<img src='data:image/gif;base64,R0lGODlh'><a href='#top'>top</a><img src=''>"
       "<iframe src='inner/news.html'></iframe></body></html>"},
      {"css/site.css", "@import 'base.css';\nbody { background: url(../img/bg.gif) }"},
      {"css/base.css", "h1 { background: url(\"../img/a.gif\") }"},
      {"js/a.js", "var a;"},
      {"favicon.ico", kImage},
      {"img/bg.gif", kImage},
      {"img/a.gif", kImage},
      {"inner/news.html", "<p>news<img src='../img/a.gif'></p>"}},
     10,
     {}},
    {"missing image",
     {{"index.html", "<img src='img/here.gif'><img src='img/gone.gif'>"}, {"img/here.gif", kImage}},
     2,
     {"missing index.html: img/gone.gif -> img/gone.gif"}},
    {"a folder is no file",
     {{"index.html", "<img src='img'>"}, {"img/x.gif", kImage}},
     1,
     {"missing index.html: img -> img"}},
    {"leaks: http, https and protocol-relative",
     {{"index.html",
       "<script src='http://example.com/a.js'></script><img src='HTTPS://example.com/b.gif'>"
       "<link rel=stylesheet href='//cdn.example/c.css'>"}},
     3,
     {"leak index.html: http://example.com/a.js -> http://example.com/a.js",
      "leak index.html: HTTPS://example.com/b.gif -> HTTPS://example.com/b.gif",
      "leak index.html: //cdn.example/c.css -> //cdn.example/c.css"}},
    {"srcset candidates",
     {{"index.html",
       "<img src=a.gif srcset='a.gif 1x, b%202.gif 2x, http://e.example/c.gif 3x'>"
       "<picture><source srcset='w.webp 100w, x.webp 200w'><img src=a.gif></picture>"},
      {"a.gif", kImage},
      {"b 2.gif", kImage},
      {"w.webp", kImage}},
     7,
     {"leak index.html: http://e.example/c.gif -> http://e.example/c.gif",
      "missing index.html: x.webp -> x.webp"}},
    {"base pointing to the web",
     {{"index.html",
       "<head><base href='http://example.com/site/'></head><img src='a.gif'>"
       "<style>p{background:url(/bg.gif)}</style>"},
      {"a.gif", kImage}},
     2,
     {"leak index.html: a.gif -> http://example.com/site/a.gif",
      "leak index.html: /bg.gif -> http://example.com/bg.gif"}},
    {"relative base",
     {{"index.html", "<base href='files/'><img src='a.gif'><img src='../b.gif'>"},
      {"files/a.gif", kImage},
      {"a.gif", kImage}},
     2,
     {"missing index.html: ../b.gif -> b.gif"}},
    {"character references in attributes",
     {{"index.html", "<img src='a&amp;b.gif'><img src='c&#x26;d.gif'><img src='e&f.gif'>"},
      {"a&b.gif", kImage},
      {"c&d.gif", kImage},
      {"e&f.gif", kImage}},
     3,
     {}},
    {"CSS url() quoted, unquoted and in comments",
     {{"index.html", "<link rel=stylesheet href=s.css>"},
      {"s.css",
       "/* url(commented.gif) */ a { background: url(a.gif) }\n"
       "b { background: url( \"b.gif\" ) } c { background: url('c.gif') }\n"
       "d { content: \"url(text.gif)\" } /* unclosed url(x.gif)"},
      {"a.gif", kImage},
      {"b.gif", kImage}},
     4,
     {"missing s.css: c.gif -> c.gif"}},
    {"style sheets resolve against their own folder",
     {{"index.html", "<link rel=stylesheet href='css/s.css'><p style='background:url(p.gif)'>"},
      {"css/s.css", "a{background:url(img/x.gif)} b{background:url(../img/x.gif)}"},
      {"img/x.gif", kImage}},
     4,
     {"missing index.html: p.gif -> p.gif", "missing css/s.css: img/x.gif -> css/img/x.gif"}},
    {"@import chain and a cycle",
     {{"index.html",
       "<link rel=stylesheet href=a.css><style>@import url(b.css);</style>"
       "<link rel=stylesheet href='./a.css'>"},
      {"a.css", "@import \"b.css\";\na{background:url(gone-a.gif)}"},
      {"b.css", "@import url(a.css);\n@import 'c.css';\nb{background:url(gone-b.gif)}"},
      {"c.css", "@import 'missing.css';"}},
     9,
     {"missing a.css: gone-a.gif -> gone-a.gif", "missing b.css: gone-b.gif -> gone-b.gif",
      "missing c.css: missing.css -> missing.css"}},
    {"inner frame missing an image",
     {{"index.html", "<iframe src='inner/news.html'></iframe>"},
      {"inner/news.html", "<img src='../img/photo.jpg'><iframe src='../index.html'></iframe>"}},
     3,
     {"missing inner/news.html: ../img/photo.jpg -> img/photo.jpg"}},
    {"frames of a frameset, one a missing page",
     {{"index.html", "<frameset><frame src='menu.html'><frame src='main.html'></frameset>"},
      {"menu.html", "<link rel=stylesheet href='http://example.com/m.css'>"}},
     3,
     {"missing index.html: main.html -> main.html",
      "leak menu.html: http://example.com/m.css -> http://example.com/m.css"}},
    {"a frame showing an image is no page",
     {{"index.html", "<iframe src='a.gif'></iframe>"}, {"a.gif", "GIF89a<img src=x.gif>"}},
     1,
     {}},
    {"srcdoc resolves against the page",
     {{"index.html", "<iframe srcdoc=\"<img src='a.gif'><img src='gone.gif'>\"></iframe>"},
      {"a.gif", kImage}},
     2,
     {"missing index.html: gone.gif -> gone.gif"}},
    {"query strings and fragments",
     {{"index.html",
       "<link rel=stylesheet href='a.css?v=1'><img src='b.gif#frag'><img src='c.php?id=2'>"},
      {"a.css", "a{background:url(b.gif?size=2)}"},
      {"b.gif", kImage},
      {"c.php@id=2", kImage}},
     4,
     {"missing index.html: c.php?id=2 -> c.php"}},
    {"percent-encoded names",
     {{"index.html", "<img src='my%20photo.gif'><img src='100%25.gif'><img src='a%2Fb.gif'>"},
      {"my photo.gif", kImage},
      {"100%.gif", kImage}},
     3,
     {"missing index.html: a%2Fb.gif -> a%2Fb.gif"}},
    {"root-relative references name the system root",
     {{"index.html", "<img src='/img/logo.gif'>"}, {"img/logo.gif", kImage}},
     1,
     {"missing index.html: /img/logo.gif -> /img/logo.gif"}},
    {"file URLs",
     {{"index.html",
       "<img src='file://{folder}/a.gif'><img src='file://localhost{folder}/b.gif'>"
       "<img src='file://server/share/a.gif'>"},
      {"a.gif", kImage}},
     3,
     {"missing index.html: file://localhost{folder}/b.gif -> b.gif",
      "missing index.html: file://server/share/a.gif -> file://server/share/a.gif"}},
    {"Shift_JIS page naming a Japanese file",
     {{"index.html",
       Sjis("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
            "<img src='画像/表示.gif'><img src='画像/ない.gif'>")},
      {"画像/表示.gif", kImage}},
     2,
     {"missing index.html: 画像/ない.gif -> 画像/ない.gif"}},
    {"EUC-JP page and a Shift_JIS style sheet without declarations",
     {{"index.html",
       *Iconv("UTF-8", "EUC-JP",
              "<meta charset=\"euc-jp\"><img src='写真.jpg'><link rel=stylesheet href='s.css'>")},
      {"s.css", Sjis("a{background:url(背景.gif)} b{background:url(ない.gif)}")},
      {"写真.jpg", kImage},
      {"背景.gif", kImage}},
     4,
     {"missing s.css: ない.gif -> ない.gif"}},
    {"a refresh to a saved page is followed there",
     {{"index.html", "<head><meta http-equiv=refresh content=\"0; URL='dir/t.html'\"></head>"},
      {"dir/t.html",
       "<img src='gone.gif'><meta http-equiv=refresh content='0;url=../index.html'>"}},
     3,
     {"missing dir/t.html: gone.gif -> dir/gone.gif"}},
    {"a refresh to a page not saved",
     {{"index.html", "<meta http-equiv=refresh content='0;url=t.html'>"}},
     1,
     {"missing index.html: t.html -> t.html"}},
    {"a refresh to the web",
     {{"index.html", "<meta http-equiv=\"Refresh\" content=\"5; url=http://example.com/t.html\">"}},
     1,
     {"leak index.html: http://example.com/t.html -> http://example.com/t.html"}},
    {"a refresh back to the page itself ends there",
     {{"index.html", "<meta http-equiv=refresh content='0;url=index.html'><img src=a.gif>"},
      {"a.gif", kImage}},
     2,
     {}},
    {"references that load nothing are not counted",
     {{"index.html",
       "<img src='javascript:void(0)'><iframe src='about:blank'></iframe>"
       "<img src='blob:x'><img src='#x'><img src='  '><a href='gone.html'>x</a>"
       "<img src='mailto:a@b'><img src='res://x.gif'>"}},
     1,
     {"missing index.html: res://x.gif -> res://x.gif"}},
};

TEST(CheckSavedPage, FindsWhatIsMissingAndWhatLeaks) {
  // In "@import chain and a cycle" the count of 9 is 3 from index.html, 2 from a.css, 3 from b.css
  // and 1 from c.css. a.css is linked twice and imported back from b.css, yet its own references
  // are counted and reported once, so the cycle ends.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so no file from one case can satisfy a reference in the next.
    TempFolder folder;
    for (const auto& [name, bytes] : c.files)
      WriteBytes(folder / name, WithFolder(bytes, folder.path()));
    const OfflineCheckResult result = CheckSavedPage(folder / "index.html");
    // ASSERT returns from the whole test, so a failing case also skips every case after it.
    ASSERT_TRUE(result.ok()) << result.failure;
    Strings expected;
    // Expected lines get the same replacement, as file URLs put the folder path into references.
    for (const std::string& line : c.findings)
      expected.push_back(WithFolder(line, folder.path()));
    // Compared as a whole vector, so the order of findings matters as well as their text.
    EXPECT_EQ(Lines(result, folder.path()), expected);
    EXPECT_EQ(result.referenceCount, c.references);
    // The two kinds must add up to all findings, so no case here yields an unreadable sheet or
    // another kind that Lines would print as a leak.
    EXPECT_EQ(result.Count(FindingKind::Missing) + result.Count(FindingKind::Leak),
              result.findings.size());
  }
}

// The path is relative and has "." and ".." steps. Both the page and the finding's target must
// come out absolute and normalized under the temporary folder.
TEST(CheckSavedPage, ARelativePathIsTakenFromTheWorkingFolder) {
  TempFolder folder;
  WriteBytes(folder / "site/index.html", "<img src='a.gif'>");
  const std::string working = std::filesystem::current_path().string();
  std::filesystem::current_path(folder.path());
  const OfflineCheckResult result = CheckSavedPage("site/../site/./index.html");
  // Set back before any assertion can return early, so later tests run in the original working
  // folder.
  std::filesystem::current_path(working);
  EXPECT_EQ(result.page, folder / "site/index.html");
  ASSERT_EQ(result.findings.size(), 1u);
  // a.gif resolves against the page's own folder, site, not the working folder.
  EXPECT_EQ(result.findings[0].target, folder / "site/a.gif");
}

// Each way of failing must give ok() false and a failure naming the path and its cause. It must
// also leave the result empty: no references counted and no findings.
TEST(CheckSavedPage, APageThatCannotBeReadIsAFailure) {
  TempFolder folder;
  // A folder whose name ends in .html, so only its type can make it unreadable.
  std::filesystem::create_directories(folder / "folder.html");
  // The pipe must be created, or the last case would check only a missing file.
  ASSERT_EQ(::mkfifo((folder / "pipe.html").c_str(), 0600), 0);
  struct FailureCase {
    const char* name;
    std::string path;
    std::string failure;
  } cases[] = {
      {"no such file", folder / "none.html",
       "cannot read " + (folder / "none.html") + ": no such file"},
      {"a folder", folder / "folder.html",
       "cannot read " + (folder / "folder.html") + ": not a regular file"},
      // Refused at once: waiting for a writer would hang the check.
      {"a named pipe", folder / "pipe.html",
       "cannot read " + (folder / "pipe.html") + ": not a regular file"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OfflineCheckResult result = CheckSavedPage(c.path);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.referenceCount, 0u);
    EXPECT_TRUE(result.findings.empty());
  }
}

}  // namespace
}  // namespace pellucor
