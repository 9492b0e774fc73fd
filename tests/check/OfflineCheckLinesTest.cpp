/*
 * Checks that OfflineCheckLines renders a check result as one line per finding, each starting with
 * a mark for its kind. A summary line follows with the reference count and a count for each kind
 * that occurs. A failed check gives only the summary, carrying its message.
 */
#include "check/OfflineCheckLines.h"

#include <gtest/gtest.h>

namespace pellucor {
namespace {

TEST(OfflineCheckLines, EachFindingWithItsMarkThenTheSummary) {
  OfflineCheckResult result;
  result.page = "/s/index.html";
  result.referenceCount = 14;
  EXPECT_EQ(OfflineCheckLines(result),
            std::vector<std::string>{"◇【 オフライン確認 】 14 個の参照、すべて保存済み"});

  result.findings = {
      {FindingKind::Missing, "/s/index.html", "img/a.png", "/s/img/a.png", {}},
      {FindingKind::Leak,
       "/s/css/style.css",
       "http://example.com/x.png",
       "http://example.com/x.png",
       {}},
  };
  // A missing file shows its resolved target and then the reference. A leak shows its URL and then
  // the file that named it.
  EXPECT_EQ(
      OfflineCheckLines(result),
      (std::vector<std::string>{"▲【 見つかりません 】 /s/img/a.png  ← img/a.png",
                                "△【 Webへ 】 http://example.com/x.png  ← /s/css/style.css",
                                "◇【 オフライン確認 】 14 個の参照、見つかりません 1、Webへ 1"}));

  // A sheet that could not be read is counted only when there is one.
  result.findings.push_back({FindingKind::Unreadable, "/s/index.html", "css/big.css",
                             "/s/css/big.css", "larger than 64 MiB"});
  // end()[-2] is the last finding line, the one just before the summary.
  EXPECT_EQ(OfflineCheckLines(result).end()[-2],
            "▼【 読めません 】 /s/css/big.css  (larger than 64 MiB)");
  EXPECT_EQ(OfflineCheckLines(result).back(),
            "◇【 オフライン確認 】 14 個の参照、見つかりません 1、Webへ 1、読めません 1");

  OfflineCheckResult unread;
  unread.failure = "cannot read /s/x.html: No such file or directory";
  EXPECT_EQ(
      OfflineCheckLines(unread),
      std::vector<std::string>{
          "◇【 オフライン確認 】 できません： cannot read /s/x.html: No such file or directory"});
}

}  // namespace
}  // namespace pellucor
