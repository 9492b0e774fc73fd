// window_run_bench URL SAVE_FOLDER CONFIG_FOLDER: the desktop window's download of URL, as a user
// makes it (the address typed and its page shown, the folder typed, the download button
// clicked), timed from the click to the run's end; prints the seconds and what the label says. Runs
// on Qt's offscreen platform; compare_window_run.sh sets it beside the command line's run.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/QtBrowser.h"
#include "app/SjisText.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_run_bench URL SAVE_FOLDER CONFIG_FOLDER\n");
    return 64;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  pellucor::app::MainWindow window({argv[3] + std::string("/bin/pellucor"), argv[3]});
  window.show();
  window.Start();
  window.findChild<QTabWidget*>("PGMain")->setCurrentWidget(
      window.findChild<QWidget*>("PGMainTab02Dowload"));
  // As a user does: the address typed and Enter pressed, the page looked at once it has loaded,
  // then the folder typed.
  auto* browser = window.findChild<pellucor::app::QtBrowser*>("WebBrowserDownload");
  QEventLoop loaded;
  QObject::connect(browser, &QWebEngineView::loadFinished, &loaded, &QEventLoop::quit);
  QLineEdit* url = window.findChild<QComboBox*>("ComboBoxWBUrl")->lineEdit();
  url->setText(QString::fromLocal8Bit(argv[1]));
  QTest::keyClick(url, Qt::Key_Return);
  if (browser->Busy()) loaded.exec();
  window.findChild<QLineEdit*>("BtnEditWBPageSaveFolder")->setText(QString::fromLocal8Bit(argv[2]));
  QApplication::processEvents();
  const auto start = std::chrono::steady_clock::now();
  window.findChild<QPushButton*>("btnDownloadAll")->click();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.3f %s\n", took.count(),
              window.findChild<QLabel*>("LabelDownloadedFile")->text().toUtf8().constData());
  window.close();
  return 0;
}
