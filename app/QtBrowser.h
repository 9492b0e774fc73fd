#pragma once

#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <chrono>
#include <string>
#include <vector>

#include "app/FilePageGuard.h"
#include "ports/Browser.h"

// One embedded browser of the window over Qt WebEngine, as the core's Browser port. Qt WebEngine
// answers reads of the document later (runJavaScript); the port's calls wait for the answer
// while the event loop runs, with a time limit after which they answer "no document", so a page
// that never finishes or a script that never answers cannot hang the window. Right after a
// navigation starts the document is still the old page: reads wait for the new one to be
// parsed (its elements and their addresses are there), not for every picture to arrive.
namespace pellucor::app {

class QtBrowser : public QWebEngineView, public Browser {
  Q_OBJECT

 public:
  explicit QtBrowser(const QString& name, QWidget* parent = nullptr);

  /// http, https and file addresses, local paths and "about:blank"; anything else (javascript:,
  /// data:) is refused and leaves the browser as it is.
  void Navigate(std::string_view urlOrPath) override;
  void GoBack() override;
  [[nodiscard]] std::string LocationUrl() const override;
  [[nodiscard]] std::string DocumentOuterHtml() const override;
  [[nodiscard]] std::vector<std::string> ImageAddresses() const override;
  void WriteDocument(std::string_view html) override;

  [[nodiscard]] bool Busy() const override { return loading_; }
  [[nodiscard]] std::string LocationName() const override;
  void SetEvents(const BrowserEvents& events) override;
  [[nodiscard]] MarkOutcome MarkText(const std::vector<TextMark>& marks) override;

  /// Pages from the disk below `folder` (a download's save folder) may load every file below it;
  /// any other page from the disk, the files of its own folder only. Empty: no such folder.
  void SetSaveFolder(const QString& folder);

  /// How many dialogs (alert, confirm, prompt) a page may show; the rest are answered unseen.
  int dialogLimit = 3;

  /// How long a read of the document waits for the page and its answer.
  std::chrono::milliseconds waitLimit{5000};

  /// How long a navigation may go without its document parsed before the browser asks the page
  /// shown whether it still answers, and how long it waits for that answer. A page that does
  /// not answer is busy in a script that never ends and would hold every later page of its
  /// site: its renderer is ended and the navigation made again in a new one. A page that
  /// answers is only waiting for a slow server, and the navigation goes on.
  std::chrono::milliseconds navigationLimit{10000};
  std::chrono::milliseconds answerLimit{2000};

 signals:
  /// The page shown was busy and held the navigation to `url` back: its renderer was ended and
  /// the navigation made again.
  void BusyPageReplaced(const QString& url) const;

  /// The document shown now has been parsed (its scripts that wait for that may still run).
  void DocumentParsed() const;

 private:
  /// Waits (the event loop running) until the document shown is the one loading and has been
  /// parsed, or no page is loading, or the limit; false at the limit.
  bool WaitForDocument() const;
  /// Waits (the event loop running) until no page is loading, or the limit; false at the limit.
  bool WaitForLoad() const;
  enum class ScriptWorld { Page, Program };
  /// The script's answer, or an invalid value when none came within the limit. The program's
  /// world sees the same document, but not the variables and overrides of the page's scripts.
  QVariant Evaluate(const QString& script, ScriptWorld world = ScriptWorld::Page) const;

  /// Asks the page shown whether it answers, the navigation still waiting for its document.
  void CheckStalledNavigation();
  QTimer* navigationWatch_ = nullptr;
  QUrl pendingUrl_;  // the last navigation asked for
  bool replacingRenderer_ = false;

  class Page;
  /// A click the document's listener reported: the handler decides, and a link it lets go is
  /// followed from here (the listener held it back).
  void OnClick(const QString& report);
  /// Tells the listener whether clicks on links are to be held back for the handler.
  void ArmClickListener();
  /// Before the document is left: its clicks no longer reach the handler until the next
  /// document has loaded.
  void DetachClickSink();
  FilePageGuard* guard_ = nullptr;  // holds pages from the disk to their folder, off the web
  /// Counts a dialog of the page shown now: false past the limit.
  bool TakeDialog();
  int dialogsShown_ = 0;  // by the page shown now
  bool loading_ = false;
  bool documentReady_ = false;  // the document loading now has been parsed
  bool writing_ = false;        // a document written by the program is no navigation to ask about
  bool attached_ = false;       // the click sink: from a document's load to the next navigation
  BrowserEvents events_;
  QString clickReport_;  // how the click listener's reports begin, with this browser's key
  QString readyReport_;  // how its report of a parsed document begins
};

}  // namespace pellucor::app
