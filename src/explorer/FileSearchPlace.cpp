/*
 * Connects a threaded TFindFile to the place's values. Worker-thread handlers only queue found
 * rows and the latest folder under `mutex_`, and post at most one Flush per batch. Flush runs on
 * the window's thread, moves the batch into `values`, and calls `changed`. Finish runs when the
 * search ends, or directly when no worker could be started. It flushes the last batch, writes the
 * summary and re-enables Start and sorting. Posted tasks carry a weak reference to `alive_`, so a
 * task that runs after the place is gone does nothing.
 */
#include "explorer/FileSearchPlace.h"

#include <algorithm>
#include <utility>

#include "files/FoundFileText.h"
#include "text/CodePage932.h"
#include "text/ShiftJis.h"
#include "text/TextTrim.h"

namespace pellucor {

FileSearchPlace::FileSearchPlace(SearchPlaceKind kind, FileSearchHost host)
    : kind_(kind), host_(std::move(host)) {
  finder_.Threaded = true;
  // Flush tasks and the finishing both reach the window's thread through the host's queue.
  finder_.PostToOwner = host_.post;
  finder_.AbortPump = host_.abortPump;
  // Runs on the window's thread before the walk; sorting stays off until Finish because rows keep
  // arriving.
  finder_.OnSearchBegin = [this](TFindFile&) {
    const std::lock_guard lock(mutex_);
    folderCount_ = 0;
    values.sortable = false;
    started_ = std::chrono::steady_clock::now();
  };
  // Runs on the worker; only the newest folder is kept, so one that was not yet flushed is
  // overwritten.
  finder_.OnFolderChange = [this](TFindFile&, const std::string& folder, TFolderIgnore&) {
    const std::lock_guard lock(mutex_);
    ++folderCount_;
    pendingFolder_ = folder;
    // One flush is posted per batch; Flush clears the flag, so the next find posts again.
    if (!flushPosted_) {
      flushPosted_ = true;
      host_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) Flush();
      });
    }
  };
  finder_.OnFileMatch = [this](TFindFile&, const std::string& folder, const TFileInfo& entry) {
    // Formatting happens before the lock is taken, so the worker holds `mutex_` only for the push.
    std::string shownFolder = folder;
    if (!shownFolder.ends_with('/')) shownFolder += '/';
    FoundRow row{entry.Name, std::move(shownFolder), FoundFileSizeText(entry),
                 FoundFileTimeText(entry.Time)};
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(row));
    if (!flushPosted_) {
      flushPosted_ = true;
      host_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) Flush();
      });
    }
  };
  finder_.OnSearchFinish = [this](TFindFile&) { Finish(); };
}

// Aborting and waiting ensures no worker handler, each of which captures `this`, runs on a
// destroyed place.
FileSearchPlace::~FileSearchPlace() {
  finder_.Abort();
  finder_.WaitFor();
}

void FileSearchPlace::Flush() {
  std::vector<FoundRow> rows;
  std::string folder;
  {
    const std::lock_guard lock(mutex_);
    // The batch is swapped out under the lock and appended to `values` outside it, so the worker
    // is not blocked while rows are moved.
    rows.swap(pending_);
    folder.swap(pendingFolder_);
    flushPosted_ = false;
  }
  for (FoundRow& row : rows)
    values.rows.push_back(std::move(row));
  // An empty folder means no folder change since the last batch, so the status panel keeps its
  // text.
  if (!folder.empty()) {
    if (kind_ == SearchPlaceKind::Explorer) {
      values.status[2] = SjisFromUtf8Literal(" 【 ") + folder + SjisFromUtf8Literal(" 】");
    } else {
      values.status[0] = folder;
    }
  }
  if (host_.changed) host_.changed();
}

void FileSearchPlace::Finish() {
  // Flushes first so the rows found last are counted in the summary.
  Flush();
  std::size_t folders = 0;
  {
    const std::lock_guard lock(mutex_);
    folders = folderCount_;
  }
  // Measured from OnSearchBegin; `folders` counts the folder changes the worker reported.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const std::string failure = finder_.Failure();
  if (startFailed_) {
    values.status[1] = SjisFromUtf8Literal("【 検索を始められませんでした 】");
  } else if (!failure.empty()) {
    // A search that failed half-way is not a finished one: its rows are what it found so far.
    values.status[1] = SjisFromUtf8Literal("【 検索は途中で失敗しました 】 ") + failure;
  } else {
    values.status[1] = finder_.IsAborted()
                           ? FileSearchAbortedText()
                           : FileSearchSummary(folders, values.rows.size(), seconds);
  }
  values.abortEnabled = false;
  values.startEnabled = true;
  values.sortable = true;
  if (host_.changed) host_.changed();
}

void FileSearchPlace::Start() {
  if (TrimControlChars(values.mask).empty() || TrimControlChars(values.folder).empty()) return;
  // A running search is never replaced; the click is ignored.
  if (finder_.IsBusy()) return;
  TSearchCriteria criteria;
  criteria.Files.FileName = values.mask;
  criteria.Files.Location = values.folder;
  criteria.Files.Subfolders = true;
  criteria.Content.Phrase = values.phrase;
  criteria.Content.IgnoreCase = true;
  criteria.Content.WholeWord = false;
  finder_.Criteria = std::move(criteria);
  // A new result list starts unsorted, so the next click on any column sorts ascending.
  SortColumn = -1;
  values.rows.clear();
  values.startEnabled = false;
  values.abortEnabled = true;
  {
    const std::lock_guard lock(mutex_);
    pending_.clear();
    pendingFolder_.clear();
  }
  startFailed_ = false;
  // Execute has already finished the search by then. Finish runs again with `startFailed_` set so
  // panel 1 says the search could not start.
  if (finder_.Execute() == ExecuteResult::StartFailed) {
    // The search finished without a walk; its summary would say nothing was found.
    startFailed_ = true;
    Finish();
  }
}

void FileSearchPlace::Abort() {
  finder_.Abort();
}

void FileSearchPlace::ClearList() {
  values.rows.clear();
}

void FileSearchPlace::PasteMask() {
  values.mask = host_.clipboard.Text();
  if (kind_ == SearchPlaceKind::FileSearchTab) Start();
}

void FileSearchPlace::PastePhrase() {
  values.phrase = host_.clipboard.Text();
}

void FileSearchPlace::ClearMask() {
  values.mask.clear();
}

void FileSearchPlace::ClearPhrase() {
  values.phrase.clear();
}

void FileSearchPlace::SortBy(int column) {
  // Ignored while a search runs or for columns outside 0–3.
  if (!values.sortable || column < 0 || column > 3) return;
  if (column == SortColumn) {
    SortDescending = !SortDescending;
  } else {
    SortColumn = column;
    SortDescending = false;
  }
  const auto text = [column](const FoundRow& row) -> const std::string& {
    switch (column) {
      case 1:
        return row.folder;
      case 2:
        return row.size;
      case 3:
        return row.time;
      default:
        return row.name;
    }
  };
  const bool descending = SortDescending;
  // A stable sort keeps rows with equal keys in their found order; each comparison lowercases only
  // ASCII letters.
  std::stable_sort(values.rows.begin(), values.rows.end(),
                   [&](const FoundRow& a, const FoundRow& b) {
                     const std::string left = LowerAsciiBytes(text(a));
                     const std::string right = LowerAsciiBytes(text(b));
                     return descending ? right < left : left < right;
                   });
}

void FileSearchPlace::RowClick(std::size_t row) {
  if (kind_ != SearchPlaceKind::FileSearchTab || row >= values.rows.size()) return;
  host_.clipboard.SetText(values.rows[row].folder + values.rows[row].name);
}

void FileSearchPlace::RowDoubleClick(std::size_t row) {
  if (row >= values.rows.size()) return;
  const std::string path = values.rows[row].folder + values.rows[row].name;
  // The extension runs from the last dot and is lowercased. A name without a dot opens with its
  // associated program.
  const std::size_t dot = values.rows[row].name.rfind('.');
  const std::string extension =
      dot == std::string::npos ? std::string() : LowerAsciiBytes(values.rows[row].name.substr(dot));
  for (const std::string_view text : {".txt", ".css", ".js", ".rss", ".rdf", ".xml"}) {
    // Matches by substring, so ".json" counts as ".js" and opens in the text editor.
    if (extension.find(text) != std::string::npos) {
      host_.launcher.OpenWithTextEditor(path);
      return;
    }
  }
  host_.launcher.OpenWithAssociatedProgram(path);
}

}  // namespace pellucor
