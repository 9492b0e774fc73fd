/*
 * Moves a file to the desktop trash through QFile, returning success or a message with the path
 * and Qt's error.
 */
#include "app/QtTrash.h"

#include <QFile>

namespace pellucor::app {

TrashResult QtTrash::MoveToTrash(const std::string& systemPath) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(systemPath)));
  if (file.moveToTrash()) return {true, {}};
  return {false,
          "cannot move " + systemPath + " to the trash: " + file.errorString().toStdString()};
}

}  // namespace pellucor::app
