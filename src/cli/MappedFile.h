#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellucor::cli {

/// A file's bytes mapped into memory for reading: a large page is read without a copy. A file
/// that says it is empty (the kernel's files under /proc and /sys) is read instead, since it
/// may have bytes all the same.
class MappedFile {
 public:
  /// The mapped file, or nullopt when it cannot be opened, mapped or read, or is not a regular
  /// file; `failure`, when given, then receives the system's error number (0 for a file that is
  /// not a regular one).
  [[nodiscard]] static std::optional<MappedFile> Open(const std::string& path,
                                                      int* failure = nullptr);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  [[nodiscard]] std::string_view bytes() const {
    return mapped_ != nullptr ? std::string_view(mapped_, size_) : std::string_view(read_);
  }

 private:
  MappedFile(const char* data, std::size_t size) : mapped_(data), size_(size) {}
  explicit MappedFile(std::string read) : mapped_(nullptr), size_(0), read_(std::move(read)) {}
  const char* mapped_;
  std::size_t size_;
  std::string read_;  // the bytes of a file that could not be mapped for its size of 0
};

}  // namespace pellucor::cli
