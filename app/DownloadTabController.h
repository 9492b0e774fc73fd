#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ChosenSubTab.h"
#include "download/DownloadEngine.h"
#include "download/PageResourceStages.h"
#include "download/RefreshTarget.h"
#include "httpclient/HttpClient.h"

class QWidget;

// The download tab's controller: the download engine over the window's ports and the tab's two
// browsers, its widgets bound to the engine's values, and its buttons, boxes and browser events
// connected to the engine's commands.
namespace pellucor::app {

class Binder;
class PageWidgets;

class DownloadTabController {
 public:
  /// Runs a command between a pull of the widgets and a push of what it changed.
  using Runner = std::function<void(const std::function<void()>&)>;

  /// `window` holds the tab's widgets, found by name; `pages` its browsers and views.
  DownloadTabController(QWidget& window, const PageWidgets& pages, Binder& binder, Dialogs& dialogs,
                        Clipboard& clipboard, EventPump& pump, Launcher& launcher, Trash& trash,
                        Runner run);

  [[nodiscard]] DownloadEngine& engine() { return engine_; }
  [[nodiscard]] DownloadTab& tab() { return engine_.tab; }
  /// The tab's client: its transfers wait with the window's events running.
  [[nodiscard]] HttpClient& http() { return http_; }

  /// After every command and at every pump point: the sub-tabs the engine chose are shown, and
  /// the run buttons as the engine set them (during a run the download buttons are off and the
  /// stop button on, from its first moment).
  void ShowChosenTabs();
  /// Whether a download runs (its waits let the window's events turn).
  [[nodiscard]] bool Running() const { return running_; }
  /// Stops the run under way as the stop button does; `then` runs once it has ended (the
  /// window's close).
  void StopRun(std::function<void()> then);
  /// The title the engine last gave the window, once: empty when it gave none since.
  [[nodiscard]] std::string TakeWindowCaption();

 private:
  [[nodiscard]] HttpClientOptions WaitingOptions();
  /// A command that runs a download: its transfers end at the stop button.
  void RunDownload(const std::function<void()>& download);
  /// After a run that saved its page: the offline check's lines at the top of the style sheet
  /// files pane, once the check, which reads every file the page loads, has run off the
  /// window's thread.
  void ShowOfflineCheck();
  /// Says in the status bar whether the page a run's meta refresh leads to was saved with it.
  void ShowRefreshTarget(const RefreshTargetResult& followed);
  void ShowRunButtons();
  void Bind(Binder& binder);
  void Connect();
  void ConnectBrowsers(const PageWidgets& pages);

  QWidget& window_;
  Runner run_;
  HttpClient http_;
  PageResourceStages stages_;
  DownloadEngine engine_;
  ChosenSubTab left_;
  ChosenSubTab right_;
  std::string shownCaption_;
  bool running_ = false;
  // Counts the offline checks begun: a check's lines are shown only while no later check or
  // run has begun.
  std::uint64_t checks_ = 0;
  std::function<void()> afterRun_;
};

}  // namespace pellucor::app
