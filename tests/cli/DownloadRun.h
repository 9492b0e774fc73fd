#pragma once

#include <string>
#include <vector>

#include "CommandRun.h"
#include "cli/DownloadCommand.h"

namespace pellucor::cli {

/// `pellucor-cli download` with the arguments, its output captured, without a terminal.
inline CommandRun Download(const std::vector<std::string>& arguments) {
  return Capture([&](std::ostream& out, std::ostream& error) {
    return RunDownload(arguments, out, error, false);
  });
}

}  // namespace pellucor::cli
