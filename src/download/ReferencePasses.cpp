#include "download/ReferencePasses.h"

#include <array>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "html/HtmlFormatter.h"
#include "html/KeptText.h"
#include "html/ManyRows.h"
#include "html/PlaceMarks.h"
#include "html/ReferencePositions.h"
#include "text/CodePage932.h"
#include "text/SafePath.h"
#include "text/ShiftJis.h"
#include "text/TextSearch.h"
#include "text/TextTrim.h"
#include "web/CombineUrl.h"
#include "web/PageFiles.h"
#include "web/PathBounds.h"
#include "web/UrlForms.h"

namespace pellucor {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;
constexpr std::string_view kHttp = "http://";
constexpr std::string_view kDefaultTopPage = "index.html";

void PutOnClipboard(Clipboard* clipboard, std::string_view text) {
  if (clipboard != nullptr) clipboard->SetText(text);
}

// The first occurrence of `pattern` in its exact case replaced; the text unchanged without one.
std::string ReplaceFirst(std::string_view text, std::string_view pattern,
                         std::string_view replacement) {
  const std::size_t at = FindText(text, pattern, CaseMode::Exact);
  if (pattern.empty() || at == kNotFound) return std::string(text);
  std::string result;
  result.reserve(text.size() - pattern.size() + replacement.size());
  result.append(text.substr(0, at));
  result.append(replacement);
  result.append(text.substr(at + pattern.size()));
  return result;
}

// The reference and absolute fields of a reference row; a row without TAB is both.
struct RowFields {
  std::string_view reference;
  std::string_view absolute;
};

RowFields SplitRow(std::string_view row) {
  const std::size_t first = row.find('\t');
  if (first == kNotFound) return {row, row};
  const std::string_view rest = row.substr(first + 1);
  return {row.substr(0, first), rest.substr(0, rest.find('\t'))};
}

// The saved-page comment's wrapping, Japanese-free, so it can stay a constant.
constexpr std::string_view kCommentStart = "<!-- saved from \"";
constexpr std::string_view kCommentEnd = "\" by ZOLK-HARVEXA -->";

const std::string& CommentMarks() {
  static const std::string marks = SjisFromUtf8Literal("●●");
  return marks;
}

// Whether the "/" at `slash` begins a root-relative reference. After a quoted value, "/>"
// closes an empty element (<br class="x"/>) and names nothing.
bool StartsRootRelative(std::string_view text, std::size_t slash) {
  return slash + 1 >= text.size() || text[slash + 1] != '>';
}

bool HasRootRelative(std::string_view text, std::string_view opener) {
  const std::string pattern = std::string(opener) + "/";
  for (std::size_t at = FindText(text, pattern, CaseMode::Exact); at != kNotFound;
       at = FindText(text, pattern, at + pattern.size(), CaseMode::Exact)) {
    if (StartsRootRelative(text, at + pattern.size() - 1)) return true;
  }
  return false;
}

// Every `opener` + "/" that begins a root-relative reference becomes `opener` + `prefix`, in
// one pass.
void ReplaceRootRelativeIn(std::string& text, std::string_view opener, std::string_view prefix) {
  const std::string pattern = std::string(opener) + "/";
  std::size_t at = FindText(text, pattern, CaseMode::Exact);
  if (at == kNotFound) return;
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (; at != kNotFound; at = FindText(text, pattern, at + pattern.size(), CaseMode::Exact)) {
    if (!StartsRootRelative(text, at + pattern.size() - 1)) continue;
    result.append(text, copied, at - copied);
    result += opener;
    result += prefix;
    copied = at + pattern.size();
  }
  result.append(text, copied);
  text = std::move(result);
}

}  // namespace

bool IsEarlierSaveOf(std::string_view path, std::string_view runPageUrl) {
  // The comment stands right after <html>: a page's first bytes hold it.
  constexpr std::size_t kHead = 8192;
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) return false;
  std::string head(kHead, '\0');
  file.read(head.data(), static_cast<std::streamsize>(kHead));
  head.resize(static_cast<std::size_t>(file.gcount()));
  std::string comment = SavedPageComment(runPageUrl);
  return head.find(comment) != std::string::npos;
}

std::string SavedPageComment(std::string_view runPageUrl) {
  std::string withoutUser;
  if (const std::size_t scheme = runPageUrl.find("://"); scheme != kNotFound) {
    const std::size_t host = scheme + 3;
    const std::size_t end = std::min(runPageUrl.find_first_of("/?#", host), runPageUrl.size());
    if (const std::size_t at = runPageUrl.substr(0, end).rfind('@');
        at != kNotFound && at >= host) {
      withoutUser =
          std::string(runPageUrl.substr(0, host)) + std::string(runPageUrl.substr(at + 1));
      runPageUrl = withoutUser;
    }
  }
  std::string comment(kCommentStart);
  // ">", CR and LF are below 0x40 and so never the second byte of a Japanese character.
  for (const char byte : runPageUrl) {
    switch (byte) {
      case '>':
        comment += "%3E";
        break;
      case '\r':
        comment += "%0D";
        break;
      case '\n':
        comment += "%0A";
        break;
      default:
        comment += byte;
    }
  }
  comment += kCommentEnd;
  return comment;
}

std::string RemoveUrlRoot(std::string_view pageUrl, std::string_view text,
                          std::string_view dummyFolder) {
  std::string result(text);
  RemoveUrlRootIn(pageUrl, result, dummyFolder);
  return result;
}

void RemoveUrlRootIn(std::string_view pageUrl, std::string& result, std::string_view dummyFolder) {
  ReplaceAllIn(result, UrlRoot(pageUrl), "", CaseMode::IgnoreAsciiCase);
  const std::string prefix = RootRelativePrefix(pageUrl, dummyFolder);
  ReplaceRootRelativeIn(result, "\"", prefix);
  ReplaceRootRelativeIn(result, "'", prefix);
}

std::string RemoveDomainFromHTMLFile(std::string_view pageUrl, std::string_view text,
                                     std::span<const std::string> hosts, Clipboard* clipboard) {
  std::string result(text);
  RemoveDomainFromHTMLFileIn(pageUrl, result, hosts, clipboard);
  return result;
}

void RemoveDomainFromHTMLFileIn(std::string_view /*pageUrl*/, std::string& result,
                                std::span<const std::string> hosts, Clipboard* clipboard) {
  for (const std::string& host : hosts) {
    if (host.empty()) continue;
    ReplaceAllIn(result, std::string(kHttp) + host, "", CaseMode::IgnoreAsciiCase);
    ReplaceAllIn(result, "https://" + host, "", CaseMode::IgnoreAsciiCase);
    ReplaceAllIn(result, "/" + host, "", CaseMode::IgnoreAsciiCase);
    PutOnClipboard(clipboard, result);
  }
}

std::string ChangeFrameUrlname(std::string_view pageUrl, std::string_view text,
                               std::span<const std::string> frames, Clipboard* clipboard) {
  std::string result(text);
  ChangeFrameUrlnameIn(pageUrl, result, frames, clipboard);
  return result;
}

void ChangeFrameUrlnameIn(std::string_view /*pageUrl*/, std::string& result,
                          std::span<const std::string> frames, Clipboard* clipboard) {
  if (frames.empty()) return;
  for (const std::string& entry : frames) {
    std::string_view address = entry;
    if (address.starts_with(kHttp)) {
      address.remove_prefix(kHttp.size());
      if (const std::size_t slash = address.find('/'); slash != kNotFound)
        address.remove_prefix(slash);
    }
    std::string local = ReplaceAll(address, "&amp;", "&", CaseMode::IgnoreAsciiCase);
    ReplaceAllIn(local, "?", "@", CaseMode::Exact);
    ReplaceAllIn(local, "%3A%2F%2F", ";~~", CaseMode::IgnoreAsciiCase);
    ReplaceAllIn(local, "%2F", "~", CaseMode::IgnoreAsciiCase);
    if (!ContainsText(address, ".htm", CaseMode::Exact)) local += ".html";
    ReplaceAllIn(result, address, local, CaseMode::IgnoreAsciiCase);
    PutOnClipboard(clipboard, result);
  }
  PutOnClipboard(clipboard, result);
}

std::string ChangeHTMLSrcUrlname(std::string_view pageUrl, std::string_view text,
                                 std::span<const std::string> rows) {
  std::string result(text);
  ChangeHTMLSrcUrlnameIn(pageUrl, result, rows);
  return result;
}

void ChangeHTMLSrcUrlnameIn(std::string_view /*pageUrl*/, std::string& result,
                            std::span<const std::string> rows) {
  // Four replace-alls for each reference whose local name differs from it, in this order; a
  // page with tens of thousands of such references is rewritten in one walk rather than a walk
  // per row.
  struct Names {
    std::string_view absolute;
    std::string_view reference;
    std::string name;
    std::string safeReference;
    std::string safeName;
  };
  // The rows look into the rows given and into these names, which stay put once made.
  std::vector<Names> names;
  names.reserve(rows.size());
  for (const std::string& row : rows) {
    auto [reference, absolute] = SplitRow(row);
    if (reference.empty()) continue;
    // References whose local names differ from them: the name mappings, and the names made
    // visible (a leading "." of a folder, control bytes), which the saved files carry too.
    if (!ContainsText(reference, "?", CaseMode::Exact) &&
        !ContainsText(reference, "|", CaseMode::Exact) &&
        !ContainsText(reference, "*", CaseMode::Exact) && !HasHiddenOrControlNames(reference))
      continue;
    std::string name = UrlFileName(reference, NoUrlText::TakeLastSegment);
    if (reference.starts_with('/')) reference.remove_prefix(1);
    std::string safeReference = WithTypeExtension(WithVisibleNames(MakeSafeFilePath(reference)));
    std::string safeName = WithTypeExtension(MakeSafeFilePath(name));
    names.push_back(
        {absolute, reference, std::move(name), std::move(safeReference), std::move(safeName)});
  }
  std::vector<ReplaceRow> table;
  table.reserve(4 * names.size());
  for (const Names& each : names) {
    table.push_back({each.absolute, each.safeReference});
    table.push_back({each.reference, each.safeReference});
    table.push_back({each.name, each.safeName});
    table.push_back({each.reference, each.safeReference});
  }
  (void)ApplyManyRows(result, table, CaseMode::IgnoreAsciiCase);
}

std::string ChangeHTMLSrcCSSname(std::string_view /*pageUrl*/, std::string_view text,
                                 std::string_view baseHrefDir, std::string_view baseHrefDirPath,
                                 std::span<const std::string> baseStyleSheets) {
  std::string result(text);
  if (baseHrefDir.empty()) return result;
  for (const std::string& sheet : baseStyleSheets) {
    if (sheet.empty() || sheet.starts_with('/')) continue;
    std::string_view relative = sheet;
    if (relative.starts_with("./")) relative.remove_prefix(2);
    std::string replacement(baseHrefDirPath);
    replacement += '/';
    replacement += relative;
    ReplaceAllIn(result, sheet, replacement, CaseMode::IgnoreAsciiCase);
  }
  return result;
}

std::string RemoveHTMLSrcUrlname(std::string_view pageUrl, std::string_view text,
                                 std::span<const std::string> hosts) {
  std::string result(text);
  RemoveHTMLSrcUrlnameIn(pageUrl, result, hosts);
  return result;
}

void RemoveHTMLSrcUrlnameIn(std::string_view /*pageUrl*/, std::string& result,
                            std::span<const std::string> hosts) {
  for (const std::string& host : hosts)
    ReplaceAllIn(result, std::string(kHttp) + host + "/", "", CaseMode::IgnoreAsciiCase);
}

std::string ClleanupSaveHTMLFile(std::string_view text, std::string_view runPageUrl) {
  std::string result;
  if (text.empty()) return result;
  // Blank lines are dropped from the markup only: in a script, a style sheet or a code listing
  // they are the page's own.
  std::string markup(text);
  const KeptText kept = KeptText::TakeFrom(markup);
  result.reserve(text.size() + runPageUrl.size() + 64);
  bool commented = false;
  for (const std::string_view line : SplitLines(markup)) {
    // TrimAllSpaces removes everything up to 0x20 first, so it covers the plain trim as well.
    if (TrimAllSpaces(line).empty()) continue;
    if (!commented && ContainsText(line, "<head", CaseMode::IgnoreAsciiCase)) {
      result += SavedPageComment(runPageUrl);
      result += "\r\n";
      commented = true;
    }
    result += line;
    result += "\r\n";
  }
  kept.PutBack(result);
  return result;
}

std::string CheckRefresh(std::string_view html) {
  const std::string head = LowerCaseText(TextBetween(html, "<head>", "</head>"));
  std::string target;
  if (ContainsText(head, "http-equiv=\"refresh\"", CaseMode::Exact))
    target = TextBetween(head, "url=", "\"");
  else if (ContainsText(head, "location.replace(", CaseMode::Exact))
    target = TextBetween(head, "location.replace(", ")");
  ReplaceAllIn(target, "\"", "", CaseMode::Exact);
  ReplaceAllIn(target, "'", "", CaseMode::Exact);
  return target;
}

std::string CommentOutBaseTag(std::string_view text) {
  constexpr std::string_view kBase = "<base ";
  if (!ContainsText(text, kBase, CaseMode::Exact)) return std::string(text);
  const std::string inside = TextBetween(text, kBase, ">");
  std::string tag(kBase);
  tag += inside;
  tag += '>';
  std::string comment = "<!-- " + CommentMarks() + " ";
  comment += tag;
  comment += " " + CommentMarks() + "-->";
  return ReplaceFirst(text, tag, comment);
}

std::string BaseTagToLocalPath(std::string_view text, std::string_view baseHrefDir,
                               std::string_view saveFolder) {
  if (baseHrefDir.empty()) return std::string(text);
  // A base naming the page itself leaves only "/", whose first occurrence could be anywhere in
  // the page; the page's own folder is where its references resolve once the tag is gone.
  if (baseHrefDir == "/") return CommentOutBaseTag(text);
  // The base becomes a file URL of the save folder. Its colon is written "@~@", because
  // MakeLocalLinks turns every ":/" of the page into ";/" before it restores the first "@~@";
  // and as a file URL the value does not start with "/", so the rewriting of root-relative
  // references leaves it alone.
  std::string local = "file@~@//" + std::string(saveFolder);
  if (!local.ends_with('/')) local += '/';
  if (const std::string dirPath = UrlDirPath(baseHrefDir); !dirPath.empty()) {
    local += dirPath;
    local += '/';
  }
  return ReplaceFirst(text, baseHrefDir, local);
}

RootRelativeResult RewriteRootRelative(std::string_view text, std::string_view prefix,
                                       std::string_view topPageName) {
  RootRelativeResult result{std::string(text), false};
  result.rewritten = RewriteRootRelativeIn(result.text, prefix, topPageName);
  return result;
}

bool RewriteRootRelativeIn(std::string& text, std::string_view prefix,
                           std::string_view topPageName) {
  static constexpr std::array<std::string_view, 5> kOpeners = {"\"", "'", "(\"", "('", "("};
  bool rewritten = false;
  for (const std::string_view opener : kOpeners) {
    if (HasRootRelative(text, opener)) {
      rewritten = true;
      break;
    }
  }
  if (rewritten) {
    for (const std::string_view opener : kOpeners)
      ReplaceRootRelativeIn(text, opener, prefix);
  }
  RewriteSiteRootLinksIn(text, rewritten ? prefix : std::string_view(), topPageName);
  return rewritten;
}

std::string RewriteSiteRootLinks(std::string_view text, std::string_view prefix,
                                 std::string_view topPageName) {
  std::string result(text);
  RewriteSiteRootLinksIn(result, prefix, topPageName);
  return result;
}

void RewriteSiteRootLinksIn(std::string& text, std::string_view prefix,
                            std::string_view topPageName) {
  const std::string_view name = topPageName.empty() ? kDefaultTopPage : topPageName;
  std::string target(prefix);
  target += name;
  ReplaceAllIn(text, " href=\"/\"", " href=\"" + target + "\"", CaseMode::IgnoreAsciiCase);
  ReplaceAllIn(text, " href='/'", " href='" + target + "'", CaseMode::IgnoreAsciiCase);
}

namespace {

constexpr char kMarkStart = '\x01';
constexpr MarkKind kAddressMark{kMarkStart, 'K', '\x02'};

// Every byte that ends an address in a page lies below 0x40, so it is never the second byte of
// a double-byte character.
bool EndsAddress(char byte) {
  switch (byte) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\f':
    case '"':
    case '\'':
    case '<':
    case '>':
    case '(':
    case ')':
      return true;
    default:
      return false;
  }
}

bool OpensProtocolRelative(char byte) {
  return byte == '"' || byte == '\'' || byte == '(' || byte == '=' || byte == ' ' || byte == '\t' ||
         byte == '\r' || byte == '\n';
}

// The host (and port) of an address, from after its "//" to the first "/", "?", "#" or end.
std::string_view HostAt(std::string_view text, std::size_t afterSlashes, std::size_t end) {
  std::size_t stop = afterSlashes;
  while (stop < end && text[stop] != '/' && text[stop] != '?' && text[stop] != '#')
    ++stop;
  return text.substr(afterSlashes, stop - afterSlashes);
}

std::string Mark(std::size_t index) {
  return PlaceMark(kAddressMark, index);
}

// Every `attribute` (any case) followed by a root-relative "/" gets `prefix` in place of that
// "/"; "//" (a protocol-relative address) and "/>" (an empty value ending an empty element)
// are none.
void PrefixRootRelativeAttributeIn(std::string& text, std::string_view attribute,
                                   std::string_view prefix) {
  const std::string pattern = std::string(attribute) + "/";
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = FindText(text, pattern, CaseMode::IgnoreAsciiCase); at != kNotFound;
       at = FindText(text, pattern, at + pattern.size(), CaseMode::IgnoreAsciiCase)) {
    const std::size_t after = at + pattern.size();
    if (after < text.size() && (text[after] == '/' || text[after] == '>')) continue;
    result.append(text, copied, after - 1 - copied);
    result += prefix;
    copied = after;
  }
  if (copied == 0) return;
  result.append(text, copied);
  text = std::move(result);
}

}  // namespace

std::string SavedUrlKey(std::string_view absoluteUrl) {
  std::string key = LowerCaseText(absoluteUrl.substr(0, absoluteUrl.find('#')));
  ReplaceAllIn(key, "&amp;", "&", CaseMode::Exact);
  return key;
}

HiddenAddresses HideUnsavedAddressesIn(
    std::string& text, std::string_view pageUrl,
    const std::function<bool(std::string_view absoluteUrl)>& saved) {
  HiddenAddresses hidden;
  if (text.find(kMarkStart) != std::string::npos) return hidden;
  std::string_view ownHost;
  if (const std::size_t scheme = pageUrl.find("//"); scheme != kNotFound)
    ownHost = HostAt(pageUrl, scheme + 2, pageUrl.size());

  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = FindText(text, "//", CaseMode::Exact); at != kNotFound;
       at = FindText(text, "//", at + 2, CaseMode::Exact)) {
    std::size_t start = kNotFound;
    if (at >= 6 && EqualIgnoringAsciiCase(std::string_view(text).substr(at - 6, 6), "https:"))
      start = at - 6;
    else if (at >= 5 && EqualIgnoringAsciiCase(std::string_view(text).substr(at - 5, 5), "http:"))
      start = at - 5;
    else if (at == 0 || OpensProtocolRelative(text[at - 1]))
      start = at;
    if (start == kNotFound || start < copied) continue;
    std::size_t end = at + 2;
    while (end < text.size() && !EndsAddress(text[end]))
      ++end;
    const std::string_view host = HostAt(text, at + 2, end);
    const auto first = host.empty() ? 0 : static_cast<unsigned char>(host.front());
    if (!(IsAsciiLetter(first) || (first >= '0' && first <= '9')) ||
        EqualIgnoringAsciiCase(host, ownHost))
      continue;
    const std::string_view address = std::string_view(text).substr(start, end - start);
    if (saved(start == at ? CombineUrl(pageUrl, address) : std::string(address))) continue;
    result.append(text, copied, start - copied);
    result += Mark(hidden.addresses.size());
    hidden.addresses.emplace_back(address);
    copied = end;
    at = end - 2;  // the search goes on after the address
  }
  if (hidden.addresses.empty()) return hidden;
  result.append(text, copied);
  text = std::move(result);
  return hidden;
}

void RestoreHiddenAddressesIn(std::string& text, const HiddenAddresses& hidden) {
  PutBackMarkedPieces(text, kAddressMark, hidden.addresses);
}

std::string MakeFramesetBasePageText(std::string_view pageUrl, std::string_view html,
                                     std::span<const std::string> frames,
                                     std::span<const std::string> styleRows,
                                     std::span<const std::string> imageRows,
                                     std::span<const std::string> hosts,
                                     std::string_view runPageUrl, Clipboard* clipboard) {
  const std::string prefix = RootRelativePrefix(pageUrl, "");
  std::string text = FormatHTMLSource(html);
  const HiddenText pageText = HideNonReferenceTextIn(text);
  std::unordered_set<std::string> saved;
  for (const auto rows : {styleRows, imageRows}) {
    for (const std::string& row : rows) {
      const RowFields fields = SplitRow(row);
      saved.insert(SavedUrlKey(fields.absolute));
      saved.insert(SavedUrlKey(CombineUrl(pageUrl, fields.reference)));
    }
  }
  for (const std::string& frame : frames)
    saved.insert(SavedUrlKey(CombineUrl(pageUrl, frame)));
  const HiddenAddresses unsaved = HideUnsavedAddressesIn(
      text, pageUrl,
      [&saved](std::string_view absolute) { return saved.contains(SavedUrlKey(absolute)); });
  text = ChangeFrameUrlname(pageUrl, text, frames, clipboard);
  text = CommentOutBaseTag(text);
  ReplaceAllIn(text, ".css/\"", ".css\"", CaseMode::IgnoreAsciiCase);
  ReplaceAllIn(text, ".js/\"", ".js\"", CaseMode::IgnoreAsciiCase);
  text = ChangeHTMLSrcUrlname(pageUrl, text, styleRows);
  text = ChangeHTMLSrcUrlname(pageUrl, text, imageRows);
  text = RemoveHTMLSrcUrlname(pageUrl, text, hosts);
  // Only root-relative references climb to the save folder: a relative one already leads from
  // the page's folder to where its file is saved.
  PrefixRootRelativeAttributeIn(text, " href=\"", prefix);
  PrefixRootRelativeAttributeIn(text, " src=\"", prefix);
  text = ClleanupSaveHTMLFile(text, runPageUrl);
  RestoreHiddenAddressesIn(text, unsaved);
  RestoreNonReferenceTextIn(text, pageText);
  return text;
}

}  // namespace pellucor
