// The download tab as a person drives it: keys into the URL and folder boxes, clicks on the
// buttons, and waits on the browser's loads and the run's end, on the loopback server. Nothing
// here calls a handler: what is asserted is what the user sees and what lands on the disk.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <map>
#include <random>

#include "WebEngineTestMain.h"
#include "app/MainWindow.h"
#include "app/PageWidgets.h"
#include "app/QtBrowser.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace pellucor::app {
namespace {

namespace fs = std::filesystem;
using pellucor::testing::ReadBytes;
using pellucor::testing::WriteBytes;

const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);

QString U(const char* text) {
  return QString::fromUtf8(text);
}

// Every file below the folder, by its path relative to it, with its bytes (the folder's own
// path, which the reports name, written as "FOLDER/").
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::string prefix = folder.string();
  if (!prefix.ends_with('/')) prefix += '/';
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = ReadBytes(entry.path().string());
    for (std::size_t at = bytes.find(prefix); at != std::string::npos;
         at = bytes.find(prefix, at + 7))
      bytes.replace(at, prefix.size(), "FOLDER/");
    files[fs::relative(entry.path(), folder).string()] = std::move(bytes);
  }
  return files;
}

// A page of `count` images, each answered by a generated route.
std::string PageOfImages(int count, const std::string& head = "<title>images</title>") {
  std::string page = "<html><head>" + head + "</head><body><p>many</p>";
  for (int i = 0; i < count; ++i)
    page += "<img src=\"img/" + std::to_string(i) + ".gif\">";
  return page + "</body></html>";
}

// Answers the message boxes the window opens, as a user reading them would, and keeps their
// texts; closes the information boxes.
struct MessageAnswers {
  QStringList texts;
  QTimer timer;
  explicit MessageAnswers(QMessageBox::StandardButton answer) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts << box->text();
        if (QAbstractButton* button = box->button(answer)) {
          QTest::mouseClick(button, Qt::LeftButton);
        } else {
          box->accept();
        }
      } else if (modal != nullptr && modal->objectName() == "TInformboxForm") {
        // The information box the run shows: read, then closed.
        if (auto* close = modal->findChild<QPushButton*>("sbClose"))
          QTest::mouseClick(close, Qt::LeftButton);
      }
    });
    timer.start();
  }
};

}  // namespace

class DownloadJourneyTest : public QObject {
  Q_OBJECT

  pellucor::testing::LoopbackServer server_;

  // A started window with folders of its own, driven through its widgets.
  struct Window {
    pellucor::testing::TempFolder folder;
    std::unique_ptr<MainWindow> window;
    Window() {
      fs::create_directories(folder / "bin");
      window = std::make_unique<MainWindow>(StartupPaths{folder / "bin/pellucor", folder / "cfg"});
      window->show();
      window->Start();
      // The user opens the download tab.
      Find<QTabWidget>("PGMain")->setCurrentWidget(Find<QWidget>("PGMainTab02Dowload"));
    }
    template <typename Widget>
    Widget* Find(const char* name) const {
      Widget* widget = window->findChild<Widget*>(name);
      if (widget == nullptr) qFatal("no widget %s", name);
      return widget;
    }
    QtBrowser* Browser() const { return window->pages().Browser("WebBrowserDownload"); }
    // Selects what a line edit holds and types the text over it.
    static void TypeInto(QLineEdit* edit, const std::string& text) {
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, QString::fromStdString(text));
    }
    void TypeUrl(const std::string& url) const {
      TypeInto(Find<QComboBox>("ComboBoxWBUrl")->lineEdit(), url);
    }
    void TypeFolder(const std::string& path) const {
      TypeInto(Find<QLineEdit>("BtnEditWBPageSaveFolder"), path);
    }
    // Types the address and presses Enter, then waits for the browser to show the page.
    void NavigateTo(const std::string& url) const {
      TypeUrl(url);
      QSignalSpy loaded(Browser(), &QWebEngineView::loadFinished);
      QTest::keyClick(Find<QComboBox>("ComboBoxWBUrl")->lineEdit(), Qt::Key_Return);
      QVERIFY(loaded.wait(10000) || !loaded.isEmpty());
      QTRY_VERIFY(!Browser()->Busy());
    }
    // Clicks the download button; the run ends before the click returns (its waits serve the
    // window's events meanwhile).
    void ClickDownload() const {
      QTest::mouseClick(Find<QPushButton>("btnDownloadAll"), Qt::LeftButton);
    }
    QString Label() const { return Find<QLabel>("LabelDownloadedFile")->text(); }
    QString UrlBox() const { return Find<QComboBox>("ComboBoxWBUrl")->currentText(); }
  };

 private slots:
  // The second page navigated is the page on screen, in the URL box and in the title, and the
  // one the download saves.
  void TwoNavigationsThenADownloadSaveTheSecondPage() {
    server_.Serve("/two/first.html", "<html><body><p>first page</p></body></html>");
    server_.Serve("/two/second.html", "<html><body><p>second page</p></body></html>");
    Window place;
    place.NavigateTo(server_.Url("/two/first.html"));
    place.NavigateTo(server_.Url("/two/second.html"));
    QCOMPARE(place.UrlBox(), QString::fromStdString(server_.Url("/two/second.html")));
    QVERIFY2(place.window->windowTitle().contains("second.html"),
             qPrintable(place.window->windowTitle()));
    place.TypeFolder(place.folder / "saved/");
    place.ClickDownload();
    QCOMPARE(place.Label(), U("【 ダウンロード完了 】"));
    const std::string saved = ReadBytes(place.folder / "saved/two/second.html");
    QVERIFY2(saved.find("second page") != std::string::npos, saved.c_str());
    QVERIFY(!fs::exists(place.folder / "saved/two/first.html"));
  }

  // A page that moved: the URL box takes the address the browser reached, and the download
  // saves the page found there.
  void ARedirectedAddressBecomesTheUrlOfTheDownload() {
    server_.Serve("/moved/new.html", "<html><body><p>the new page</p></body></html>");
    server_.Redirect("/moved/old.html", server_.Url("/moved/new.html"));
    Window place;
    place.NavigateTo(server_.Url("/moved/old.html"));
    QTRY_COMPARE(place.UrlBox(), QString::fromStdString(server_.Url("/moved/new.html")));
    place.TypeFolder(place.folder / "saved/");
    place.ClickDownload();
    QCOMPARE(place.Label(), U("【 ダウンロード完了 】"));
    QVERIFY(ReadBytes(place.folder / "saved/moved/new.html").find("the new page") !=
            std::string::npos);
  }

  // A page that only says "moved" by a refresh: once the user lets the run go on past it, the
  // page it leads to is saved beside it, the saved page leads there, and the status bar says
  // so.
  void ARefreshingPageIsSavedWithThePageItLeadsTo() {
    server_.Serve("/refresh/stub.html",
                  "<html><head><meta http-equiv=\"refresh\" content=\"0; url=target.html\">"
                  "</head><body><p>moved</p></body></html>");
    server_.Serve("/refresh/target.html", "<html><body><p>the page it leads to</p></body></html>");
    Window place;
    place.TypeUrl(server_.Url("/refresh/stub.html"));
    place.TypeFolder(place.folder / "saved/");
    MessageAnswers answers(QMessageBox::Yes);
    place.ClickDownload();
    QCOMPARE(place.Label(), U("【 ダウンロード完了 】"));
    QVERIFY(ReadBytes(place.folder / "saved/refresh/target.html").find("the page it leads to") !=
            std::string::npos);
    const std::string stub = ReadBytes(place.folder / "saved/refresh/stub.html");
    QVERIFY2(stub.find("url=target.html") != std::string::npos, stub.c_str());
    const QString status = place.window->statusBar()->currentMessage();
    QVERIFY2(status.contains(U("保存しました")), qPrintable(status));
  }

  // An address picked from the history's list starts the tab afresh (the save folder and file
  // boxes emptied for the new page); an address typed does not. The list is as wide as its
  // longest address.
  void PickingAnAddressFromTheHistoryStartsAfresh() {
    server_.Serve("/pick/first.html", "<html><body><p>first</p></body></html>");
    server_.Serve("/pick/a-page-with-a-much-longer-address-than-the-box-shows.html",
                  "<html><body><p>second</p></body></html>");
    Window place;
    place.NavigateTo(server_.Url("/pick/first.html"));
    place.NavigateTo(
        server_.Url("/pick/a-page-with-a-much-longer-address-than-the-box-shows.html"));
    auto* box = place.Find<QComboBox>("ComboBoxWBUrl");
    const int first = box->findText(QString::fromStdString(server_.Url("/pick/first.html")));
    QVERIFY(first >= 0);
    int widest = 0;
    for (int row = 0; row < box->count(); ++row)
      widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(row)));
    QVERIFY(box->view()->minimumWidth() >= widest);

    // Typed: the folder stays.
    place.TypeFolder(place.folder / "saved/");
    place.TypeUrl(server_.Url("/pick/first.html"));
    QCOMPARE(place.Find<QLineEdit>("BtnEditWBPageSaveFolder")->text(),
             QString::fromStdString(place.folder / "saved/"));

    // Picked from the list with the mouse: the tab starts afresh.
    place.NavigateTo(server_.Url("/pick/first.html"));
    place.TypeFolder(place.folder / "saved/");
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex item = list->model()->index(first, 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(place.UrlBox(), QString::fromStdString(server_.Url("/pick/first.html")));
    QCOMPARE(place.Find<QLineEdit>("BtnEditWBPageSaveFolder")->text(), QString());
  }

  // A typed folder that does not exist yet is made, with its parents, as the button says.
  void ATypedNewFolderIsCreated() {
    server_.Serve("/new/page.html", "<html><body><p>into a new folder</p></body></html>");
    Window place;
    place.TypeUrl(server_.Url("/new/page.html"));
    place.TypeFolder(place.folder / "made/on/demand/");
    place.ClickDownload();
    QCOMPARE(place.Label(), U("【 ダウンロード完了 】"));
    QVERIFY(ReadBytes(place.folder / "made/on/demand/new/page.html").find("into a new folder") !=
            std::string::npos);
  }

  // The stop button during a page of many slow images: the run ends within a second, the label
  // says it was stopped, and the page saved so far is told as partial, not as complete.
  void StopEndsARunOfManySlowImagesPromptly() {
    server_.Serve("/stop/index.html", PageOfImages(240));
    server_.Generate(
        "/stop/img/", [](const std::string&) { return kGif; }, "image/gif");
    server_.SetLatency(std::chrono::milliseconds(100));
    Window place;
    place.TypeUrl(server_.Url("/stop/index.html"));
    place.TypeFolder(place.folder / "saved/");
    auto* stop = place.Find<QPushButton>("btnDownloadStop");
    QVERIFY(!stop->isEnabled());  // nothing to stop before a run
    QElapsedTimer sinceStop;
    bool enabledDuringRun = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      // Once the images' pane comes up (their transfers under way), the user presses stop.
      if (sinceStop.isValid() ||
          place.Find<QTabWidget>("PGTab02L")->currentWidget()->objectName() !=
              "PGTab02LTab03LPageImage")
        return;
      enabledDuringRun =
          stop->isEnabled() && !place.Find<QPushButton>("btnDownloadAll")->isEnabled();
      sinceStop.start();
      QTest::mouseClick(stop, Qt::LeftButton);
    });
    watcher.start();
    place.ClickDownload();
    watcher.stop();
    server_.SetLatency(std::chrono::milliseconds(0));
    QVERIFY(sinceStop.isValid());
    QVERIFY(enabledDuringRun);
    QVERIFY2(sinceStop.elapsed() < 1000, qPrintable(QString::number(sinceStop.elapsed())));
    QVERIFY2(place.Label().startsWith(U("【 ダウンロード中止 】")), qPrintable(place.Label()));
    auto* pane = place.Find<QListWidget>("ListBoxPGTab02LTab02PageFileDownloaedCSSJS");
    QVERIFY(pane->count() > 0);
    QVERIFY2(pane->item(0)->text().startsWith(U("●【 中止 】")), qPrintable(pane->item(0)->text()));
    // The offline check of the partial page follows, telling what it misses, once it has run
    // beside the window.
    QTRY_VERIFY(pane->count() > 1 && pane->item(1)->text().startsWith(U("▲【 見つかりません 】")));
    const QList<QListWidgetItem*> summary =
        pane->findItems(U("◇【 オフライン確認 】"), Qt::MatchStartsWith);
    QCOMPARE(summary.size(), 1);
    QVERIFY2(!summary[0]->text().contains(U("すべて保存済み")), qPrintable(summary[0]->text()));
    // The page is there (with what it had), its images mostly not.
    QVERIFY(fs::exists(place.folder / "saved/stop/index.html"));
    const std::size_t images = fs::exists(place.folder / "saved/stop/img")
                                   ? static_cast<std::size_t>(std::distance(
                                         fs::directory_iterator(place.folder / "saved/stop/img"),
                                         fs::directory_iterator()))
                                   : 0;
    QVERIFY2(images < 60, qPrintable(QString::number(images)));
    QVERIFY(place.Find<QPushButton>("btnDownloadAll")->isEnabled());
    QVERIFY(!stop->isEnabled());
  }

  // Clicks and keys on every control the user can reach while a run goes on (a fixed-seed
  // sequence): nothing runs inside the run, nothing crashes, and the saved folder is the one a
  // quiet run saves.
  void ClicksDuringARunChangeNothing() {
    server_.Serve("/busy/index.html", PageOfImages(30, "<link rel=\"stylesheet\" href=\"s.css\">"));
    server_.Serve("/busy/s.css", "p { color: red }", "text/css");
    server_.Generate(
        "/busy/img/", [](const std::string&) { return kGif; }, "image/gif");
    const auto runInto = [this](const std::string& subfolder, bool clicking,
                                std::map<std::string, std::string>& files) {
      Window place;
      place.TypeUrl(server_.Url("/busy/index.html"));
      place.TypeFolder(place.folder / subfolder);
      std::vector<QWidget*> targets;
      for (QWidget* widget : place.window->findChildren<QWidget*>()) {
        if (widget->objectName() == "btnDownloadStop" || widget->objectName().isEmpty() ||
            !widget->isVisible())
          continue;
        targets.push_back(widget);
      }
      std::mt19937 random(1);
      int clicks = 0;
      QTimer clicker;
      clicker.setInterval(5);
      QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (!clicking || targets.empty()) return;
        QWidget* target = targets[random() % targets.size()];
        if (!target->isVisible()) return;
        ++clicks;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QTest::keyClick(target, Qt::Key_X);
        QTest::keyClick(target, Qt::Key_Return);
      });
      server_.SetLatency(std::chrono::milliseconds(40));
      clicker.start();
      place.ClickDownload();
      clicker.stop();
      server_.SetLatency(std::chrono::milliseconds(0));
      if (clicking) QVERIFY2(clicks > 10, qPrintable(QString::number(clicks)));
      QCOMPARE(place.Label(), U("【 ダウンロード完了 】"));
      files = FilesBelow(place.folder / subfolder);
    };
    std::map<std::string, std::string> quiet;
    std::map<std::string, std::string> clicked;
    runInto("saved/", false, quiet);
    runInto("saved/", true, clicked);
    QVERIFY(quiet.size() > 30);
    QCOMPARE(clicked.size(), quiet.size());
    for (const auto& [path, bytes] : quiet) {
      const auto other = clicked.find(path);
      QVERIFY2(other != clicked.end(), path.c_str());
      QVERIFY2(other->second == bytes, path.c_str());
    }
  }

  // Closing the window during a run stops the run and closes once it has ended: no file is
  // written after the window has gone, and the settings are written.
  void ClosingDuringARunStopsItFirst() {
    server_.Serve("/close/index.html", PageOfImages(120));
    server_.Generate(
        "/close/img/", [](const std::string&) { return kGif; }, "image/gif");
    server_.SetLatency(std::chrono::milliseconds(100));
    Window place;
    place.TypeUrl(server_.Url("/close/index.html"));
    place.TypeFolder(place.folder / "saved/");
    bool closeAsked = false;
    bool shownWhileRunning = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (closeAsked || place.Find<QTabWidget>("PGTab02L")->currentWidget()->objectName() !=
                            "PGTab02LTab03LPageImage")
        return;
      closeAsked = true;
      place.window->close();  // the window's close button
      shownWhileRunning = place.window->isVisible();
    });
    watcher.start();
    place.ClickDownload();
    watcher.stop();
    server_.SetLatency(std::chrono::milliseconds(0));
    QVERIFY(closeAsked);
    // The window stayed until the run had ended, and goes once it has.
    QVERIFY(shownWhileRunning);
    QTRY_VERIFY(!place.window->isVisible());
    const std::map<std::string, std::string> after = FilesBelow(place.folder / "saved");
    QVERIFY(after.contains("close/index.html"));
    QCoreApplication::processEvents();
    QCOMPARE(FilesBelow(place.folder / "saved").size(), after.size());
    QVERIFY(fs::exists(place.folder / "cfg/pellucor/pellucor.inf"));
  }

  // A save folder holding a file the user keeps: the download asks, naming how many files go
  // to the trash; "No" keeps the file and saves nothing, "Yes" moves it to the trash (under
  // the test's own home) and saves the page.
  void AFolderWithTheUsersFilesAsksBeforeTheTrash() {
    server_.Serve("/trash/page.html", "<html><body><p>page</p></body></html>");
    Window place;
    const fs::path saved = place.folder / "documents/";
    WriteBytes(saved / "letter.txt", "kept");
    // A home of the test's own, whose trash the desktop uses.
    fs::create_directories(place.folder / "home/.local/share");
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QByteArray::fromStdString(place.folder / "home"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(place.folder / "home/.local/share"));
    place.TypeUrl(server_.Url("/trash/page.html"));
    place.TypeFolder(saved.string());
    // The run would not empty the folder with this ticked; the user unticks it.
    auto* keep = place.Find<QCheckBox>("CheckBoxDontEmptyFolder");
    if (keep->isChecked())
      QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(5, keep->height() / 2));
    QVERIFY(!keep->isChecked());
    {
      MessageAnswers answers(QMessageBox::No);
      place.ClickDownload();
      QCOMPARE(answers.texts.size(), 1);
      QVERIFY2(answers.texts[0].contains(U("【 1 】個のﾌｧｲﾙ")), qPrintable(answers.texts[0]));
    }
    QCOMPARE(ReadBytes(saved / "letter.txt"), std::string("kept"));
    QVERIFY(!fs::exists(saved / "trash/page.html"));
    // The run ticked the option; the user unticks it again and answers yes this time.
    QVERIFY(keep->isChecked());
    QTest::mouseClick(keep, Qt::LeftButton, {}, QPoint(5, keep->height() / 2));
    {
      MessageAnswers answers(QMessageBox::Yes);
      place.ClickDownload();
      QCOMPARE(answers.texts.size(), 1);
    }
    qputenv("HOME", home);
    if (data.isNull()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", data);
    }
    QVERIFY(!fs::exists(saved / "letter.txt"));
    QCOMPARE(ReadBytes(place.folder / "home/.local/share/Trash/files/letter.txt"),
             std::string("kept"));
    QVERIFY(fs::exists(place.folder / "home/.local/share/Trash/info/letter.txt.trashinfo"));
    QVERIFY(ReadBytes(saved / "trash/page.html").find("page") != std::string::npos);
    // The options the run ticked are told beside the label.
    QVERIFY(place.Find<QLabel>("LabelDownloadedFileCount")->text().contains(U("ﾁｪｯｸしました")));
  }
};

}  // namespace pellucor::app

PELLUCOR_WEBENGINE_TEST_MAIN(pellucor::app::DownloadJourneyTest)
#include "DownloadJourneyTest.moc"
