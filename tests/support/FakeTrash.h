#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ports/Trash.h"

namespace pellucor::testing {

/// A trash in a folder of the test's own: what the core puts in the trash is moved there (so a
/// test can tell it was kept, not deleted) and recorded.
class FakeTrash : public Trash {
 public:
  explicit FakeTrash(std::string folder = {}) : folder_(std::move(folder)) {}
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  std::vector<std::string> moved;  // the system paths, in order

  TrashResult MoveToTrash(const std::string& systemPath) override {
    if (folder_.empty()) return {false, "no trash"};
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path target =
        std::filesystem::path(folder_) / (std::to_string(moved.size()) + "-" +
                                          std::filesystem::path(systemPath).filename().string());
    std::filesystem::rename(systemPath, target, error);
    if (error) return {false, error.message()};
    moved.push_back(systemPath);
    return {true, {}};
  }

 private:
  std::string folder_;
};

}  // namespace pellucor::testing
