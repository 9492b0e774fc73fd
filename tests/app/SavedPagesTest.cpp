// Pages written as real sites write them (documentation builders' search and headerlinks, wiki
// exports with loader scripts and many url()s, code listings, CDATA-wrapped scripts, pages in
// EUC-KR, Latin-1 and right-to-left UTF-8), each shown live in the browser and then saved and
// shown from the disk with the network cut off (two of them name their charset only in the
// server's header): the saved page shows the live page's text and
// title, has no script error the live page lacks, and the run asked the server for nothing the
// browser did not load.
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "WebEngineTestMain.h"
#include "check/OfflineCheck.h"
#include "download/DownloadEngine.h"
#include "download/PageResourceStages.h"
#include "httpclient/HttpClient.h"
#include "support/FakeBrowser.h"
#include "support/FakeClipboard.h"
#include "support/FakeDialogs.h"
#include "support/FakeEventPump.h"
#include "support/FakeLauncher.h"
#include "support/FakeTrash.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

const std::filesystem::path kSite = PELLUCOR_FIXTURES "/real-pages";

// Every request of the pages it serves is noted; with the network cut, only local files, data
// and blank pages are let through, as for a page opened on a machine without a network.
class RequestLog : public QWebEngineUrlRequestInterceptor {
 public:
  enum class Network { Open, Cut };
  Network network = Network::Open;
  std::set<std::string> paths;  // of requests to the server, decoded as the server sees them

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (url.scheme() == "http") paths.insert(url.path(QUrl::FullyDecoded).toStdString());
    if (network == Network::Cut && url.scheme() != "file" && url.scheme() != "data" &&
        url.scheme() != "about")
      info.block(true);
  }
};

class ProbePage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  QStringList errors;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                const QString&) override {
    if (level == ErrorMessageLevel) errors << message;
  }
};

// What a person sees of a page: its title and its text, and the script errors it reported.
struct Shown {
  QString title;
  QString text;
  QStringList errors;
};

Shown Show(QWebEngineProfile& profile, const QUrl& url) {
  QWebEngineView view;
  auto* page = new ProbePage(&profile, &view);
  view.setPage(page);
  view.resize(1000, 800);
  view.show();
  QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
  page->load(url);
  if (!loaded.wait(60000) || !loaded.first().first().toBool()) {
    qWarning() << "not loaded:" << url;
    return {};
  }
  Shown shown;
  bool answered = false;
  page->runJavaScript("document.title + '\\n' + document.body.innerText",
                      [&](const QVariant& result) {
                        const QString text = result.toString();
                        shown.title = text.section('\n', 0, 0);
                        shown.text = text.section('\n', 1);
                        answered = true;
                      });
  if (!QTest::qWaitFor([&] { return answered; }, 30000)) qWarning() << "no answer:" << url;
  shown.errors = page->errors;
  return shown;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

class SavedPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Content types as the sites' servers send them; the Latin-1 page names its charset only
    // in the header.
    const std::map<std::string, std::string> types = {
        {".html", "text/html"}, {".css", "text/css"},  {".js", "application/javascript"},
        {".gif", "image/gif"},  {".png", "image/png"},
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSite)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = "/" + entry.path().lexically_relative(kSite).generic_string();
      std::string type = types.contains(entry.path().extension().string())
                             ? types.at(entry.path().extension().string())
                             : "text/html";
      if (path == "/latin/page.html") type = "text/html; charset=ISO-8859-1";
      if (path == "/ja/news.html") type = "text/html; charset=UTF-8";
      if (path == "/wiki/load.php") type = "text/css; charset=utf-8";
      if (path == "/wiki/startup.php") type = "text/javascript; charset=utf-8";
      server_.Serve(path, ReadFile(entry.path()), type);
    }
    // The loopback server keeps a doubled slash, as some servers do.
    server_.Serve("/docs/guide/img//logo.png", ReadFile(kSite / "docs/guide/img/logo.png"),
                  "image/png");
  }

  void savedPageShowsTheLivePage_data() {
    QTest::addColumn<QString>("path");
    for (const char* path : {"/docs/guide/text.html", "/docs/guide/scripts.html",
                             "/docs/guide/search.html", "/wiki/index.html", "/ko/index.html",
                             "/latin/page.html", "/ja/news.html", "/ar/index.html"})
      QTest::newRow(path) << QString(path);
  }

  void savedPageShowsTheLivePage() {
    QFETCH(QString, path);
    const std::string url = server_.Url(path.toStdString());

    RequestLog liveLog;
    QWebEngineProfile liveProfile;
    liveProfile.setUrlRequestInterceptor(&liveLog);
    const Shown live = Show(liveProfile, QUrl(QString::fromStdString(url)));
    QVERIFY2(!live.text.isEmpty(), qPrintable(path));

    const std::size_t before = server_.RequestedPaths().size();
    testing::TempFolder temp;
    const std::string folder = temp.path() + "/site/";
    QCOMPARE(Download(url, folder), 0);
    const std::vector<std::string> requests = server_.RequestedPaths();
    for (std::size_t i = before; i < requests.size(); ++i)
      QVERIFY2(liveLog.paths.contains(requests[i]),
               qPrintable("the run asked for what the page does not load: " +
                          QString::fromStdString(requests[i])));

    const std::string saved = folder + path.mid(1).toStdString();
    const OfflineCheckResult check = CheckSavedPage(saved);
    QVERIFY(check.ok());
    for (const OfflineFinding& finding : check.findings)
      QVERIFY2(false, qPrintable("missing offline: " + QString::fromStdString(finding.reference)));

    RequestLog savedLog;
    savedLog.network = RequestLog::Network::Cut;
    QWebEngineProfile savedProfile;
    savedProfile.setUrlRequestInterceptor(&savedLog);
    const Shown offline = Show(savedProfile, QUrl::fromLocalFile(QString::fromStdString(saved)));

    QCOMPARE(offline.title, live.title);
    QCOMPARE(offline.text, live.text);
    for (const QString& error : offline.errors)
      QVERIFY2(live.errors.contains(error), qPrintable("a script error offline: " + error));
  }

 private:
  // Downloads the page as the download button does, with the client held to loopback: the
  // pages name other hosts, which no run of a test may reach.
  int Download(const std::string& url, const std::string& folder) {
    std::filesystem::create_directories(folder);
    testing::FakeDialogs dialogs;
    testing::FakeClipboard clipboard;
    testing::FakeEventPump pump;
    testing::FakeLauncher launcher;
    testing::FakeBrowser browser;
    testing::FakeBrowser result;
    HttpClientOptions options;
    options.onlyAddress = "127.0.0.1";
    HttpClient http(options);
    testing::FakeTrash trash(folder + "../trash");
    PageResourceStages stages;
    DownloadEngine engine({dialogs, clipboard, pump, launcher, browser, result, http, trash},
                          stages);
    engine.tab.BtnEditWBPageSaveFolder = folder;
    engine.tab.RadioGroupRemoveBaseHref = 3;
    engine.tab.ComboBoxWBUrl = url;
    engine.btnDownloadAllClick();
    return engine.lastRunResult;
  }

  testing::LoopbackServer server_;
};

}  // namespace pellucor

PELLUCOR_WEBENGINE_TEST_MAIN(pellucor::SavedPagesTest)
#include "SavedPagesTest.moc"
