/*
 * Holds back user input for one window for as long as the guard lives. An event filter on the
 * whole application drops input events whose receiver belongs to that window, except those for the
 * allowed widget and its children, and counts each one dropped.
 */
#include "app/RunGuard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace pellucor::app {
namespace {

// Only these types are held back; paint, timer, resize and close events still pass, so the window
// can repaint and close during a run.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The widget an event's receiver belongs to: itself, or for an action or a shortcut the widget
// it acts in.
QWidget* OwnerWidget(QObject* receiver) {
  // Actions and shortcuts are not widgets, so the parent chain is climbed to the first widget; an
  // object with none is let through.
  for (QObject* object = receiver; object != nullptr; object = object->parent()) {
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget;
  }
  return nullptr;
}

}  // namespace

RunGuard::RunGuard(QWidget& window, QWidget* allowed) : window_(window), allowed_(allowed) {
  qApp->installEventFilter(this);
}

RunGuard::~RunGuard() {
  qApp->removeEventFilter(this);
}

bool RunGuard::InGuardedWindow(QObject* watched) const {
  QWidget* widget = OwnerWidget(watched);
  if (widget == nullptr) return false;
  // allowed_ is a QPointer, so once that widget is destroyed it reads as null and nothing is
  // exempt.
  if (allowed_ != nullptr && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
  return widget->window() == &window_;
}

bool RunGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type()) || !InGuardedWindow(watched)) return false;
  ++heldBack_;
  return true;
}

}  // namespace pellucor::app
