/*
 * Qt answers to the core's ports. Messages and questions appear as modal message boxes titled with
 * the program's title. File and folder choices go through Qt file dialogs, and a chosen path must
 * convert exactly to Shift_JIS. The file also covers clipboard text and an event pump that
 * throttles the window's refresh hook and keeps at most one override cursor. Text is Shift_JIS on
 * the core's side and QString on Qt's, converted at each call.
 */
#include "app/QtPorts.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/InformationBox.h"
#include "app/SjisText.h"
#include "shell/MainWindowState.h"

namespace pellucor::app {
namespace {

QString Title() {
  return QString::fromUtf8(kApplicationTitle);
}

}  // namespace

void QtDialogs::ShowMessage(std::string_view text, MessageKind kind) {
  const QString message = FromSjis(text);
  switch (kind) {
    case MessageKind::Information:
      QMessageBox::information(window_, Title(), message);
      break;
    case MessageKind::Warning:
      QMessageBox::warning(window_, Title(), message);
      break;
    case MessageKind::Error:
      QMessageBox::critical(window_, Title(), message);
      break;
  }
}

Answer QtDialogs::AskYesNo(std::string_view text) {
  return QMessageBox::question(window_, Title(), FromSjis(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
             ? Answer::Yes
             : Answer::No;
}

Answer QtDialogs::AskYesNoCancel(std::string_view text) {
  switch (QMessageBox::question(window_, Title(), FromSjis(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    // Cancel, Escape or closing the box give any other button, and all of these count as Cancel.
    default:
      return Answer::Cancel;
  }
}

QString QtDialogs::QtFilter(std::string_view filter) {
  const QStringList parts = FromSjis(filter).split('|');
  QStringList filters;
  // Parts pair up as name then patterns, and an odd last part has no pair and is dropped. Example:
  // "HTML (*.htm;*.html)|*.htm;*.html|All (*.*)|*.*" gives "HTML (*.htm *.html);;All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    patterns.replace("*.*", "*");
    QString name = parts[i];
    // The name's own pattern list in brackets is cut off, since Qt appends the patterns itself and
    // would otherwise show them twice.
    if (const qsizetype open = name.indexOf('('); open >= 0) name = name.left(open).trimmed();
    filters << name + " (" + patterns + ")";
  }
  return filters.join(";;");
}

std::optional<std::string> QtDialogs::Chosen(const QString& path) {
  // An empty path is what a cancelled dialog gives.
  if (path.isEmpty()) return std::nullopt;
  std::optional<std::string> sjis = ToSjisExact(path);
  // A path with a character Shift_JIS lacks could not reach the core intact, so the user is warned
  // and no path is answered.
  if (!sjis)
    QMessageBox::warning(
        window_, Title(),
        QString::fromUtf8("この名前は使えません（Shift_JIS にない文字）： ") + path);
  return sjis;
}

std::optional<std::string> QtDialogs::Ask(QFileDialog* dialog, const FileDialogRequest& request,
                                          bool save) {
  QFileDialog own(window_);
  // A dialog the window supplied is reused; without one, a local dialog lives only for this call.
  QFileDialog& asked = dialog != nullptr ? *dialog : own;
  asked.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  asked.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  asked.setWindowTitle(FromSjis(request.title));
  asked.setNameFilter(QtFilter(request.filter));
  asked.setDirectory(FromSjis(request.initialFolder));
  asked.selectFile(FromSjis(request.proposedName));
  if (asked.exec() != QDialog::Accepted || asked.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(asked.selectedFiles().front());
}

std::optional<std::string> QtDialogs::ChooseOpenFile(const FileDialogRequest& request) {
  return Ask(files_.openHtml, request, false);
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const FileDialogRequest& request) {
  return Ask(files_.saveHtml, request, true);
}

void QtDialogs::ShowInformationBox(std::string_view label, std::string_view upperHtml,
                                   std::string_view lowerText) {
  informationBox_->SetTexts(FromSjis(label), FromSjis(upperHtml), FromSjis(lowerText));
  informationBox_->exec();
}

std::optional<std::string> QtDialogs::ChooseFolder(std::string_view title,
                                                   std::string_view initialFolder) {
  QString folder =
      QFileDialog::getExistingDirectory(window_, FromSjis(title), FromSjis(initialFolder));
  // Folders reach the core with a trailing slash. A cancelled choice stays empty, so Chosen
  // answers nothing.
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return Chosen(folder);
}

void QtClipboard::SetText(std::string_view text) {
  QGuiApplication::clipboard()->setText(FromSjis(text));
}

std::string QtClipboard::Text() const {
  return ToSjis(QGuiApplication::clipboard()->text());
}

QtEventPump::~QtEventPump() {
  // The pump pushes at most one override cursor, so none is left behind if it is destroyed while
  // busy.
  if (busy_) QApplication::restoreOverrideCursor();
}

void QtEventPump::ProcessPendingEvents() {
  if (beforeEvents) {
    const auto now = std::chrono::steady_clock::now();
    // shown_ starts at the clock's epoch, so the first pump point shows. With showEvery at 40 ms,
    // points at 0, 10 and 45 ms show at 0 and 45 only.
    if (now - shown_ >= showEvery) {
      beforeEvents();
      shown_ = now;
    }
  }
  QCoreApplication::processEvents();
}

void QtEventPump::SetBusyCursor(BusyCursor cursor) {
  const bool busy = cursor == BusyCursor::On;
  // Only a change touches Qt: setOverrideCursor stacks, so a repeated On would otherwise need as
  // many restores.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void WaitWithEvents(std::chrono::milliseconds duration) {
  QEventLoop loop;
  // The timer's context is the loop, so it quits this loop and cannot fire on a loop that is gone.
  QTimer::singleShot(duration, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace pellucor::app
