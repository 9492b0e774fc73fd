#include "cli/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/TextFile.h"

namespace pellucor::cli {
namespace {

std::optional<MappedFile> Failed(int* failure, int code) {
  if (failure != nullptr) *failure = code;
  return std::nullopt;
}

}  // namespace

std::optional<MappedFile> MappedFile::Open(const std::string& path, int* failure) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer for ever; it is refused
  // below like any other entry that is not a regular file.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return Failed(failure, errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int code = errno;
    ::close(descriptor);
    return Failed(failure, S_ISREG(status.st_mode) ? code : 0);
  }
  const std::size_t size = static_cast<std::size_t>(status.st_size);
  if (size == 0) {
    // A size of 0 may be the kernel's way of saying "unknown": read to the end, and a read
    // that fails (the process's own memory answers EIO) is a failure, not an empty page.
    std::string bytes;
    const int code = ReadToEnd(descriptor, bytes);
    ::close(descriptor);
    if (code != 0) return Failed(failure, code);
    return MappedFile(std::move(bytes));
  }
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  const int code = errno;
  ::close(descriptor);
  if (data == MAP_FAILED) return Failed(failure, code);
  return MappedFile(static_cast<const char*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mapped_(other.mapped_), size_(other.size_), read_(std::move(other.read_)) {
  other.mapped_ = nullptr;
  other.size_ = 0;
}

MappedFile::~MappedFile() {
  if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), size_);
}

}  // namespace pellucor::cli
