#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the user's input away from the window while a download runs on the window's thread: the
// run lets the event loop turn at its pump points (to repaint and to serve its stop button), and
// without the guard any click or key there would run another command in the middle of the run.
// Input reaches only the widgets let through (the stop button) and other windows (the run's own
// questions and dialogs); everything else in the main window is held back. Shortcuts of the main
// window are held back too. Closing the window is left to the window itself, which stops the
// run and closes when it has ended.
namespace pellucor::app {

class RunGuard : public QObject {
 public:
  /// Guards `window` from now until the guard is destroyed; input for `allowed` and its
  /// children still goes through.
  RunGuard(QWidget& window, QWidget* allowed);
  ~RunGuard() override;
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  /// How many input events the guard held back.
  [[nodiscard]] int HeldBack() const { return heldBack_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool InGuardedWindow(QObject* watched) const;
  QWidget& window_;
  QPointer<QWidget> allowed_;
  int heldBack_ = 0;
};

}  // namespace pellucor::app
