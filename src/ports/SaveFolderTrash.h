#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Trash.h"

namespace pellucor {

/// What a save folder holds before a run empties it.
struct SaveFolderContents {
  std::vector<std::string> entries;  // system paths of the folder's own entries
  std::size_t files = 0;             // everything below that is not a folder, links included
  /// A page was saved here before: some file below is a raw copy ("ZZOrg_...") or a report
  /// ("ZU_...") that only a download writes.
  bool savedByThisProgram = false;
  std::string refusal;  // not empty: the folder may not be emptied, and why (ASCII)
};

/// Looks through the save folder (Shift_JIS) without changing it; no link is followed. Refused
/// as EmptyFolder refuses: no folder, a link, "/", a top-level or system folder, the home
/// folder and its ancestors.
[[nodiscard]] SaveFolderContents SurveySaveFolder(std::string_view folder);

/// Moves each entry of the folder to the trash, subfolders whole. Stops at the first entry
/// that cannot be moved (its reason in the result); what was moved before it stays in the
/// trash, and nothing is deleted.
[[nodiscard]] TrashResult MoveContentsToTrash(const SaveFolderContents& contents, Trash& trash);

}  // namespace pellucor
