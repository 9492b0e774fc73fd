/*
 * Runs one page-conversion subcommand: it parses the arguments with "-o" added as a value option,
 * requires exactly one input file and passes the command's own option check, maps the input,
 * applies the command's transform, then writes the result to the file named by -o or to the output
 * stream. Argument problems return kUsageError; read, conversion and write failures return
 * kBadInput.
 */
#include "cli/PageCommand.h"

#include <cstring>
#include <optional>
#include <ostream>

#include "cli/ExitStatus.h"
#include "cli/MappedFile.h"
#include "text/FileReplace.h"

namespace pellucor::cli {

int RunPageCommand(const PageCommand& command, const std::vector<std::string>& arguments,
                   std::ostream& out, std::ostream& error, bool outIsTerminal) {
  std::vector<std::string> valueOptions = command.valueOptions;
  // Every page command accepts "-o", on top of its own value options.
  valueOptions.push_back("-o");
  const std::optional<CommandLine> line =
      CommandLine::Parse(arguments, valueOptions, {"-h", "--help"}, error);
  if (!line) return kUsageError;
  if (line->Has("-h") || line->Has("--help")) {
    out << command.usage;
    return kDone;
  }
  if (line->Positional().size() != 1) {
    error << command.name << " needs exactly one input file (see pellucor-cli " << command.name
          << " --help)\n";
    return kUsageError;
  }
  if (command.checkOptions && !command.checkOptions(*line, error)) return kUsageError;

  const std::string& inPath = line->Positional().front();
  int failure = 0;
  const std::optional<MappedFile> page = MappedFile::Open(inPath, &failure);
  if (!page) {
    error << "cannot read " << inPath << " ("
          << (failure != 0 ? std::strerror(failure) : "not a regular file") << ")\n";
    return kBadInput;
  }
  const ConvertedText converted = command.transform(page->bytes(), *line);
  if (!converted.ok()) {
    error << SjisToUtf8(converted.error) << "\n";
    return kBadInput;
  }
  if (const std::optional<std::string> outPath = line->Value("-o")) {
    // Replaced whole or not at all, and never a pipe or a link standing at the name.
    const FileReplaceResult written = ReplaceFileContents(*outPath, converted.text);
    if (!written) {
      error << "cannot write " << *outPath << ": " << written.reason << "\n";
      return kBadInput;
    }
    return kDone;
  }
  // Only a terminal gets the text passed through SjisToUtf8; a pipe or redirect receives the
  // transform's bytes unchanged.
  out << (outIsTerminal ? SjisToUtf8(converted.text) : converted.text);
  return kDone;
}

}  // namespace pellucor::cli
