#pragma once

#include <string>
#include <string_view>

namespace pellucor {

/// What moving a file or folder to the trash came to.
struct [[nodiscard]] TrashResult {
  bool moved = false;
  std::string reason;  // why not (ASCII), for a message; empty when moved

  explicit operator bool() const { return moved; }
};

/// The desktop's trash, where the program puts what it would otherwise delete, so that a user
/// can take it back.
class Trash {
 public:
  virtual ~Trash() = default;
  /// Moves the file or folder (a system path, not followed when it is a link) to the trash,
  /// whole. Nothing is deleted when it cannot be moved: the result says why.
  virtual TrashResult MoveToTrash(const std::string& systemPath) = 0;
};

}  // namespace pellucor
