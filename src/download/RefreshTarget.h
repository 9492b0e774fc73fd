#pragma once

#include <string>

#include "download/DownloadEngine.h"

// The page a saved page's meta refresh goes on to: saved beside it, so that the saved page,
// which is often nothing but a stub saying "moved", leads somewhere when it is opened from the
// disk.
namespace pellucor {

enum class RefreshOutcome {
  NoRefresh,   // the run left no refresh to follow (none, not gone on past, or not done)
  ItsOwnPage,  // the refresh loads the page itself again: its own file
  Saved,       // the target page was saved, and the page's refresh leads to its file
  NotSaved,    // the target page was not saved: the page's refresh keeps its web address
};

struct [[nodiscard]] RefreshTargetResult {
  RefreshOutcome outcome = RefreshOutcome::NoRefresh;
  std::string target;  // the address the refresh leads to (empty for NoRefresh)
  std::string file;    // Saved, ItsOwnPage: the file the saved page's refresh leads to now
  std::string reason;  // NotSaved: why the refresh could not be made to lead to a saved file,
                       // when the run of the target page did not say so itself (Shift_JIS)
};

/// After a run of a page that was gone on past its meta refresh (run.RefreshTarget), fetches
/// the page the refresh leads to into the run's save folder by a run of its own, as a frame
/// page is fetched (DownloadEngine::DLInFrameFileGo with the download action): the folder is
/// not emptied, no reports are written, and a file of that name the user keeps is left alone.
/// Its own refresh is not followed in turn. The saved page's refresh is then rewritten to lead
/// to the target's file, relative to the page's file. A target that is the page itself is not
/// fetched again: the refresh is made to lead to the page's own file. A target that is not
/// saved - its run ended early (a host the client may not reach, a failed fetch, a limit, the
/// question of its own refresh answered no) or its server answered an error status - leaves
/// the refresh with the target's absolute web address. NoRefresh when the last run did not
/// complete, wrote no page or was stopped. Afterwards the tab and the run's memory are as the
/// page's run left them: its panes, saved file, frame list and result.
RefreshTargetResult DownloadRefreshTarget(DownloadEngine& engine);

}  // namespace pellucor
