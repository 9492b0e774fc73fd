#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Browsers stop nesting elements at a depth (Chromium at 512): deeper ones become siblings of
// the deepest. The parser the check uses has no such cap and takes time in the square of the
// depth, so that a page of 200,000 nested elements held it for minutes. The cap is applied to
// the markup before it is parsed: an element past it is closed right after its start tag.
namespace pellucor {

inline constexpr std::size_t kDeepestNesting = 512;

/// The page with every element that would be nested deeper than `maxDepth` closed right after
/// its start tag (its attributes, where the references are, kept) and its end tag dropped;
/// nullopt when no element is that deep. Comments, and the text of script, style, textarea,
/// title and the like, are passed over; elements whose end tag may be left out (p, li, td, ...)
/// and empty ones (img, br, ...) do not count as nesting.
[[nodiscard]] std::optional<std::string> CapNesting(std::string_view html,
                                                    std::size_t maxDepth = kDeepestNesting);

}  // namespace pellucor
