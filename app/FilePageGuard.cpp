#include "app/FilePageGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pellucor::app {
namespace {

QString FolderWithSlash(const QString& folder) {
  QString path = QDir::cleanPath(folder);
  if (!path.endsWith('/')) path += '/';
  return path;
}

}  // namespace

void FilePageGuard::SetSaveFolder(const QString& folder) {
  saveFolder_ =
      folder.isEmpty() ? QString() : FolderWithSlash(QFileInfo(folder).absoluteFilePath());
}

void FilePageGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl& target = info.requestUrl();
  if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
    // A navigation of the whole browser: the program's or the user's. Its page, if from the
    // disk, sets the tree for the requests that follow.
    root_.clear();
    if (target.isLocalFile()) {
      const QString page = QDir::cleanPath(target.toLocalFile());
      root_ = !saveFolder_.isEmpty() && page.startsWith(saveFolder_)
                  ? saveFolder_
                  : FolderWithSlash(QFileInfo(page).absolutePath());
    }
    return;
  }
  const bool fromFilePage =
      info.firstPartyUrl().isLocalFile() || info.initiator().scheme() == QLatin1String("file");
  if (!fromFilePage) return;
  const bool inTree = target.isLocalFile() && !root_.isEmpty() &&
                      QDir::cleanPath(target.toLocalFile()).startsWith(root_);
  if (!inTree) info.block(true);
}

}  // namespace pellucor::app
