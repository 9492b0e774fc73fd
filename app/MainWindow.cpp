/*
 * Builds the main window: menus, a row of fixed-width status panels, the PGMain tabs with their
 * widgets, and then one controller per tab, all sharing one Binder that ties widgets to the core's
 * state. Every command goes through Run, which pulls widget values into the state, runs the
 * command, pushes the changes back and refreshes panel heights, menu checks, caption and chosen
 * sub-tabs. The pump's beforeEvents hook does the push and refresh during long work. Start loads
 * the settings once the window is shown, and closeEvent stops a running download before saving
 * them.
 */
#include "app/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/DownloadTabController.h"
#include "app/DownloadToolsController.h"
#include "app/ExplorerTabController.h"
#include "app/FileSearchPlaceController.h"
#include "app/FlashTabController.h"
#include "app/HighlightBoxes.h"
#include "app/InformationBox.h"
#include "app/LocalPageTabController.h"
#include "app/MainWindowTabs.h"
#include "app/NetSearchTabController.h"
#include "app/PageWidgets.h"
#include "app/QtBrowser.h"
#include "app/RadioGroup.h"
#include "app/SjisText.h"
#include "app/SystemColors.h"
#include "app/WebCodeTabController.h"
#include "shell/Layout.h"
#include "text/TextTrim.h"
#include "web/UrlKinds.h"

namespace pellucor::app {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The tabs of PGMain in tab order: the page, its caption, and whether the tab row shows it.
struct TabRow {
  // Creates the tab's page, with PGMain passed as its parent.
  QWidget* (*build)(QWidget*);
  const char* caption;
  // A hidden tab still exists and keeps its index; only its place in the tab row is hidden.
  bool shown;
};
// The order must match TabIndex, because PGMainChange switches on the index the tab widget
// reports. kFlash and kFileSearch keep indices 3 and 6 although their tabs are hidden.
constexpr TabRow kTabs[] = {
    {BuildNetSearchTab, "     ネット検索     ", true},
    {BuildDownloadTab, " Ｗｅｂﾍﾟｰｼﾞのﾀﾞｳﾝﾛｰﾄﾞ ", true},
    {BuildLocalPageTab, " ﾛｰｶﾙ・ページの閲覧とHTML/CSS/JSﾌｧｲﾙの取得 ", true},
    {BuildFlashTab, " ﾛｰｶﾙFlashPlayer ", false},
    {BuildExplorerTab, " ﾌｫﾙﾀﾞｰ/ﾌｧｲﾙのﾂﾘｰ表示とﾌｧｲﾙ検索  ", true},
    {BuildWebCodeTab, " Webｺｰﾄﾞ変換 ", true},
    {BuildFileSearchTab, " ﾌｧｲﾙ検索 ", false},
};
enum TabIndex { kNetSearch, kDownload, kLocalPage, kFlash, kExplorer, kWebCode, kFileSearch };

// Pixel widths of the status panels by index. Panel 2 carries the write and start-up notices.
constexpr int kStatusPanelWidths[] = {150, 100, 500, 500, 500};

// The mount table, or empty where the system has none.
std::string ReadWholeFile(const char* path) {
  // A file that cannot be opened leaves the stream failed, and the iterators then yield an empty
  // string.
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An unset HOME gives an empty folder rather than a null pointer.
  return home != nullptr ? home : "";
}

}  // namespace

MainWindow::MainWindow(StartupPaths paths, QWidget* parent)
    : QMainWindow(parent),
      paths_(std::move(paths)),
      informationBox_(new InformationBox(this)),
      dialogs_(this, informationBox_) {
  // Start-up steps 3 to 15, as creating the window runs them: the program's folder and the
  // settings file's first place, the tabs and their widgets, the caption, the initial values.
  setObjectName("TAMainForm");
  // Keeps everything up to and including the last '/', so "/opt/p/prog" gives "/opt/p/". With no
  // '/', rfind returns npos, npos + 1 wraps to 0 and the folder is empty.
  window_.DefaultFolder = paths_.programPath.substr(0, paths_.programPath.rfind('/') + 1);
  window_.SettingsPath = SettingsPathFor(paths_.programPath, paths_.configHome);
  // Qt::Window makes this a separate top-level window owned by the main window. It starts hidden,
  // and its button only hides it again.
  watchRoot_ = new QWidget(this, Qt::Window);
  watchRoot_->setObjectName("TFormWatchRoot");
  auto* watchClose = new QPushButton(U("閉じる"), watchRoot_);
  watchClose->setObjectName("BtnClose");
  connect(watchClose, &QPushButton::clicked, watchRoot_, &QWidget::hide);
  watchRoot_->hide();
  // The window's file dialogs, by name; the open and save questions of the core use the HTML
  // ones, the text and image ones serve the tabs that open such files.
  const auto fileDialog = [this](const char* name) {
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName(name);
    return dialog;
  };
  fileDialogs_.openHtml = fileDialog("OpenDialogHTML");
  fileDialogs_.saveHtml = fileDialog("SaveDialogHTML");
  // These two dialogs are kept by nothing but their parent, so they are found later by object
  // name.
  fileDialog("OpenDialogTextFile");
  fileDialog("OpenDialogImageFile");
  // Called once both HTML dialogs are assigned, so the core's questions can use them.
  dialogs_.SetFileDialogs(fileDialogs_);
  BuildMenus();
  BuildStatusBar();
  // The colourers take the system colours from this desktop's palette.
  SetHostSystemColors(QtSystemColor);
  BuildTabs();
  // Made after BuildTabs, so the browsers and views it hands out already exist.
  pageWidgets_ = std::make_unique<PageWidgets>(*this);
  // Saved pages opened on the local page tab and in the explorer load the files of the whole
  // save folder, as the download tab's result view does; other pages from the disk keep to
  // their own folder.
  auto* saveFolder = findChild<QLineEdit*>("BtnEditWBPageSaveFolder");
  // The field's text is trimmed before it reaches the three browsers; an empty text passes an
  // empty folder.
  const auto shareSaveFolder = [this, saveFolder] {
    for (const char* name : {"WebBrowserConfirmLocalFile", "WebBrowserTreeExplorerLeft",
                             "WebBrowserTreeExplorerRight"})
      pageWidgets_->Browser(name)->SetSaveFolder(saveFolder->text().trimmed());
  };
  connect(saveFolder, &QLineEdit::textChanged, this, shareSaveFolder);
  // Runs once now, so the browsers begin with the field's initial text. Each later edit updates
  // them through textChanged.
  shareSaveFolder();
  // Only browsers that exist at this point are connected; one created later gets no status bar
  // message.
  for (QtBrowser* browser : findChildren<QtBrowser*>()) {
    connect(browser, &QtBrowser::BusyPageReplaced, this, [this](const QString& url) {
      statusBar()->showMessage(
          QString::fromUtf8(
              "ページのスクリプトが応答しないため、ブラウザーを作り直して開きなおしました： ") +
              url,
          20000);
    });
  }
  AddHighlightBoxes(*pageWidgets_, clipboard_, pump_);
  // Created before the other controllers, because the tools, local page and net search controllers
  // take its controller, tab or engine.
  downloadTab_ = std::make_unique<DownloadTabController>(
      *this, *pageWidgets_, binder_, dialogs_, clipboard_, pump_, launcher_, trash_,
      [this](const std::function<void()>& command) { Run(command); });
  downloadTools_ = std::make_unique<DownloadToolsController>(
      *this, *pageWidgets_, binder_, *downloadTab_,
      [this](const std::function<void()>& command) { Run(command); });
  localTab_ = std::make_unique<LocalPageTabController>(
      *this, *pageWidgets_, binder_, download(), dialogs_, clipboard_, pump_, launcher_,
      [this] { return downloadTab_->engine().run.LocalPageFile; },
      [this](const std::function<void()>& command) { Run(command); });
  netSearch_ = std::make_unique<NetSearchTabController>(
      *this, *pageWidgets_, binder_, dialogs_, clipboard_, pump_, launcher_, downloadTab_->engine(),
      window_.StartupComplete, [this](const std::function<void()>& command) { Run(command); });
  flashTab_ = std::make_unique<FlashTabController>(
      *this, *pageWidgets_, binder_, dialogs_,
      [this](const std::function<void()>& command) { Run(command); });
  explorerTab_ = std::make_unique<ExplorerTabController>(
      *this, *pageWidgets_, binder_, dialogs_, launcher_, download().BtnEditConfirmLocalHTMLFile,
      [this](const std::function<void()>& command) { Run(command); });
  // The whole mount table and the home folder seed the explorer's places. Either may be empty.
  explorerTab_->LoadPlaces(ReadWholeFile("/proc/mounts"), HomeFolder());
  explorerSearch_ = std::make_unique<FileSearchPlaceController>(
      *this, kExplorerSearchNames, SearchPlaceKind::Explorer, clipboard_, launcher_,
      [this] { return explorerTab_->tab().TreeExpComboBoxFSDir; },
      [this](const std::function<void()>& command) { Run(command); });
  fileSearch_ = std::make_unique<FileSearchPlaceController>(
      *this, kFileSearchTabNames, SearchPlaceKind::FileSearchTab, clipboard_, launcher_,
      [this] { return ToSjis(findChild<QComboBox*>("ComboBoxFSDir")->currentText()); },
      [this](const std::function<void()>& command) { Run(command); });
  // The folder chosen in the file search tab's folder tree is the folder searched.
  auto* folders = findChild<QTreeView*>("TDirectoryTree");
  connect(folders, &QTreeView::clicked, this, [this, folders](const QModelIndex& index) {
    const auto* model = static_cast<const QFileSystemModel*>(folders->model());
    // Writes the clicked folder's path into ComboBoxFSDir's edit text, so the next search uses it.
    findChild<QComboBox*>("ComboBoxFSDir")->setEditText(model->filePath(index));
  });
  webCodeTab_ = std::make_unique<WebCodeTabController>(
      *this, binder_, clipboard_, [this](const std::function<void()>& command) { Run(command); });
  // Long work shows its progress: what the core changed goes to the widgets at every pump
  // point.
  pump_.beforeEvents = [this] {
    binder_.Push();
    AfterCommand();
  };
  // Runs after every controller has bound its own widgets, so these are the window's shared
  // fields.
  BindControls();
  ApplyPanelHeights();
  ShowCaption();
  resize(1100, 760);
  pageWidgets_->BlankAllBrowsers();
}

MainWindow::~MainWindow() {
  // Cleared first, so the pump no longer calls back into members that are being destroyed.
  pump_.beforeEvents = nullptr;
}

NetSearchTab& MainWindow::search() {
  return netSearch_->tab();
}

DownloadTab& MainWindow::download() {
  return downloadTab_->tab();
}

template <typename Handler>
void MainWindow::Run(Handler handler) {
  // The command sees what the user typed, and the widgets show what it changed. Without the pull,
  // a command would act on stale values.
  binder_.Pull();
  handler();
  binder_.Push();
  ApplyPanelHeights();
  AfterCommand();
  // A non-empty WriteNotice is shown after every command. An empty one leaves the panel's last
  // text in place.
  if (!window_.WriteNotice.empty()) statusPanels_[2]->setText(FromSjis(window_.WriteNotice));
}

void MainWindow::AfterCommand() {
  // TakeWindowCaption returns empty when the engine's caption has not changed, so a caption set
  // elsewhere, such as the version item's, is not overwritten by an old one.
  if (std::string caption = downloadTab_->TakeWindowCaption(); !caption.empty())
    window_.Caption = std::move(caption);
  ShowCaption();
  downloadTab_->ShowChosenTabs();
  // Checked for null because they are created after downloadTab_, which is used here without a
  // check.
  if (localTab_) localTab_->ShowChosenTabs();
  if (netSearch_) netSearch_->AfterCommand();
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  const auto item = [this](QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(U(caption));
    action->setObjectName(name);
    return action;
  };
  // Items without a name do nothing when chosen.
  QMenu* file = bar->addMenu(U("ﾌｧｲﾙ"));
  // Unnamed items with no connection: choosing them does nothing.
  for (const char* idle : {"新規", "開く", "上書き保存", "名前を付けて保存"})
    file->addAction(U(idle));
  file->addSeparator();
  connect(item(file, "MenuFileClose", "終了"), &QAction::triggered, this, &QWidget::close);
  QMenu* edit = bar->addMenu(U("編集"));
  for (const char* idle : {"コピー", "貼付け", "全選択"})
    edit->addAction(U(idle));
  QMenu* view = bar->addMenu(U("表示"));
  maximized_ = item(view, "MenuViewMaximized", "最大表示");
  maximized_->setCheckable(true);
  connect(maximized_, &QAction::triggered, this, [this](bool checked) {
    window_.MenuViewMaximized = checked;
    // Only the maximized bit is set or cleared; other window state bits stay as they are.
    setWindowState(checked ? (windowState() | Qt::WindowMaximized)
                           : (windowState() & ~Qt::WindowMaximized));
  });
  // Another item with no connection.
  view->addAction(U("常に手前に表示"));
  stdTopHeight_ = item(view, "MenuViewStdTopHeight",
                       "ﾄｯﾌﾟ画面の高さを「ｷｰﾜｰﾄﾞ」と「検索結果の一括表示」のみの「 １行 」にする");
  stdTopHeight_->setCheckable(true);
  // The check mark a click sets does not decide anything. ApplyPanelHeights resets it from
  // window_.MenuViewStdTopHeight after the handler runs.
  connect(stdTopHeight_, &QAction::triggered, this,
          [this] { Run([this] { MenuViewStdTopHeightClick(Targets()); }); });
  QMenu* settings = bar->addMenu(U("設定"));
  connect(item(settings, "ManuSettingsSave", "設定を保存する"), &QAction::triggered, this,
          [this] { Run([this] { ManuSettingsSaveClick(Targets()); }); });
  reInitialize_ = item(settings, "MenuSettingsReInitialize", "初期状態に戻す");
  reInitialize_->setCheckable(true);
  connect(reInitialize_, &QAction::triggered, this,
          [this] { Run([this] { MenuSettingsReInitializeClick(Targets()); }); });
  settings->addSeparator();
  for (const char* idle : {"規定ﾌｫﾙﾀﾞｰを設定する", "規定ﾌｫﾙﾀﾞｰを解除する", "規定ﾌｫﾙﾀﾞｰを確認する"})
    settings->addAction(U(idle));
  QMenu* download = bar->addMenu(U("ﾀﾞｳﾝﾛｰﾄﾞ設定"));
  connect(item(download, "MenuDLSettingsSave", "設定を保存する"), &QAction::triggered, this,
          [this] { Run([this] { MenuDLSettingsSaveClick(Targets()); }); });
  connect(item(download, "MenuDLSettingsAppend", "Url/保存ﾌｫﾙﾀﾞｰに登録・追加する"),
          &QAction::triggered, this,
          [this] { Run([this] { MenuDLSettingsAppendClick(Targets()); }); });
  connect(item(download, "MenuDLSettingsRemove", "設定を解除する"), &QAction::triggered, this,
          [this] { Run([this] { MenuDLSettingsRemoveClick(Targets()); }); });
  QMenu* tools = bar->addMenu(U("ﾂｰﾙ"));
  tools->addAction(U("ｶﾗｰ・ﾊﾟﾚｯﾄ"));
  // The tools menu exists but is hidden from the menu bar.
  tools->menuAction()->setVisible(false);
  QMenu* other = bar->addMenu(U("その他"));
  connect(item(other, "MenuOtheVersion", "ﾊﾞｰｼﾞｮﾝ"), &QAction::triggered, this, [this] {
    // Set directly rather than through Run, so no pull or push takes place.
    window_.Caption = kVersionCaption;
    ShowCaption();
  });
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBarDLBaseBrowser");
  // Panel i is named "StatusBarDLBaseBrowserPanel" followed by i, for example Panel2 for index 2,
  // and takes width kStatusPanelWidths[i].
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString("StatusBarDLBaseBrowserPanel%1").arg(i));
    panel->setFixedWidth(kStatusPanelWidths[i]);
    bar->addWidget(panel);
    statusPanels_[i] = panel;
  }
}

void MainWindow::BuildTabs() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  pgMain_ = new QTabWidget(central);
  pgMain_->setObjectName("PGMain");
  for (const TabRow& row : kTabs) {
    // addTab returns the index that setTabVisible needs. With all tabs appended in order, it
    // equals the row's position in kTabs.
    const int index = pgMain_->addTab(row.build(pgMain_), U(row.caption));
    pgMain_->setTabVisible(index, row.shown);
  }
  layout->addWidget(pgMain_);
  setCentralWidget(central);
  // Connected after the tabs are added, so adding the first tab, which makes it current, does not
  // run PGMainChange during construction.
  connect(pgMain_, &QTabWidget::currentChanged, this, &MainWindow::PGMainChange);

  // Every close button of a tab closes the window; the collapse toggles.
  for (const char* name : {"sbSRClose", "sbDLClose", "sbTreeExpClose", "sbFileSearchClose",
                           "sbConfirmLocalHTMLFileExit", "sbFlashPlayerClose", "sbWebCodeExit"}) {
    // A name with no such button is skipped without notice.
    if (auto* button = findChild<QToolButton*>(name))
      connect(button, &QToolButton::clicked, this, &QWidget::close);
  }
  // Each toggle runs inside Run, so it changes MainWindowState between a pull and a push, and the
  // panel heights are applied afterwards.
  const auto toggle = [this](const char* name, void (*action)(MainWindowState&)) {
    if (auto* button = findChild<QToolButton*>(name))
      connect(button, &QToolButton::clicked, this,
              [this, action] { Run([this, action] { action(window_); }); });
  };
  // Two buttons toggle the same net search top panel.
  toggle("sbSNCollapse", ToggleNetSearchTop);
  toggle("SpeedButton4", ToggleNetSearchTop);
  toggle("sbDLCollapse", ToggleDownloadTop);
  toggle("sbDLLocalCollapse", ToggleLocalPageTop);
}

void MainWindow::BindControls() {
  const auto edit = [this](const char* name, std::string* value) {
    binder_.Bind(findChild<QLineEdit*>(name), value);
  };
  const auto check = [this](const char* name, bool* value) {
    binder_.Bind(findChild<QCheckBox*>(name), value);
  };
  const auto radio = [this](const char* name, int* value) {
    binder_.Bind(findChild<RadioGroup*>(name), value);
  };
  // The keyword box binds both its text and its list of items.
  binder_.Bind(findChild<QComboBox*>("ComboBoxSearchKeyWord"), &search().ComboBoxSearchKeyWord,
               &search().ComboBoxSearchKeyWordItems);
  radio("RadioGroupIMEMode", &search().RadioGroupIMEMode);
  binder_.Bind(findChild<QComboBox*>("ComboBoxWBUrl"), &download().ComboBoxWBUrl,
               &download().ComboBoxWBUrlItems);
  edit("edSearchAndHighlight", &search().edSearchAndHighlight);
  edit("edDLTargetSearchAndHighlight", &search().edDLTargetSearchAndHighlight);
  binder_.Bind(findChild<QComboBox*>("ComboBoxWBBrowserSearch"),
               &download().ComboBoxWBBrowserSearch);
  edit("BtnEditWBPageSaveFolder", &download().BtnEditWBPageSaveFolder);
  edit("BtnEditWBLocalFilename", &download().BtnEditWBLocalFilename);
  edit("EditWBBasePageLocalFimename", &download().EditWBBasePageLocalFimename);
  edit("EditDLSaveFilename", &download().EditDLSaveFilename);
  edit("EditTopPageHTMLFilename", &download().EditTopPageHTMLFilename);
  edit("EditDLTopDummyDirectory", &download().EditDLTopDummyDirectory);
  edit("EditFrameLinkUrl", &download().EditFrameLinkUrl);
  edit("BtnEditConfirmLocalHTMLFile", &download().BtnEditConfirmLocalHTMLFile);
  edit("BtnEditLocalFileOrgHTML", &download().BtnEditLocalFileOrgHTML);
  check("CheckBoxDontEmptyFolder", &download().CheckBoxDontEmptyFolder);
  check("CheckBoxDonttSaveImage", &download().CheckBoxDonttSaveImage);
  check("CheckBoxDLDontMakeCSSlist", &download().CheckBoxDLDontMakeCSSlist);
  check("CheckBoxDLCSSOnly", &download().CheckBoxDLCSSOnly);
  check("CheckBoxDLDontReDraw", &download().CheckBoxDLDontReDraw);
  check("CheckBoxDLRemoveDomain", &download().CheckBoxDLRemoveDomain);
  check("CheckBoxLocalDontLoad", &download().CheckBoxLocalDontLoad);
  radio("RadioGroupDLFilnalOpenIE", &download().RadioGroupDLFilnalOpenIE);
  radio("RadioGroupInitialLoad", &download().RadioGroupInitialLoad);
  radio("RadioGroupDLBaseLevel", &download().RadioGroupDLBaseLevel);
  radio("RadioGroupDLMaskUrlRoot", &download().RadioGroupDLMaskUrlRoot);
  radio("RadioGroupRemoveOtherDmain", &download().RadioGroupRemoveOtherDmain);
  radio("RadioGroupRemoveBaseHref", &download().RadioGroupRemoveBaseHref);
  radio("RadioGroupDLHTMLDQSlash", &download().RadioGroupDLHTMLDQSlash);
  radio("RadioGroupDLUrlWebDecode", &download().RadioGroupDLUrlWebDecode);
  radio("RadioGroupDLMainHTMLCharSet", &download().RadioGroupDLMainHTMLCharSet);
  radio("RadioGroupDLCSSJSCharSet", &download().RadioGroupDLCSSJSCharSet);
}

void MainWindow::ApplyPanelHeights() {
  const auto height = [this](const char* name, int pixels) {
    // A negative height from the state is clamped to 0 pixels.
    if (auto* panel = findChild<QWidget*>(name)) panel->setFixedHeight(std::max(pixels, 0));
  };
  height("PanelPGSearchTabTop", window_.PanelPGSearchTabTop);
  height("PanelPGSearchTabLeftTop", window_.PanelPGSearchTabLeftTop);
  height("PanelPGSearchTabRightTop", window_.PanelPGSearchTabRightTop);
  height("PanelDLPGMainTabTop", window_.PanelDLPGMainTabTop);
  height("PanelPGMainTab03Top", window_.PanelPGMainTab03Top);
  // The menus' check marks follow the state after every command, whatever the click did to them.
  maximized_->setChecked(window_.MenuViewMaximized);
  reInitialize_->setChecked(window_.MenuSettingsReInitialize);
  stdTopHeight_->setChecked(window_.MenuViewStdTopHeight);
}

void MainWindow::ShowCaption() {
  setWindowTitle(FromSjis(window_.Caption));
}

void MainWindow::SelectSubTab(const char* pageName) {
  // Qualified with app:: to call the free function instead of recursing into this member.
  app::SelectSubTab(*this, QString::fromLatin1(pageName));
}

void MainWindow::FocusControl(const char* name) {
  if (auto* widget = findChild<QWidget*>(name)) widget->setFocus();
}

void MainWindow::Start() {
  // Steps 16 to 23, when the window is first shown.
  LoadIniSettings(window_.SettingsPath, Targets());
  // Pushed once after loading, and again after ApplyRegisteredUrls, so the widgets show both
  // steps' values.
  binder_.Push();
  ApplyPanelHeights();
  if (window_.MenuViewMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  ApplyRegisteredUrls(Targets());
  binder_.Push();
  window_.Caption = kVersionCaption;
  ShowCaption();
  // From here on the net search controller, which holds a reference to this flag, sees start-up as
  // finished.
  window_.StartupComplete = true;
  SelectSubTab("PGTab01LTab01SearchMain");
  SelectSubTab("PGTab02LTab01WB");
  SelectSubTab("PGTab02RTab02HTMLSrc");
  {
    // The blocker keeps this switch from running PGMainChange; the block ends at the closing
    // brace.
    const QSignalBlocker quiet(pgMain_);
    pgMain_->setCurrentIndex(kNetSearch);
  }
  if (!window_.StartupNotice.empty()) statusPanels_[2]->setText(FromSjis(window_.StartupNotice));
  // "設定されたUrlのﾍﾟｰｼﾞをﾅﾋﾞｹﾞｰﾄ": the stored URL is shown on the download tab; a URL that
  // cannot be navigated ends the start-up here.
  if (download().RadioGroupInitialLoad == 1) {
    const std::string url(TrimControlChars(download().ComboBoxWBUrl));
    if (!url.empty()) {
      bool navigated = false;
      // Run pulls the widgets first, and navigated is captured by reference to carry the engine's
      // answer out.
      Run([&] {
        navigated = downloadTab_->engine().WBDLNavigate(
            url, TrimControlChars(download().BtnEditWBPageSaveFolder), 0);
      });
      // A failed navigation returns before the keyword box takes focus.
      if (!navigated) return;
    }
  }
  FocusControl("ComboBoxSearchKeyWord");
}

void MainWindow::ShowPermanentNotice(const QString& text) {
  // Each call adds another permanent label; nothing removes earlier ones.
  auto* notice = new QLabel(text, statusBar());
  statusBar()->addPermanentWidget(notice);
}

void MainWindow::ShowOnDownloadTab(const std::string& url, const std::string& saveFolder) {
  // When the index changes, this first runs PGMainChange with its own Run. The second Run then
  // writes the URL and folder over what the pull took from the widgets before navigating.
  pgMain_->setCurrentIndex(kDownload);
  Run([&] {
    download().ComboBoxWBUrl = url;
    download().BtnEditWBPageSaveFolder = saveFolder;
    downloadTab_->engine().sbDLNavigateClick();
  });
}

void MainWindow::PGMainChange(int index) {
  Run([this, index] {
    switch (index) {
      case kNetSearch:
        SelectSubTab("PGTab01LTab01SearchMain");
        FocusControl("ComboBoxSearchKeyWord");
        break;
      case kDownload:
        // 240 pixels by default, or 500 when MenuSettingsReInitialize is set.
        window_.PanelDLPGMainTabTop = 240;
        if (download().CheckBoxDLDontReDraw) {
          // Only a web address is shown again (with the download tab's browser); anything else
          // leaves the tab as it is.
          if (!IsWebUrl(download().ComboBoxWBUrl)) return;
          SelectSubTab("PGTab02LTab01WB");
        }
        if (window_.MenuSettingsReInitialize) window_.PanelDLPGMainTabTop = 500;
        SelectSubTab("PGTab02LTab01WB");
        SelectSubTab("PGTab02RTab02HTMLSrc");
        FocusControl("ComboBoxWBUrl");
        break;
      case kLocalPage:
        // Called before its sub-tabs are selected.
        localTab_->EnterTab();
        SelectSubTab("PGMainTab03LocalLeftTab01Browser");
        SelectSubTab("PGMainTab03LocalRightTab01HTMLSrc");
        FocusControl("BtnEditConfirmLocalHTMLFile");
        break;
      case kExplorer:
        SelectSubTab("PGTabb05LPGMainTreeExplorerTab01Main");
        SelectSubTab("PGMainTab05TreeExplorerRightTab01FileContents");
        break;
      case kFileSearch:
        FocusControl("ComboBoxFSFile");
        break;
      default:
        break;
    }
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A download under way is stopped first; the window closes once it has ended, so that no
  // file is written after the window is gone and the settings are those after the run.
  if (downloadTab_->Running()) {
    // The close is refused for now. StopRun's callback closes again through a zero-delay timer,
    // after the run has returned and Running() is false.
    event->ignore();
    downloadTab_->StopRun([this] { QTimer::singleShot(0, this, &QWidget::close); });
    return;
  }
  // Pulled before saving, so the settings include the latest widget edits.
  binder_.Pull();
  // The window goes, so a settings file that cannot be written is told in a message box.
  if (!SaveIniSettings(window_.SettingsPath, Targets()))
    QMessageBox::warning(this, QString::fromUtf8(kApplicationTitle),
                         U("設定ファイルに書けませんでした： ") + FromSjis(window_.SettingsPath));
  // Both separate windows are closed together with the main one.
  informationBox_->close();
  watchRoot_->close();
  event->accept();
}

}  // namespace pellucor::app
