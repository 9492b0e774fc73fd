/*
 * IsLoadableFile answers whether a reference lands on a readable regular file. ReadSavedText opens
 * a file, refuses non-regular or oversized ones, reads up to the limit and passes the bytes to
 * SavedTextAsUtf8 for charset conversion.
 */
#include "check/SavedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/CodePage932.h"
#include "text/HtmlCharset.h"
#include "text/TextFile.h"

namespace pellucor {

bool IsLoadableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), R_OK) == 0;
}

std::string LargerThan(std::uint64_t limit) {
  // The shift gives whole MiB, so the default limit of 64 << 20 bytes reads "larger than 64 MiB".
  return "larger than " + std::to_string(limit >> 20) + " MiB";
}

SavedText ReadSavedText(const std::string& path, std::uint64_t limit) {
  // O_NONBLOCK keeps open from waiting on a named pipe with no writer. fstat then refuses the pipe
  // as not a regular file.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return {{}, errno == ENOENT ? "no such file" : std::strerror(errno)};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return {{}, "not a regular file"};
  }
  // The reported size is checked first, so an oversized file is refused without reading any of it.
  if (static_cast<std::uint64_t>(status.st_size) > limit) {
    ::close(descriptor);
    return {{}, LargerThan(limit)};
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  // A file that says it is shorter than it is (the kernel's files say 0) is still held to the
  // limit: one more byte than allowed is enough to tell.
  const int error = ReadToEnd(descriptor, bytes, limit);
  ::close(descriptor);
  if (error == EFBIG) return {{}, LargerThan(limit)};
  if (error != 0) return {{}, std::strerror(error)};
  return {SavedTextAsUtf8(bytes), {}};
}

std::string SavedTextAsUtf8(std::string_view bytes) {
  const CharsetCode charset = DetectHtmlCharset(bytes);
  switch (charset) {
    case CharsetCode::Utf8:
      if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
      return std::string(bytes);
    case CharsetCode::EucJp:
    case CharsetCode::Iso2022Jp:
      return SjisToUtf8(ConvertHtmlToSjis(bytes, charset).text);
    default:
      // Every charset not named above is handed to SjisToUtf8 unconverted.
      return SjisToUtf8(bytes);
  }
}

}  // namespace pellucor
