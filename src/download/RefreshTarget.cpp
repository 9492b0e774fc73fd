#include "download/RefreshTarget.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "download/AllFrames.h"
#include "html/MetaRefresh.h"
#include "text/ShiftJis.h"
#include "text/TextFile.h"
#include "web/PageFiles.h"
#include "web/UrlForms.h"

namespace pellucor {
namespace {

// Scheme and host name no case; the rest of an address does.
bool SameAddress(std::string_view a, std::string_view b) {
  const std::string rootA = UrlRoot(a);
  const std::string rootB = UrlRoot(b);
  return LowerAsciiBytes(rootA) == LowerAsciiBytes(rootB) &&
         a.substr(std::min(rootA.size(), a.size())) == b.substr(std::min(rootB.size(), b.size()));
}

void PercentEncode(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// A file's path as a reference in the refresh's value: what would end the value or the address
// early, or what a browser reads as a query, a fragment, an escape or a character reference, is
// percent-encoded. None of these bytes is the second byte of a Shift_JIS character.
std::string AsFileReference(std::string_view path) {
  std::string reference;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '%' || c == '#' || c == '?' || c == '"' || c == '\'' ||
        c == '&' || c == '<' || c == '>') {
      PercentEncode(reference, byte);
    } else {
      reference += c;
    }
  }
  return reference;
}

// A web address as it is written back into the value: its quotes could end the value early,
// and its ampersands are written as a page writes them.
std::string AsWebReference(std::string_view url) {
  std::string reference;
  for (const char c : url) {
    if (c == '"' || c == '\'') {
      PercentEncode(reference, static_cast<unsigned char>(c));
    } else if (c == '&') {
      reference += "&amp;";
    } else {
      reference += c;
    }
  }
  return reference;
}

// The saved page's refresh made to lead to `reference`: empty, or why it could not be.
std::string PointRefreshAt(DownloadEngine& engine, const std::string& pageFile,
                           std::string_view reference) {
  const LoadedTextFile page = ReadTextFile(pageFile);
  if (page.status != FileReadStatus::Read)
    return page.error.empty() ? "cannot read the saved page " + pageFile : page.error;
  const std::optional<MetaRefresh> refresh = FindMetaRefresh(page.text);
  if (!refresh) return "the saved page " + pageFile + " holds no refresh to rewrite";
  std::string text = page.text;
  text.replace(refresh->begin, refresh->end - refresh->begin, reference);
  if (text == page.text) return {};
  const SaveResult saved = engine.WriteRunFile(text, pageFile);
  if (saved.outcome != SaveOutcome::Written)
    return "cannot write the saved page " + pageFile + "  (" + saved.reason + ")";
  return {};
}

}  // namespace

RefreshTargetResult DownloadRefreshTarget(DownloadEngine& engine) {
  RefreshTargetResult result;
  const std::string pageFile = engine.PageWrittenThisRun();
  if (engine.lastRunResult != 0 || engine.StopPressed() || engine.run.RefreshTarget.empty() ||
      pageFile.empty())
    return result;
  const std::string pageUrl = engine.run.RunPageUrl;
  result.target = engine.run.RefreshTarget;
  const std::string folder = engine.RunFolder();
  const auto mode = static_cast<UrlDecodeMode>(engine.tab.RadioGroupDLUrlWebDecode);

  // A refresh back to the page (or to another address of its file, "dir/" and
  // "dir/index.html") is not fetched again: another run would only save the page over itself.
  if (SameAddress(result.target, pageUrl) ||
      PagePath(result.target, folder, mode) == PagePath(pageUrl, folder, mode)) {
    result.outcome = RefreshOutcome::ItsOwnPage;
    result.file = pageFile;
    result.reason = PointRefreshAt(engine, pageFile, AsFileReference(FileNameOfPath(pageFile)));
    return result;
  }

  // The target's run fills the tab and the run's memory with its own; the page's are put back.
  DownloadTab pageTab = engine.tab;
  DownloadRunState pageRun = engine.run;
  const int pageResult = engine.lastRunResult;
  // As for a frame page: its run lists its own frames only, leaves the folder as it is and
  // writes no reports over the page's.
  engine.tab.RadioGroupDLFrameDownload = 0;
  engine.tab.CheckBoxDontEmptyFolder = true;
  engine.tab.CheckBoxDLDontMakeCSSlist = true;
  engine.tab.ListBoxWBInFrameFileList.clear();
  engine.run.FrameList.clear();
  engine.run.InlineFrameList.Clear();
  engine.run.KeptPageFile.clear();
  engine.DLInFrameFileGo(result.target, folder, result.target);
  const std::string targetFile = engine.PageWrittenThisRun();
  // A server's error page stands for no page: the refresh is better left leading to the web,
  // where the check names it, than to a saved "not found".
  const bool saved = engine.lastRunResult == 0 && !engine.StopPressed() &&
                     engine.run.PageStatus < 400 && !targetFile.empty();
  const long targetStatus = engine.run.PageStatus;
  const std::string keptFile = engine.run.KeptPageFile;
  engine.tab = std::move(pageTab);
  engine.run = std::move(pageRun);
  engine.lastRunResult = pageResult;

  if (saved) {
    const std::string relative =
        std::filesystem::path(targetFile)
            .lexically_relative(std::filesystem::path(pageFile).parent_path())
            .generic_string();
    result.reason = PointRefreshAt(engine, pageFile, AsFileReference(relative));
    if (result.reason.empty()) {
      result.outcome = RefreshOutcome::Saved;
      result.file = targetFile;
      return result;
    }
  } else if (!keptFile.empty()) {
    result.reason = "kept, as no download of it wrote it: " + keptFile;
  } else if (targetStatus >= 400) {
    result.reason = "HTTP " + std::to_string(targetStatus);
  }
  result.outcome = RefreshOutcome::NotSaved;
  if (std::string kept = PointRefreshAt(engine, pageFile, AsWebReference(result.target));
      !kept.empty() && result.reason.empty())
    result.reason = std::move(kept);
  return result;
}

}  // namespace pellucor
