#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The whole-text passes of the house format rewrite markup. What a page holds inside a script,
// a style element, preformatted text, a text area or an attribute value is its data: a line
// break put into a script's string is a syntax error, a blank line taken out of a code listing
// changes what it shows. KeptText takes those parts out of the text before such a pass and puts
// them back, byte for byte, afterwards.
namespace pellucor {

class KeptText {
 public:
  /// Takes out of the text the contents of script, style, pre, listing, textarea, xmp, noembed
  /// and plaintext elements and the values of quoted attributes, and leaves one marker byte
  /// (0xFF, which no Shift_JIS character uses) in the place of each. A meta tag's values stay:
  /// they hold the page's charset declaration, which the passes rewrite. Markers already in the
  /// text are taken out as parts of their own, so that every marker afterwards is one of ours.
  /// An element without its end tag keeps the rest of the text (as a browser reads it), but
  /// pre and listing, whose contents are markup, keep nothing then.
  [[nodiscard]] static KeptText TakeFrom(std::string& text);

  /// Puts every part back in the place of its marker, in order. The passes run in between must
  /// neither add nor remove marker bytes (no row of the house format names one).
  void PutBack(std::string& text) const;

 private:
  std::string parts_;              // the parts one after another
  std::vector<std::size_t> ends_;  // where each part ends in parts_
};

}  // namespace pellucor
