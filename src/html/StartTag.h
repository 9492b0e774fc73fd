#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Reading a start tag as browsers read it: its name, and its attributes one by one.
namespace pellucor {

/// Whether `text` is `lowerName` (written in lower case) regardless of ASCII case.
[[nodiscard]] bool SameName(std::string_view text, std::string_view lowerName);

/// The length of the tag or attribute name starting at `at` (up to a blank, "/", ">" or "=").
[[nodiscard]] std::size_t NameLength(std::string_view text, std::size_t at);

/// One attribute of a start tag, as written.
struct TagAttribute {
  std::string_view name;
  std::string_view value;      // without its quotes; empty when it has none
  std::size_t valueBegin = 0;  // where the value stands in the text (after its quote)
  bool hasValue = false;       // written with "="
};

/// Reads the attributes of the start tag whose name ends at `at`, handing each to `take` in
/// the order written, and leaves `at` after the tag's ">" (or at the end of a text that does
/// not close it). A quoted value runs to its closing quote, ">" included; a stray "=" starts a
/// name, as in a browser.
void ForEachAttribute(std::string_view text, std::size_t& at,
                      const std::function<void(const TagAttribute&)>& take);

}  // namespace pellucor
