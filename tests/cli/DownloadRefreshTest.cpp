// Runs of `download` on a page whose meta refresh goes on to another page: the target saved
// beside it and said so, or left on the web and named by the check.
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandRun.h"
#include "DownloadRun.h"
#include "cli/DownloadCommand.h"
#include "support/Iconv.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace pellucor::cli {
namespace {

using testing::TempFolder;

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Stub(const std::string& refresh) {
  return "<html><head><meta http-equiv=\"refresh\" content=\"" + refresh +
         "\"></head><body>moved</body></html>";
}

TEST(DownloadRefresh, TheTargetIsSavedOrNamedByTheCheck) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string refresh;
    int status;
    bool targetSaved;
    std::string out;    // printed on standard output; {url} stands for the server's address
    std::string error;  // printed on the error stream ("" for nothing)
  } cases[] = {
      {"a target of the same host",
       {},
       "0; url=sub/target.html",
       0,
       true,
       "refresh target saved: {url}/sub/target.html\n",
       ""},
      {"a target of a host not reached",
       {},
       "0; url=http://127.0.0.1:1/target.html",
       0,
       false,
       "offline check: 1 references, 0 missing, 1 leaks\n",
       "refresh target not saved, the page leads to its web address: "
       "http://127.0.0.1:1/target.html\n"},
      {"the question answered no", {"--answer", "no"}, "0; url=sub/target.html", 1, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LoopbackServer server;
    server.Serve("/index.html", Stub(c.refresh));
    server.Serve(
        "/sub/target.html",
        "<html><head><link rel=\"stylesheet\" href=\"s.css\"></head><body>here</body></html>");
    server.Serve("/sub/s.css", "p { color: red }\n", "text/css");
    const auto withUrl = [&server](std::string text) {
      if (const std::size_t at = text.find("{url}"); at != std::string::npos)
        text.replace(at, 5, server.Url(""));
      return text;
    };
    TempFolder folder;
    std::vector<std::string> arguments = c.options;
    arguments.push_back(server.Url("/index.html"));
    arguments.push_back(folder / "save");
    const CommandRun outcome = Download(arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.error;
    EXPECT_TRUE(Holds(outcome.out, withUrl(c.out))) << outcome.out;
    if (c.error.empty()) {
      EXPECT_FALSE(Holds(outcome.error, "refresh target")) << outcome.error;
    } else {
      EXPECT_TRUE(Holds(outcome.error, c.error)) << outcome.error;
    }
    EXPECT_EQ(std::filesystem::exists(folder / "save/sub/target.html"), c.targetSaved);
    if (c.targetSaved) {
      // The check follows the refresh into the target and its style sheet: all there.
      EXPECT_TRUE(Holds(outcome.out, "offline check: 2 references, all saved\n")) << outcome.out;
      EXPECT_TRUE(Holds(testing::ReadBytes(folder / "save/index.html"), "url=sub/target.html"));
    }
  }
}

}  // namespace
}  // namespace pellucor::cli
