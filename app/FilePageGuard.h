#pragma once

#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// A page opened from the disk is a saved page: content of the web, which may hold scripts that
// try to read the user's files and send them away. The guard holds such a page to its own folder
// tree and off the network: it may load the files below its tree's root and nothing else (no
// other file, no http, https, ws or wss, whatever the kind of request). The root is the folder
// the program named for the browser's saved pages (a download's save folder) when the page lies
// below it, else the page's own folder. Chromium keeps a file page's own navigations off the web
// already; pages of the web are not touched.
namespace pellucor::app {

class FilePageGuard : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  /// The folder whose pages may load every file below it (a save folder); empty for none.
  void SetSaveFolder(const QString& folder);

 private:
  QString saveFolder_;  // cleaned, ending in "/"
  QString root_;        // of the file page shown last; empty while a page of the web is shown
};

}  // namespace pellucor::app
