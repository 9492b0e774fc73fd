/*
 * Runs the check subcommand. RunCheck accepts only the help flags and exactly one page, passes it
 * to CheckSavedPage and prints through PrintOfflineCheck. That function writes one line per
 * finding, with paths shown relative to the page's folder, then a summary. The exit status
 * separates usage errors, an unreadable page, findings and a clean result.
 */
#include "cli/CheckCommand.h"

#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalText.h"

namespace pellucor::cli {
namespace {

// A path inside `folder` relative to it, any other as it is.
std::string ShownPath(const std::string& path, const std::string& folder) {
  // This is a plain prefix test. With folder "/saved/", the path "/saved/img/a.png" shows as
  // "img/a.png", and a path outside the folder is shown whole.
  return path.starts_with(folder) ? path.substr(folder.size()) : path;
}

}  // namespace

const char* const kCheckUsage =
    "usage: pellucor-cli check PAGE\n"
    "\n"
    "Checks the saved page PAGE as a browser opens it from the disk: every reference that the\n"
    "page, its frames and inline frames, the page its meta refresh goes on to and its style\n"
    "sheets (linked, @import-ed and inline) make the browser load must name a saved file.\n"
    "Prints one line per reference that does not, \"missing  FILE: REFERENCE\", and per\n"
    "reference that still goes to the web (http:, https:, \"//host/...\" or under a base tag\n"
    "that points to the web), \"leak  FILE: REFERENCE\", each followed by \" -> TARGET\" when\n"
    "it resolves to something written otherwise; then \"offline check: N references, all\n"
    "saved\" or \"offline check: N references, M missing, L leaks\". A style sheet or frame\n"
    "page that cannot be read, or is longer than 64 MiB, is a finding too: \"unreadable  FILE:\n"
    "REFERENCE -> TARGET (WHY)\", counted as \", U unreadable\". Links (a href, form action)\n"
    "are not checked; a query or fragment is no part of a file name.\n"
    "\n"
    "Exit status: 0 all saved, 1 something is missing, leaks or cannot be read, 2 PAGE cannot be\n"
    "read or is not a regular file, 64 usage error.\n";

void PrintOfflineCheck(const OfflineCheckResult& result, std::ostream& out) {
  // The folder keeps its trailing slash: for "/saved/p.html" it is "/saved/". Without any slash,
  // rfind gives npos and npos + 1 wraps to 0, so the folder is empty and every path shows whole.
  const std::string folder = result.page.substr(0, result.page.rfind('/') + 1);
  for (const OfflineFinding& finding : result.findings) {
    const std::string target = ShownPath(finding.target, folder);
    // Any kind other than Missing and Leak prints as unreadable.
    out << (finding.kind == FindingKind::Missing ? "missing  "
            : finding.kind == FindingKind::Leak  ? "leak  "
                                                 : "unreadable  ")
        << TerminalTextUtf8(ShownPath(finding.file, folder)) << ": "
        << TerminalTextUtf8(finding.reference);
    // The arrow is written only when the shortened target differs from the reference as written.
    // So "img/a.png" resolving to that same relative path prints once, with no arrow.
    if (target != finding.reference) out << " -> " << TerminalTextUtf8(target);
    // Only Unreadable findings carry a reason, so only they get the parenthesised why.
    if (!finding.reason.empty()) out << " (" << TerminalTextUtf8(finding.reason) << ")";
    out << "\n";
  }
  out << "offline check: " << result.referenceCount << " references, ";
  if (result.findings.empty()) {
    out << "all saved\n";
  } else {
    out << result.Count(FindingKind::Missing) << " missing, " << result.Count(FindingKind::Leak)
        << " leaks";
    if (const std::size_t unreadable = result.Count(FindingKind::Unreadable); unreadable > 0)
      out << ", " << unreadable << " unreadable";
    out << "\n";
  }
}

int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error) {
  const std::optional<CommandLine> line =
      CommandLine::Parse(arguments, {}, {"-h", "--help"}, error);
  if (!line) return kUsageError;
  if (line->Has("-h") || line->Has("--help")) {
    out << kCheckUsage;
    return kDone;
  }
  if (line->Positional().size() != 1) {
    error << "check needs exactly one page (see pellucor-cli check --help)\n";
    return kUsageError;
  }
  const OfflineCheckResult result = CheckSavedPage(line->Positional().front());
  if (!result.ok()) {
    // The failure goes through TerminalTextUtf8 like every path and reference printed here.
    error << TerminalTextUtf8(result.failure) << "\n";
    return kBadInput;
  }
  PrintOfflineCheck(result, out);
  // A finding of any kind, including a single unreadable sheet, gives kEndedEarly rather than
  // kDone.
  return result.findings.empty() ? kDone : kEndedEarly;
}

}  // namespace pellucor::cli
