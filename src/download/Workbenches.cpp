/*
 * Runs the download tab's text and image workbenches: it reads URLs and file names from the tab's
 * boxes, fetches pages or loads files, shows them in the text memo or the two browsers, and writes
 * downloads and edits under the save folder. A row picked in the result lists is split into a URL
 * and a path. The URL goes into both workbenches' URL boxes, and then the text or image Go handler
 * runs. All state lives in the `tab_` fields, and `host_` supplies the dialogs, browsers, HTTP
 * client and clipboard. Messages are UTF-8 literals converted to Shift_JIS, with URLs and paths
 * inserted between the converted parts unchanged.
 */
#include "download/Workbenches.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "download/DownloadMessages.h"
#include "download/ReportFiles.h"
#include "html/SaveCharset.h"
#include "ports/FileFilters.h"
#include "ports/HostFileEffects.h"
#include "text/CodePage932.h"
#include "text/HtmlCharset.h"
#include "text/SafePath.h"
#include "text/ShiftJis.h"
#include "text/TextFile.h"
#include "text/TextTrim.h"
#include "web/Fetch.h"
#include "web/PageFiles.h"
#include "web/PathBounds.h"
#include "web/UrlForms.h"
#include "web/UrlKinds.h"

namespace pellucor {

namespace messages = download_messages;

namespace {

// Loaded into a browser to clear it before new content, so a failed or skipped load never leaves
// the previous page showing.
constexpr std::string_view kBlank = "about:blank";

std::string ReplaceEvery(std::string_view text, std::string_view pattern,
                         std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, from)) {
    result.append(text.substr(from, at - from)).append(replacement);
    from = at + pattern.size();
  }
  result.append(text.substr(from));
  return result;
}

// The file's name in the saved site: "index.html" for a URL ending in "/".
std::string SiteFileName(std::string_view url) {
  std::string name = UrlFileName(url);
  return name.empty() ? std::string("index.html") : name;
}

// Whether a direct download's response may be stored as the file: a transfer that ended and a
// status that is no error (an error page is not the file asked for).
bool UsableResponse(const HttpResponse& response) {
  return response.ok() && response.status < 400;
}

}  // namespace

// Splits a result-list row on tabs. "a\tb\tc" gives "b" and "c". "a\tb" gives "b" and the whole
// row. A row without a tab gives the whole row twice. A third tab stays inside the last part.
WorkbenchRow SplitWorkbenchRow(std::string_view row) {
  const std::size_t tab = row.find('\t');
  if (tab == std::string_view::npos) return {std::string(row), std::string(row)};
  const std::string_view after = row.substr(tab + 1);
  const std::size_t second = after.find('\t');
  if (second == std::string_view::npos) return {std::string(after), std::string(row)};
  return {std::string(after.substr(0, second)), std::string(after.substr(second + 1))};
}

// Rewrites references that start at the site root (an opening quote or parenthesis followed by
// "/") so that they begin with the URL's relative prefix. For example, `src="/img/a.png"` becomes
// `src="` + prefix + `img/a.png"`.
std::string MakeRootReferencesRelative(std::string_view text, std::string_view url) {
  static constexpr std::string_view kOpenings[] = {"\"", "'", "(\"", "('", "("};
  // Quick scan: text without any root reference comes back unchanged, and RootRelativePrefix is
  // never called for it.
  const bool any = std::any_of(std::begin(kOpenings), std::end(kOpenings), [&](auto opening) {
    return text.find(std::string(opening) + "/") != std::string_view::npos;
  });
  if (!any) return std::string(text);
  const std::string prefix = RootRelativePrefix(url, "");
  std::string result(text);
  // In this order: the quoted forms take the occurrences after "(\"" and "('" already.
  for (const std::string_view opening : kOpenings) {
    const std::string pattern = std::string(opening) + "/";
    std::string replaced;
    replaced.reserve(result.size());
    std::size_t from = 0;
    for (std::size_t at = result.find(pattern); at != std::string::npos;
         at = result.find(pattern, from)) {
      // `after` is the index just past the slash; a second slash there marks a host reference.
      const std::size_t after = at + pattern.size();
      replaced.append(result, from, at - from).append(opening);
      // "//host/..." names another host: it stays as it is.
      if (after < result.size() && result[after] == '/') {
        replaced.append("//");
        // Skips both slashes so the scan does not match "//" again at the second one.
        from = after + 1;
      } else {
        replaced.append(prefix);
        from = after;
      }
    }
    // Adds the text after the last match; with no match, `result` is copied unchanged.
    replaced.append(result, from);
    result = std::move(replaced);
  }
  return result;
}

// Both `host_` and `tab_` are used by every handler; `tab_` is a reference, so the tab must
// outlive this object.
Workbenches::Workbenches(WorkbenchHost host, DownloadTab& tab) : host_(host), tab_(tab) {}

void Workbenches::ShowMessage(std::string_view utf8) {
  host_.dialogs.ShowMessage(SjisFromUtf8Literal(utf8), MessageKind::Information);
}

// An empty result means no save folder is set; the download handlers then do nothing, and URL
// clicks propose no file name.
std::string Workbenches::SaveFolder() const {
  return std::string(TrimControlChars(tab_.BtnEditWBPageSaveFolder));
}

void Workbenches::MsgFileSaved(std::string_view path) {
  host_.dialogs.ShowMessage(SjisFromUtf8Literal(messages::kFileSavedOpen) + std::string(path) +
                                SjisFromUtf8Literal(messages::kFileSavedClose),
                            MessageKind::Information);
}

void Workbenches::MsgWebFileSaved(std::string_view url, std::string_view path) {
  host_.dialogs.ShowMessage(SjisFromUtf8Literal(messages::kWebFileSavedOpen) + std::string(url) +
                                SjisFromUtf8Literal(messages::kWebFileSavedMiddle) +
                                std::string(path) +
                                SjisFromUtf8Literal(messages::kWebFileSavedClose),
                            MessageKind::Information);
}

// The result panes.

void Workbenches::ListBoxPGTab02LTab02PageWebCSSClick(std::string_view selected) {
  // An empty selection is ignored, so the right tab is not switched to an empty workbench.
  if (selected.empty()) return;
  ListBoxDlLIndividual(selected);
  tab_.RightTabShown = "PGTab02RTab07Individual";
}

void Workbenches::ListBoxPGTab02LTab02PageFileDownloaedCSSJSClick(std::string_view selected) {
  // Strips the download mark and control characters to get the local path the list row names.
  const std::string path(TrimControlChars(RemoveDownloadMark(selected)));
  if (FileExists(path)) {
    // Decoded with the CSS/JS charset choice, not the individual workbench's charset.
    tab_.MemoPGTab02RTab07Individual =
        ConvertHtmlToSjis(LoadTextFile(path), static_cast<CharsetCode>(tab_.RadioGroupDLCSSJSCode))
            .text;
    tab_.BtnEditPGTab02RTab07IndividualFilename = path;
    tab_.RightTabShown = "PGTab02RTab07Individual";
    return;
  }
  // A missing file puts its path in the CSS/JS label and empties the CSS/JS memo before the
  // message.
  tab_.LabelDLCSSJSWinFilename = path;
  tab_.MemoPGTab02RTab06CSSJS.clear();
  ShowMessage(messages::kFileNotFound);
}

void Workbenches::ListBoxPGTab02LTab03PageImageClick(std::string_view selected) {
  if (selected.empty()) return;
  tab_.RightTabShown = "PGTab02RTab08ImageIndividual";
  ListBoxDLIndividualImage(selected);
}

void Workbenches::ListBoxPGTab02LTab03PageImageDownloaedImageClick(std::string_view selected) {
  // Shown in the image browser only when the file exists; otherwise the filename box keeps its old
  // value.
  const std::string path(TrimControlChars(RemoveDownloadMark(selected)));
  if (!FileExists(path)) {
    ShowMessage(messages::kFileNotFound);
    return;
  }
  host_.imageBrowser.Navigate(path);
  tab_.BtnEditPGTab02RTab08ImageIndividualFilename = path;
  tab_.RightTabShown = "PGTab02RTab08ImageIndividual";
}

// Both URL boxes get the same URL, so switching workbenches keeps it. The Go handler runs last and
// replaces the filename set here when a save folder is set.
void Workbenches::ListBoxDlLIndividual(std::string_view row) {
  WorkbenchRow split = SplitWorkbenchRow(row);
  tab_.EditPGTab02RTab07IndividualUrl = split.url;
  tab_.EditPGTab02RTab08ImageIndividualUrl = std::move(split.url);
  tab_.BtnEditPGTab02RTab07IndividualFilename = std::move(split.path);
  sbPGTab02RTab07IndividualUrlClick();
}

// Same as ListBoxDlLIndividual, but the image Go handler leaves the filename box as set here.
void Workbenches::ListBoxDLIndividualImage(std::string_view row) {
  WorkbenchRow split = SplitWorkbenchRow(row);
  tab_.EditPGTab02RTab08ImageIndividualUrl = split.url;
  tab_.EditPGTab02RTab07IndividualUrl = std::move(split.url);
  tab_.BtnEditPGTab02RTab08ImageIndividualFilename = std::move(split.path);
  sbPGTab02RTab08ImageIndividualGoClick();
}

// The text workbench.

std::string Workbenches::TakeTextUrl() {
  // Trims the URL and removes every backslash, then writes it back so the box shows the URL
  // actually used.
  std::string url(TrimControlChars(tab_.EditPGTab02RTab07IndividualUrl));
  std::erase(url, '\\');
  tab_.EditPGTab02RTab07IndividualUrl = url;
  return url;
}

// Previews the URL according to the screen radio. With 0, images go to the text browser, text is
// fetched into the memo, and other kinds are skipped. With 1, the URL is always fetched as text.
// Any other value loads it in the browser. A non-web URL instead loads the filename box's file
// raw, without charset conversion.
void Workbenches::sbPGTab02RTab07IndividualUrlClick() {
  const std::string url = TakeTextUrl();
  const std::string file(TrimControlChars(tab_.BtnEditPGTab02RTab07IndividualFilename));
  // Browser and memo are cleared first so no stale content survives a skipped or failed load.
  host_.textBrowser.Navigate(kBlank);
  std::string& memo = tab_.MemoPGTab02RTab07Individual;
  memo.clear();
  const auto charset = static_cast<CharsetCode>(tab_.RadioGroupDLIndividualCode);
  const auto readConverted = [&] {
    return CollapseBlankLines(ConvertHtmlToSjis(ReadUrlText(host_.http, url), charset).text);
  };
  if (IsWebUrl(url)) {
    switch (tab_.RadioGroupDLIndividualScreen) {
      case 0:
        switch (ClassifyResourceUrl(url)) {
          case ResourceClass::NotFetched:
            break;
          case ResourceClass::Image:
            host_.textBrowser.Navigate(url);
            break;
          case ResourceClass::Text:
            // An empty fetch shows the no-data text and returns before a file name is proposed
            // below.
            if (const std::string text = ReadUrlText(host_.http, url); text.empty()) {
              memo = SjisFromUtf8Literal(messages::kNoDataOpen) + url +
                     SjisFromUtf8Literal(messages::kNoDataClose);
              return;
            } else {
              memo = CollapseBlankLines(ConvertHtmlToSjis(text, charset).text);
            }
            break;
        }
        break;
      case 1:
        memo = readConverted();
        break;
      default:
        host_.textBrowser.Navigate(url);
        break;
    }
  } else if (FileExists(file)) {
    memo = LoadTextFile(file);
  }
  // With a save folder, proposes folder + the URL's directory + "/" + file name as the save path.
  // A URL ending in "/" gets ".../index.html". This also runs for non-web URLs.
  if (const std::string folder = SaveFolder(); !folder.empty()) {
    tab_.BtnEditPGTab02RTab07IndividualFilename =
        MakeSafeFilePath(folder + UrlDirPath(url) + "/" + SiteFileName(url));
  }
}

// Needs a web URL and a save folder; otherwise it returns silently after clearing the browser and
// memo.
void Workbenches::sbPGTab02RTab07IndividualDownloadClick() {
  host_.textBrowser.Navigate(kBlank);
  tab_.MemoPGTab02RTab07Individual.clear();
  const std::string url = TakeTextUrl();
  const std::string folder = SaveFolder();
  if (!IsWebUrl(url) || folder.empty()) return;
  const std::string directory = folder + UrlDirPath(url);
  const std::string name = SiteFileName(url);
  const std::string local = MakeSafeFilePath(directory + "/" + name);
  // The "ZZOrg_" copy sits beside the working copy in the same directory. For example, "page.html"
  // gets "ZZOrg_page.html".
  const std::string asFetched = MakeSafeFilePath(directory + "/" + "ZZOrg_" + name);
  // One request gives both files: the working copy and the copy as fetched.
  const HttpResponse response = host_.http.Get(url);
  // Evaluation stops at the first failure, so a path outside the folder is never written. Any
  // failure shows the same message, and the second copy is then not attempted.
  if (!UsableResponse(response) || !IsInsideFolder(local, folder) ||
      !WriteResponseBytes(response, local, folder)) {
    ShowMessage(messages::kDirectDownloadFailed);
    return;
  }
  // The working copy is saved; the copy as fetched that could not be is said, not passed over.
  if (!IsInsideFolder(asFetched, folder) || !WriteResponseBytes(response, asFetched, folder)) {
    host_.dialogs.ShowMessage(SjisFromUtf8Literal(messages::kNotSaved) + asFetched,
                              MessageKind::Error);
    return;
  }
  // On full success the file box points at the working copy, and the open handler loads it into
  // the memo (and the browser for HTML).
  MsgWebFileSaved(url, local);
  tab_.BtnEditPGTab02RTab07IndividualFilename = local;
  sbsbPGTab02RTab07IndividualOpenFileGoClick();
}

// Loads the file into the memo with the individual charset choice, then shows it in the browser
// too when its extension contains ".htm" (".htm", ".html").
void Workbenches::ShowTextFile(std::string_view path) {
  tab_.MemoPGTab02RTab07Individual =
      ConvertHtmlToSjis(LoadTextFile(path),
                        static_cast<CharsetCode>(tab_.RadioGroupDLIndividualCode))
          .text;
  if (ContainsText(ExtensionOf(path), ".htm", CaseMode::Exact)) host_.textBrowser.Navigate(path);
}

// Uses the filename box's path, asking through an open dialog only when the box is blank;
// cancelling leaves everything unchanged.
void Workbenches::sbsbPGTab02RTab07IndividualOpenFileGoClick() {
  std::string file(TrimControlChars(tab_.BtnEditPGTab02RTab07IndividualFilename));
  if (file.empty()) {
    const std::optional<std::string> chosen =
        host_.dialogs.ChooseOpenFile({{}, SjisFromUtf8Literal(file_filters::kTextFile), {}, {}});
    if (!chosen) return;
    file = *chosen;
    tab_.BtnEditPGTab02RTab07IndividualFilename = file;
  }
  // The dialog may return an empty name, which is not loaded.
  if (file.empty()) return;
  ShowTextFile(file);
}

// Always asks, starting in the folder of the current filename when there is one.
void Workbenches::sbsbPGTab02RTab07IndividualOpenFileClick() {
  const std::string current(TrimControlChars(tab_.BtnEditPGTab02RTab07IndividualFilename));
  const std::optional<std::string> chosen =
      host_.dialogs.ChooseOpenFile({{},
                                    SjisFromUtf8Literal(file_filters::kTextFile),
                                    current.empty() ? "" : FolderOfPath(current),
                                    {}});
  if (!chosen || chosen->empty()) return;
  tab_.BtnEditPGTab02RTab07IndividualFilename = *chosen;
  ShowTextFile(*chosen);
}

// Saves the memo's text, so an empty memo saves nothing. The name proposed for the dialog comes
// from the URL: safe-path form, each "//" turned into "@", then only the file-name part.
void Workbenches::sbsbPGTab02RTab07IndividualSaveFileClick() {
  if (tab_.MemoPGTab02RTab07Individual.empty()) return;
  const std::string url(TrimControlChars(tab_.EditPGTab02RTab07IndividualUrl));
  std::string proposed = ReplaceEvery(MakeSafeFilePath(url), "//", "@");
  proposed = FileNameOfPath(proposed);
  std::string file(TrimControlChars(tab_.BtnEditPGTab02RTab07IndividualFilename));
  // A path chosen in a dialog here may be written anywhere; a typed path is limited to the save
  // folder unless confirmed below.
  bool chosenByUser = false;
  if (file.empty()) {
    const std::optional<std::string> chosen = host_.dialogs.ChooseSaveFile(
        {{}, SjisFromUtf8Literal(file_filters::kHtmlSave), {}, proposed});
    if (!chosen) return;
    file = *chosen;
    tab_.BtnEditPGTab02RTab07IndividualFilename = file;
    chosenByUser = true;
  }
  if (file.empty()) return;
  file = MakeSafeFilePath(file);
  // Converted to the save charset chosen by the radio, treating the text by the kind of file its
  // path names.
  std::string text = ConvertSaveCharset(
      tab_.MemoPGTab02RTab07Individual,
      static_cast<CharsetCode>(tab_.RadioGroupDLIndividualCodeSaveFile), SavedTextKindOfPath(file));
  // Root references are rewritten relative to the URL after the charset conversion, just before
  // writing.
  text = MakeRootReferencesRelative(text, url);

  const FileSideEffects effects = HostFileEffects(host_.clipboard, host_.pump);
  const std::string folder = SaveFolder();
  SaveResult result;
  if (chosenByUser) {
    result = SaveTextFile(text, file, effects);
  } else if (!folder.empty() && IsInsideFolder(file, folder)) {
    result = SaveTextFileInside(text, file, folder, effects);
  } else {
    // A path typed into the box that leads out of the saved site is written only where the
    // user confirms it in the save dialog.
    const std::optional<std::string> chosen =
        host_.dialogs.ChooseSaveFile({{},
                                      SjisFromUtf8Literal(file_filters::kHtmlSave),
                                      FolderOfPath(file),
                                      FileNameOfPath(file)});
    if (!chosen || chosen->empty()) return;
    file = *chosen;
    tab_.BtnEditPGTab02RTab07IndividualFilename = file;
    result = SaveTextFile(text, file, effects);
  }
  // Any outcome other than Written shows the path and the reason, and skips the saved message.
  if (result.outcome != SaveOutcome::Written) {
    host_.dialogs.ShowMessage(
        SjisFromUtf8Literal(messages::kFileNotSaved) + file + "  (" + result.reason + ")",
        MessageKind::Error);
    return;
  }
  MsgFileSaved(file);
}

// Emptying the filename box too makes the next save ask through the dialog.
void Workbenches::sbsbPGTab02RTab07IndividualMemoClearClick() {
  host_.textBrowser.Navigate(kBlank);
  tab_.MemoPGTab02RTab07Individual.clear();
  tab_.BtnEditPGTab02RTab07IndividualFilename.clear();
}

void Workbenches::sbsbPGTab02RTab07IndividualCOPYClick() {
  host_.clipboard.SetText(tab_.MemoPGTab02RTab07Individual);
}

void Workbenches::sbPGTab02RTab07IndividualUrlPasteClick() {
  tab_.EditPGTab02RTab07IndividualUrl = host_.clipboard.Text();
}

// The image workbench.

void Workbenches::sbPGTab02RTab08ImageIndividualGoClick() {
  // The browser is blanked first, so a non-web URL leaves it empty instead of showing the previous
  // image.
  const std::string url(TrimControlChars(tab_.EditPGTab02RTab08ImageIndividualUrl));
  host_.imageBrowser.Navigate(kBlank);
  if (IsWebUrl(url)) host_.imageBrowser.Navigate(url);
}

void Workbenches::sbPGTab02RTab08ImageIndividualDownloadClick() {
  host_.imageBrowser.Navigate(kBlank);
  const std::string url(TrimControlChars(tab_.EditPGTab02RTab08ImageIndividualUrl));
  const std::string folder = SaveFolder();
  if (!IsWebUrl(url) || folder.empty()) return;
  // The local path mirrors the URL's path part under the save folder; the request is sent only
  // when that path stays inside the folder.
  const std::string local = MakeSafeFilePath(folder + UrlPathPart(url));
  bool stored = false;
  if (IsInsideFolder(local, folder)) {
    const HttpResponse response = host_.http.Get(url);
    stored = StoreResource(response, url, local, FileExtension::KeepName, folder).stored;
  }
  // A path outside the folder, or a response that could not be stored, empties the filename box
  // and shows one failure message.
  if (!stored) {
    tab_.BtnEditPGTab02RTab08ImageIndividualFilename.clear();
    ShowMessage(messages::kDirectDownloadFailed);
    return;
  }
  tab_.BtnEditPGTab02RTab08ImageIndividualFilename = local;
  // Shows the image only if the stored file exists; the saved message follows either way.
  if (FileExists(local)) host_.imageBrowser.Navigate(local);
  MsgWebFileSaved(url, local);
}

void Workbenches::sbPGTab02RTab08ImageIndividualOpenFileClick() {
  const std::optional<std::string> chosen =
      host_.dialogs.ChooseOpenFile({{}, SjisFromUtf8Literal(messages::kImageFileFilter), {}, {}});
  if (!chosen || chosen->empty()) return;
  host_.imageBrowser.Navigate(*chosen);
  tab_.BtnEditPGTab02RTab08ImageIndividualFilename = *chosen;
}

// Only the browser is cleared; the URL and filename boxes keep their values.
void Workbenches::sbPGTab02RTab08ImageIndividualClearClick() {
  host_.imageBrowser.Navigate(kBlank);
}

void Workbenches::sbPGTab02RTab08ImageIndividualPasteClick() {
  tab_.EditPGTab02RTab08ImageIndividualUrl = host_.clipboard.Text();
}

// The label commands.

void Workbenches::LabelWBDLUrlClick() {
  // Shows the root of the URL in the workbench URL combo box.
  host_.dialogs.ShowMessage(
      SjisFromUtf8Literal(messages::kUrlRootMessage) + UrlRoot(tab_.ComboBoxWBUrl),
      MessageKind::Information);
}

// Loads a chosen text file into the text memo, detecting its charset automatically. An empty
// result shows the empty-file marker instead of a blank memo.
void Workbenches::LabelDLClearListBoxClick() {
  const std::optional<std::string> chosen =
      host_.dialogs.ChooseOpenFile({{}, SjisFromUtf8Literal(file_filters::kTextFile), {}, {}});
  if (!chosen) return;
  std::string text = ConvertHtmlToSjis(LoadTextFile(*chosen), CharsetCode::Automatic).text;
  tab_.MemoPGTab02RTab07Individual =
      text.empty() ? SjisFromUtf8Literal(messages::kEmptyFileMarker) : text;
}

}  // namespace pellucor
