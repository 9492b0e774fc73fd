/*
 * Turns an OfflineCheckResult into result-pane lines. A failed read gives a single summary line
 * carrying the failure. Otherwise there is one line per finding, in the order the files were
 * checked, then a summary of counts.
 */
#include "check/OfflineCheckLines.h"

namespace pellucor {

std::vector<std::string> OfflineCheckLines(const OfflineCheckResult& result) {
  std::vector<std::string> lines;
  const std::string summary = "◇【 オフライン確認 】 ";
  if (!result.ok()) {
    lines.push_back(summary + "できません： " + result.failure);
    return lines;
  }
  for (const OfflineFinding& finding : result.findings) {
    if (finding.kind == FindingKind::Missing) {
      lines.push_back("▲【 見つかりません 】 " + finding.target + "  ← " + finding.reference);
    } else if (finding.kind == FindingKind::Unreadable) {
      lines.push_back("▼【 読めません 】 " + finding.target + "  (" + finding.reason + ")");
    } else {
      // Any kind other than Missing and Unreadable lands here as a web line. It shows the file the
      // reference stands in, not the reference.
      lines.push_back("△【 Webへ 】 " + finding.target + "  ← " + finding.file);
    }
  }
  std::string last = summary + std::to_string(result.referenceCount) + " 個の参照、";
  if (result.findings.empty()) {
    last += "すべて保存済み";
  } else {
    last += "見つかりません " + std::to_string(result.Count(FindingKind::Missing)) + "、Webへ " +
            std::to_string(result.Count(FindingKind::Leak));
    // Once any finding exists, the missing and web counts are shown even when zero. The unreadable
    // count is shown only when nonzero.
    if (const std::size_t unreadable = result.Count(FindingKind::Unreadable); unreadable > 0)
      last += "、読めません " + std::to_string(unreadable);
  }
  lines.push_back(std::move(last));
  return lines;
}

}  // namespace pellucor
