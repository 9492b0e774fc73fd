#pragma once

#include "ports/Trash.h"

namespace pellucor {

/// The trash of the freedesktop.org desktops without a toolkit: the home trash
/// ($XDG_DATA_HOME/Trash, ~/.local/share/Trash by default) for a file on the home folder's
/// disk, else the disk's own "$topdir/.Trash-$UID". Each item gets its "info/NAME.trashinfo"
/// (its original path and the time) so that file managers can restore it.
class FreedesktopTrash : public Trash {
 public:
  /// Refused: a path that does not exist, and a file whose disk has no trash that can be made
  /// (a read-only disk): it is then left where it is.
  TrashResult MoveToTrash(const std::string& systemPath) override;
};

}  // namespace pellucor
