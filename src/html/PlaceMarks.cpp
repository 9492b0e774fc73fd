/*
 * Writes the place marks described in the header and later swaps them back for their pieces.
 * PutBackMarkedPieces copies the text up to each valid mark, then appends that mark's piece.
 */
#include "html/PlaceMarks.h"

namespace pellucor {
namespace {

constexpr char kDigitZero = '\x10';

}  // namespace

std::string PlaceMark(const MarkKind& kind, std::size_t index) {
  std::string mark(1, kind.start);
  mark += kind.letter;
  // Each decimal digit is moved up by the same offset, so index 27 gives the bytes 0x12 and 0x17
  // between the letter and the end byte.
  for (const char digit : std::to_string(index))
    mark += static_cast<char>(kDigitZero + (digit - '0'));
  mark += kind.end;
  return mark;
}

void PutBackMarkedPieces(std::string& text, const MarkKind& kind,
                         std::span<const std::string> pieces) {
  if (pieces.empty()) return;
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  std::size_t copied = 0;
  for (std::size_t at = text.find(kind.start); at != std::string::npos;
       at = text.find(kind.start, at + 1)) {
    std::size_t index = 0;
    std::size_t end = at + 2;
    while (end < text.size() && text[end] >= kDigitZero && text[end] <= kDigitZero + 9) {
      index = index * 10 + static_cast<std::size_t>(text[end] - kDigitZero);
      ++end;
    }
    // A mark is used only if the letter, at least one digit, the end byte and an index below
    // pieces.size() all check out.
    if (at + 1 >= text.size() || text[at + 1] != kind.letter || end == at + 2 ||
        end >= text.size() || text[end] != kind.end || index >= pieces.size())
      continue;
    result.append(text, copied, at - copied);
    result += pieces[index];
    copied = end + 1;
    at = end;
  }
  result.append(text, copied);
  text = std::move(result);
}

}  // namespace pellucor
