#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The refresh a page performs by itself: <meta http-equiv="refresh" content="0; url=next.html">
// sends the browser on to another address without a click, so the address is loaded as a page
// is loaded, not merely linked.
namespace pellucor {

/// Where the address of a refresh's content value stands in the value, [begin, end). An empty
/// stretch means the refresh names no address and loads the page itself again.
struct RefreshContent {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The content value of a refresh read as browsers read it: blanks, a delay of digits (then
/// digits and dots), then ";", "," or blanks, then "url" in any case and "=" (each optional,
/// blanks allowed around "="), then the address, in single or double quotes (which end at the
/// closing quote or the end of the value) or bare. Blanks at the ends of the address are left
/// outside the stretch. nullopt when the value starts with no delay, or when the delay is
/// followed by something other than ";", "," or a blank: browsers ignore such a refresh.
[[nodiscard]] std::optional<RefreshContent> ParseRefreshContent(std::string_view content);

/// The address a page's refresh leads to, and where it stands in the page.
struct MetaRefresh {
  std::string url;        // as written, with "&amp;" read as "&"
  std::size_t begin = 0;  // the address's place in the page, [begin, end)
  std::size_t end = 0;
};

/// The first meta tag of the page whose http-equiv is "refresh" in any case and whose content
/// a browser acts on (ParseRefreshContent), when that content names an address. Tag and
/// attribute names match in any case; values may be quoted either way or bare. Comments and
/// the contents of script, style, title, textarea, noscript, template, xmp, iframe, noembed and
/// noframes elements are passed over, as a browser running scripts reads no tag there. nullopt
/// without such a tag, and when the first refresh acted on names no address (it loads the page
/// itself again, and a browser takes no later one). Safe on Shift_JIS text: every byte the scan
/// stops at lies below the range of a double-byte character's second byte.
[[nodiscard]] std::optional<MetaRefresh> FindMetaRefresh(std::string_view page);

}  // namespace pellucor
