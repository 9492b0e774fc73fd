#pragma once

#include <cstddef>
#include <span>
#include <string>

// Marks that stand in for stretches of a page while passes run over the rest: a start byte, a
// letter naming the kind, the stretch's index in digits moved to 0x10..0x19, and an end byte.
// The control bytes never stand in a page's text, and no pass's pattern matches them.
namespace pellucor {

struct MarkKind {
  char start;
  char letter;
  char end;
};

/// The mark of the stretch at `index`.
[[nodiscard]] std::string PlaceMark(const MarkKind& kind, std::size_t index);

/// Every well-formed mark of the kind replaced by its piece; a mark whose index has no piece, or
/// that a pass cut, is left as it stands.
void PutBackMarkedPieces(std::string& text, const MarkKind& kind,
                         std::span<const std::string> pieces);

}  // namespace pellucor
