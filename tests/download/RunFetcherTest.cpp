// The response store of a run: responses past the memory budget go to temporary files, and
// neither a folder that cannot take them nor a file lost meanwhile may turn a body into a
// shorter one that still counts as fetched.
#include "download/RunFetcher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string kBody = std::string(5000, 'a') + "end";

class SpilledRun : public ::testing::Test {
 protected:
  SpilledRun() {
    server_.Serve("/big.txt", kBody, "text/plain");
    settings_.memoryBudget = 0;  // every body past the first byte goes to a file
    settings_.mode = FetchMode::Sequential;
  }
  std::vector<fs::path> SpillFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(spill_.path()))
      if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
  }

  testing::LoopbackServer server_;
  TempFolder spill_;
  HttpClient http_;
  FetchSettings settings_;
};

TEST_F(SpilledRun, ASpilledBodyComesBackWhole) {
  settings_.spillParent = spill_.path();
  RunFetcher fetcher(http_, settings_);
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  EXPECT_EQ(SpillFiles().size(), 1u);
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  fetcher.Clear();
  EXPECT_TRUE(SpillFiles().empty());
}

TEST_F(SpilledRun, AFolderThatCannotTakeTheBodyKeepsItInMemory) {
  settings_.spillParent = spill_ / "missing/folder";
  RunFetcher fetcher(http_, settings_);
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  EXPECT_TRUE(fetcher.FailureOf(server_.Url("/big.txt")).empty());
  EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(SpilledRun, ASpillFileCutMeanwhileFailsTheResponse) {
  server_.Serve("/other.txt", kBody, "text/plain");
  settings_.spillParent = spill_.path();
  RunFetcher fetcher(http_, settings_);
  ASSERT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  // Another large response read in between, so the first is read from its file again.
  ASSERT_TRUE(fetcher.ReadUrlText(server_.Url("/other.txt")) == kBody);
  const std::vector<fs::path> files = SpillFiles();
  ASSERT_EQ(files.size(), 2u);
  const auto first = std::find_if(files.begin(), files.end(),
                                  [](const fs::path& file) { return file.filename() == "0"; });
  ASSERT_NE(first, files.end());
  fs::resize_file(*first, 100);
  EXPECT_EQ(fetcher.ReadUrlText(server_.Url("/big.txt")), "");
  EXPECT_FALSE(fetcher.FailureOf(server_.Url("/big.txt")).empty());
}

TEST_F(SpilledRun, WithoutASettingTheSpillGoesBelowTheSaveFolder) {
  settings_.freeSpace = [](const fs::path&) { return std::uintmax_t{1} << 40; };
  RunFetcher fetcher(http_, settings_);
  fetcher.SetSaveFolder(spill_.path() + "/");
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  ASSERT_EQ(SpillFiles().size(), 1u);
  EXPECT_TRUE(SpillFiles().front().parent_path().filename().string().starts_with(".pellucor-run-"));
  fetcher.Clear();
  EXPECT_TRUE(fs::is_empty(spill_.path()));
}

// A save folder on a disk short of room for the run's spill and its saved files twice over:
// the spill goes to the system's temporary folder, which has more, and leaves the save
// folder's room to the saved files.
TEST_F(SpilledRun, ASpillLeavesAShortDiskToTheSavedFiles) {
  TempFolder save;
  const std::string previous = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
  ::setenv("TMPDIR", spill_.path().c_str(), 1);
  settings_.freeSpace = [&save](const fs::path& folder) -> std::uintmax_t {
    return folder.string().starts_with(save.path()) ? std::uintmax_t{40} << 20
                                                    : std::uintmax_t{1} << 40;
  };
  {
    RunFetcher fetcher(http_, settings_);
    fetcher.SetSaveFolder(save.path() + "/");
    EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
    EXPECT_EQ(SpillFiles().size(), 1u);
    EXPECT_TRUE(fs::is_empty(save.path()));
  }
  if (previous.empty()) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", previous.c_str(), 1);
  }
  EXPECT_TRUE(SpillFiles().empty());
}

// A run killed before its end leaves its spill folder; the next run that spills there removes
// the folders whose process is gone, and no other.
TEST_F(SpilledRun, TheFoldersOfRunsThatAreGoneAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const fs::path gone = spill_ / (".pellucor-run-" + std::to_string(child) + "-abcdef");
  const fs::path running = spill_ / (".pellucor-run-" + std::to_string(::getppid()) + "-abcdef");
  const fs::path other = spill_ / ".pellucor-run-notmine";
  for (const fs::path& folder : {gone, running, other}) {
    fs::create_directories(folder);
    testing::WriteBytes(folder / "0", "left");
  }
  settings_.spillParent = spill_.path();
  RunFetcher fetcher(http_, settings_);
  EXPECT_TRUE(fetcher.ReadUrlText(server_.Url("/big.txt")) == kBody);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
}

// The run's limits: requests, each redirect counted, and the bytes it keeps.
TEST(RunLimits, RedirectsCountAsRequestsAndBytesAreBudgeted) {
  testing::LoopbackServer server;
  server.Redirect("/moved", "/a");
  for (const char* path : {"/a", "/b", "/c"})
    server.Serve(path, std::string(1000, 'x'), "text/plain");
  HttpClient http;
  FetchSettings settings;
  settings.mode = FetchMode::Sequential;
  settings.filesPerRun = 3;
  RunFetcher files(http, settings);
  EXPECT_FALSE(files.ReadUrlText(server.Url("/moved")).empty());
  EXPECT_EQ(files.requests(), 2u);
  EXPECT_FALSE(files.ReadUrlText(server.Url("/b")).empty());
  EXPECT_TRUE(files.ReadUrlText(server.Url("/c")).empty());
  EXPECT_EQ(files.LimitHit(), RunFetcher::Limit::Files);
  EXPECT_EQ(files.FirstRefusedUrl(), server.Url("/c"));

  // The bytes are counted as they arrive: the file that would pass the budget is not kept.
  settings.filesPerRun = 100;
  settings.bytesPerRun = 2500;
  RunFetcher bytes(http, settings);
  EXPECT_FALSE(bytes.ReadUrlText(server.Url("/a")).empty());
  EXPECT_FALSE(bytes.ReadUrlText(server.Url("/b")).empty());  // 2000 kept: under the budget
  EXPECT_TRUE(bytes.ReadUrlText(server.Url("/c")).empty());   // 3000 would pass it
  EXPECT_EQ(bytes.LimitHit(), RunFetcher::Limit::Bytes);
  EXPECT_EQ(bytes.FailureOf(server.Url("/c")), "the run's limit of bytes was reached");
  const std::size_t heard = server.RequestCount();
  EXPECT_TRUE(bytes.ReadUrlText(server.Url("/a2")).empty());
  EXPECT_EQ(server.RequestCount(), heard);  // refused without a request
}

// Redirects are requests: once the run's count is reached, none is followed and no URL asked
// for, fetched ahead or one by one.
TEST(RunLimits, NoRequestPassesTheLimitOfFiles) {
  for (const FetchMode mode : {FetchMode::Prefetch, FetchMode::Sequential}) {
    SCOPED_TRACE(mode == FetchMode::Prefetch ? "ahead" : "one by one");
    testing::LoopbackServer server;
    std::vector<std::string> urls;
    for (int i = 0; i < 10; ++i) {
      const std::string path = "/r" + std::to_string(i);
      server.Redirect(path, path + "/1");
      server.Redirect(path + "/1", path + "/2");
      server.Serve(path + "/2", "x", "text/plain");
      urls.push_back(server.Url(path));
    }
    HttpClient http;
    FetchSettings settings;
    settings.mode = mode;
    settings.filesPerRun = 5;
    RunFetcher files(http, settings);
    files.Prefetch(urls);
    for (const std::string& url : urls)
      (void)files.ReadUrlText(url);
    EXPECT_LE(server.RequestCount(), settings.filesPerRun);
    EXPECT_EQ(files.LimitHit(), RunFetcher::Limit::Files);
  }
}

// Files that come a byte at a time would each hold the run for their own time limit: the run's
// time ends the transfers under way and refuses the rest, fetched ahead or one by one.
TEST(RunLimits, TheRunsTimeEndsTheTransfersUnderWay) {
  for (const FetchMode mode : {FetchMode::Prefetch, FetchMode::Sequential}) {
    SCOPED_TRACE(mode == FetchMode::Prefetch ? "ahead" : "one by one");
    testing::LoopbackServer server;
    std::vector<std::string> urls;
    for (int i = 0; i < 3; ++i) {
      const std::string path = "/slow" + std::to_string(i);
      server.Drip(path, 1'000'000, std::chrono::milliseconds(50));
      urls.push_back(server.Url(path));
    }
    HttpClient http;
    FetchSettings settings;
    settings.mode = mode;
    settings.timePerRun = std::chrono::seconds(1);
    RunFetcher files(http, settings);
    files.Prefetch(urls);
    for (const std::string& url : urls) {
      EXPECT_TRUE(files.ReadUrlText(url).empty());
      EXPECT_EQ(files.FailureOf(url), "the run's limit of time was reached");
    }
    EXPECT_EQ(files.LimitHit(), RunFetcher::Limit::Time);
  }
}

// Fetched ahead, many at once, the files together still keep no more bytes than the budget:
// it is not checked once before the batch but as every transfer's bytes arrive.
TEST(RunLimits, FilesFetchedAheadKeepNoMoreThanTheBudget) {
  testing::LoopbackServer server;
  std::vector<std::string> urls;
  for (int i = 0; i < 12; ++i) {
    const std::string path = "/f" + std::to_string(i);
    server.Serve(path, std::string(100000, 'x'), "application/octet-stream");
    urls.push_back(server.Url(path));
  }
  HttpClient http;
  FetchSettings settings;
  settings.bytesPerRun = 350000;
  RunFetcher files(http, settings);
  files.Prefetch(urls);
  std::size_t kept = 0;
  for (const std::string& url : urls)
    kept += files.ReadUrlText(url).size();
  EXPECT_LE(kept, settings.bytesPerRun);
  EXPECT_EQ(files.LimitHit(), RunFetcher::Limit::Bytes);
}

}  // namespace
}  // namespace pellucor
