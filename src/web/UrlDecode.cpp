/*
 * Builds the decoded text a URL's local file name is made from, with one conversion chain for each
 * UrlDecodeMode; both UTF-8 modes go through one helper that cuts the result at its first NUL.
 */
#include "web/UrlDecode.h"

#include "text/Base64.h"
#include "text/CodePage932.h"
#include "text/JisCode.h"
#include "text/PercentCoding.h"
#include "text/ShiftJis.h"
#include "text/TextTrim.h"

namespace pellucor {
namespace {

std::string PercentUtf8ToSjis(std::string_view text) {
  std::string converted = PercentUtf8ToPageText(text);
  // The converted text ends at its first NUL, as a C string handed on would.
  if (const std::size_t nul = converted.find('\0'); nul != std::string::npos) converted.resize(nul);
  return converted;
}

}  // namespace

std::string DecodeUrlText(std::string_view url, UrlDecodeMode mode) {
  switch (mode) {
    case UrlDecodeMode::None:
      return std::string(url);
    case UrlDecodeMode::PercentUtf8:
      return PercentUtf8ToSjis(url);
    case UrlDecodeMode::PercentEucCrLf:
      return LfToCrLf(EucToSjis(PercentDecode(url)));
    case UrlDecodeMode::PercentEuc:
      return EucToSjis(PercentDecode(url));
    case UrlDecodeMode::Percent25Utf8:
      // Only one level of "%25" is undone first: "%2541" becomes "%41", which then decodes to "A".
      return PercentUtf8ToSjis(ReplaceAll(url, "%25", "%", CaseMode::Exact));
    case UrlDecodeMode::Base64:
      return Base64Decode(url);
  }
  // Reached only for a value outside the enumerators, such as an out-of-range settings index; the
  // text stays as it is.
  return std::string(url);
}

}  // namespace pellucor
