#pragma once

#include "ports/Trash.h"

// The desktop's trash through Qt (QFile::moveToTrash), which follows the freedesktop.org trash
// as the desktop's file manager does.
namespace pellucor::app {

class QtTrash : public Trash {
 public:
  TrashResult MoveToTrash(const std::string& systemPath) override;
};

}  // namespace pellucor::app
