#include "download/AllFrames.h"

#include <deque>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "download/ReferencePasses.h"
#include "html/StartTag.h"
#include "text/TextFile.h"
#include "text/TextTrim.h"
#include "web/CombineUrl.h"
#include "web/UrlForms.h"
#include "web/UrlKinds.h"

namespace pellucor {

std::string FrameAddress(std::string_view pageUrl, std::string_view frame) {
  std::string target(TrimControlChars(frame));
  if (target.starts_with("//")) target = std::string(SchemeOf(pageUrl)) + ":" + target;
  if (!IsWebUrl(target)) target = CombineUrl(pageUrl, target);
  return IsWebUrl(target) ? target : std::string();
}

namespace {

// The first "name_N.ext" (N from 2) beside `taken` that is free, or that holds an earlier save of
// the frame at `url`.
std::string FreeNameBeside(const std::string& taken, std::string_view url) {
  const std::filesystem::path path(taken);
  const std::string stem = path.stem().string();
  const std::string extension = path.extension().string();
  for (int number = 2;; ++number) {
    std::string candidate =
        (path.parent_path() / (stem + "_" + std::to_string(number) + extension)).string();
    if (!FileExists(candidate) || IsEarlierSaveOf(candidate, url)) return candidate;
  }
}

// Makes every frame and inline frame of the saved page `parentFile` that leads to the file
// `oldFile` lead to `newFile` instead. False when the page cannot be read or written, or holds
// no such frame (then nothing leads to the new file).
bool LeadFramesTo(DownloadEngine& engine, const std::string& parentFile, const std::string& oldFile,
                  const std::string& newFile) {
  const LoadedTextFile parent = ReadTextFile(parentFile);
  if (parent.status != FileReadStatus::Read) return false;
  const std::filesystem::path folder = std::filesystem::path(parentFile).parent_path();
  const std::filesystem::path target = std::filesystem::path(oldFile).lexically_normal();
  const std::string reference =
      std::filesystem::path(newFile).lexically_relative(folder).generic_string();
  std::string text = parent.text;
  // Replaced from the end, so that the places found before stay where they are.
  std::vector<std::pair<std::size_t, std::size_t>> places;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    ++at;
    const std::string_view name(text.data() + at, NameLength(text, at));
    at += name.size();
    if (!SameName(name, "frame") && !SameName(name, "iframe")) continue;
    ForEachAttribute(text, at, [&](const TagAttribute& attribute) {
      if (!attribute.hasValue || !SameName(attribute.name, "src") || attribute.value.empty() ||
          IsWebUrl(attribute.value))
        return;
      if ((folder / std::string(attribute.value)).lexically_normal() == target)
        places.emplace_back(attribute.valueBegin, attribute.value.size());
    });
  }
  if (places.empty()) return false;
  for (auto place = places.rbegin(); place != places.rend(); ++place)
    text.replace(place->first, place->second, reference);
  return engine.WriteRunFile(text, parentFile).outcome == SaveOutcome::Written;
}

}  // namespace

AllFramesResult DownloadAllFrames(DownloadEngine& engine, std::string_view pageUrl, int levels) {
  DownloadTab& tab = engine.tab;
  const std::vector<std::string> pageFrames = tab.ListBoxWBInFrameFileList;
  const std::string pageFile = tab.BtnEditWBLocalFilename;
  const int pageResult = engine.lastRunResult;
  const int frameAction = tab.RadioGroupDLFrameDownload;
  const std::string folder = engine.RunFolder();

  AllFramesResult result;
  struct Pending {
    std::string url;
    int level;
    std::string parentFile;  // the saved page that holds the frame
  };
  std::deque<Pending> pending;
  std::set<std::string, std::less<>> seen{std::string(pageUrl)};
  // The frame list holds what the last run listed, addressed relative to that run's page.
  const auto queueFramesOf = [&](std::string_view url, int level, const std::string& file) {
    for (const std::string& frame : tab.ListBoxWBInFrameFileList) {
      std::string target = FrameAddress(url, frame);
      if (target.empty() || !seen.insert(target).second) continue;
      if (level > levels) {
        result.beyondLevels.push_back(std::move(target));
      } else {
        pending.push_back({std::move(target), level, file});
      }
    }
  };
  queueFramesOf(pageUrl, 1, pageFile);
  tab.RadioGroupDLFrameDownload = 0;
  while (!pending.empty() && !engine.StopPressed()) {
    const Pending next = std::move(pending.front());
    pending.pop_front();
    // Each frame page's run lists its own frames only, and its saved text is rewritten by
    // that list alone, as a run of it started from the URL box would be.
    tab.ListBoxWBInFrameFileList.clear();
    engine.run.FrameList.clear();
    engine.run.InlineFrameList.Clear();
    engine.run.KeptPageFile.clear();
    engine.DLInFrameFileGo(next.url, folder, next.url);
    if (const std::string kept = engine.run.KeptPageFile; !kept.empty() && !engine.StopPressed()) {
      // The user's file keeps its name; the frame takes the next free one.
      const std::string free = FreeNameBeside(kept, next.url);
      tab.CheckBoxDLsaveThisname = true;
      tab.EditDLSaveFilename = std::filesystem::path(free).filename().string();
      engine.run.KeptPageFile.clear();
      engine.DLInFrameFileGo(next.url, folder, next.url);
      tab.CheckBoxDLsaveThisname = false;
      tab.EditDLSaveFilename.clear();
      const bool renamed = engine.lastRunResult == 0 && engine.run.KeptPageFile.empty() &&
                           LeadFramesTo(engine, next.parentFile, kept, free);
      result.keptFiles.push_back(kept);
      result.renamedFiles.push_back(renamed ? free : std::string());
      if (!renamed) engine.lastRunResult = -1;
    }
    (engine.lastRunResult == 0 ? result.saved : result.failed).push_back(next.url);
    queueFramesOf(next.url, next.level + 1, tab.BtnEditWBLocalFilename);
  }
  tab.RadioGroupDLFrameDownload = frameAction;
  tab.ListBoxWBInFrameFileList = pageFrames;
  tab.BtnEditWBLocalFilename = pageFile;
  engine.lastRunResult = pageResult;
  return result;
}

}  // namespace pellucor
