/*
 * Surveys a save folder before a run empties it, then moves its top-level entries to a trash.
 * SurveySaveFolder resolves the folder through ResolveFolderToEmpty and records its direct entries
 * for MoveContentsToTrash. It then walks the whole tree to count what is not a folder and to note
 * file names that a download writes. A refusal set during the survey makes MoveContentsToTrash
 * return it without moving anything.
 */
#include "ports/SaveFolderTrash.h"

#include <filesystem>
#include <system_error>

#include "text/EmptyFolder.h"

namespace pellucor {

namespace fs = std::filesystem;

SaveFolderContents SurveySaveFolder(std::string_view folder) {
  SaveFolderContents contents;
  const ResolvedFolder resolved = ResolveFolderToEmpty(folder);
  if (resolved.path.empty()) {
    contents.refusal = resolved.reason;
    return contents;
  }
  std::error_code error;
  // The error_code overloads turn a listing failure into a refusal instead of an exception.
  for (fs::directory_iterator entry(resolved.path, error), end; !error && entry != end;
       entry.increment(error))
    contents.entries.push_back(entry->path().string());
  if (error) {
    contents.refusal = "cannot list " + resolved.path + ": " + error.message();
    return contents;
  }
  // Symbolic links are counted, not followed (the iterator's default).
  for (fs::recursive_directory_iterator
           entry(resolved.path, fs::directory_options::skip_permission_denied, error),
       end;
       !error && entry != end; entry.increment(error)) {
    // is_directory follows links, so a link to a folder is not skipped here and is counted as a
    // file; subfolders the walk may not read are skipped without error.
    if (entry->is_directory(error) && !entry->is_symlink(error)) continue;
    ++contents.files;
    const std::string name = entry->path().filename().string();
    if (name.starts_with("ZZOrg_") || name.starts_with("ZU_")) contents.savedByThisProgram = true;
  }
  // A failed walk refuses the whole folder even though its entries were already listed.
  if (error) contents.refusal = "cannot list " + resolved.path + ": " + error.message();
  return contents;
}

TrashResult MoveContentsToTrash(const SaveFolderContents& contents, Trash& trash) {
  if (!contents.refusal.empty()) return {false, contents.refusal};
  for (const std::string& entry : contents.entries) {
    // Entries are moved in the order listed; the first failure is returned unchanged.
    TrashResult moved = trash.MoveToTrash(entry);
    if (!moved) return moved;
  }
  return {true, {}};
}

}  // namespace pellucor
