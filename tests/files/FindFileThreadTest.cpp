/*
 * Drives TFindFile searches over a SearchTree of 288 files, both in the caller's thread and on a
 * worker. It checks on which thread each event arrives, how Abort, destruction and throwing
 * handlers end a search, and at what priority the worker runs. EventLog counts begin, finish and
 * abort events, and notes the finish thread and whether the search was still busy then. Signal
 * lets a handler on the worker and the test thread wait for each other, so an abort can be made to
 * land at a known point of the walk.
 */
#include "files/FindFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/SearchTree.h"

namespace pellucor {
namespace {

using testing::SearchTree;

// A tree of many folders and files, walked in the threaded cases: 24 folders of 12 files.
void AddLargeTree(const SearchTree& tree) {
  // Folder index modulo 6 gives six top folders holding four numbered folders each; folder 7 and
  // file 3, for example, become "d1/e7/f3.txt", so every path is distinct and 24 times 12 files
  // exist.
  std::vector<std::pair<std::string, std::string>> entries;
  for (int folder = 0; folder < 24; ++folder) {
    for (int file = 0; file < 12; ++file)
      entries.emplace_back("d" + std::to_string(folder % 6) + "/e" + std::to_string(folder) + "/f" +
                               std::to_string(file) + ".txt",
                           "x");
  }
  tree.Add(entries);
}
// The number of files AddLargeTree makes, 288, for tests whose pattern "*.txt" matches every one
// of them.
constexpr std::size_t kLargeTreeFiles = 24 * 12;

// A one-shot signal between threads.
class Signal {
 public:
  void Raise() {
    {
      // raised_ is set under the lock so that a Wait which has checked the flag but not yet slept
      // cannot miss the notification; notifying after the lock is released spares the woken thread
      // a block on mutex_.
      const std::lock_guard lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // The predicate form rechecks raised_ after each wake, so spurious wakeups are ignored and a
    // Raise that came before Wait lets Wait return at once.
    changed_.wait(lock, [this] { return raised_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

// Counts of the events of one search and the threads they came on.
struct EventLog {
  // The abort test uses this to guard matches and matchAfterAbortReturned, which its worker
  // handler and the test thread both touch.
  std::mutex mutex;
  int begins = 0, finishes = 0, aborts = 0;
  std::size_t matches = 0;
  bool matchAfterAbortReturned = false;
  std::thread::id finishThread, matchThread;
  // Set from sender.IsBusy() inside the finish handler, so a test can see whether the search still
  // counted as busy while its finish event ran.
  bool busyInFinish = false;

  // Hooks only the begin, finish and abort events; a test that later sets OnSearchAbort or
  // OnSearchFinish itself replaces the hook attached here.
  void Attach(TFindFile& finder) {
    finder.OnSearchBegin = [this](TFindFile&) { ++begins; };
    finder.OnSearchFinish = [this](TFindFile& sender) {
      ++finishes;
      finishThread = std::this_thread::get_id();
      busyInFinish = sender.IsBusy();
    };
    finder.OnSearchAbort = [this](TFindFile&) { ++aborts; };
  }
};

TEST(FindFileThreads, AThreadedSearchFindsWhatTheCallersThreadFinds) {
  SearchTree tree;
  AddLargeTree(tree);
  std::vector<std::string> found[2];
  // The same search runs once in the caller's thread and once on a worker; found is indexed by the
  // bool, 0 for the caller's thread and 1 for the worker.
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "caller's thread");
    TFindFile finder;
    finder.Threaded = threaded;
    tree.Aim(finder, "f1*.txt");
    EventLog log;
    log.Attach(finder);
    std::thread::id matchThread;
    // Folder events are raised on whichever thread walks the tree, so the thread recorded here
    // tells where the walk ran.
    finder.OnFolderChange = [&](TFindFile&, const std::string&, TFolderIgnore&) {
      matchThread = std::this_thread::get_id();
    };
    found[threaded] = tree.Matches(finder);
    EXPECT_FALSE(finder.IsBusy());
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(log.aborts, 0);
    EXPECT_TRUE(log.busyInFinish);  // finishing raises its event before the search is idle
    // In both modes the finish event comes on the test's own thread.
    EXPECT_EQ(log.finishThread, std::this_thread::get_id());
    EXPECT_EQ(matchThread == std::this_thread::get_id(), !threaded);
  }
  // Twenty-four folders give 72 names; the vector comparison that follows also requires the
  // threaded run to list them in the same order.
  EXPECT_EQ(found[0].size(), 24u * 3);  // f1, f10 and f11 of each folder
  EXPECT_EQ(found[0], found[1]);
}

TEST(FindFileThreads, TheWorkerHandsFinishingToTheOwner) {
  SearchTree tree;
  AddLargeTree(tree);
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> tasks;
  TFindFile finder;
  finder.Threaded = true;
  tree.Aim(finder, "*.txt");
  // Each task the worker hands over is queued here, and the notify wakes the loop below, which
  // runs it on the test thread.
  finder.PostToOwner = [&](std::function<void()> task) {
    {
      const std::lock_guard lock(mutex);
      tasks.push_back(std::move(task));
    }
    posted.notify_all();
  };
  EventLog log;
  log.Attach(finder);
  // Atomic because match events may be raised on the worker while the test thread runs its loop.
  std::atomic<std::size_t> matches{0};
  finder.OnFileMatch = [&](TFindFile&, const std::string&, const TFileInfo&) { ++matches; };
  ASSERT_EQ(finder.Execute(), ExecuteResult::Started);
  // A second Execute while the first search runs is refused with Busy instead of starting another.
  EXPECT_EQ(finder.Execute(), ExecuteResult::Busy);
  // The owner's event loop: run what the worker hands over until the search is idle.
  while (finder.IsBusy()) {
    std::unique_lock lock(mutex);
    posted.wait(lock, [&] { return !tasks.empty(); });
    const std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    lock.unlock();
    task();
  }
  EXPECT_EQ(matches.load(), kLargeTreeFiles);
  EXPECT_EQ(log.finishes, 1);
  EXPECT_EQ(log.finishThread, std::this_thread::get_id());
  // Nothing is posted after the task that made the search idle.
  EXPECT_TRUE(tasks.empty());
}

TEST(FindFileThreads, AbortFromAnotherThreadWhileALargeTreeIsWalked) {
  SearchTree tree;
  AddLargeTree(tree);
  TFindFile finder;
  finder.Threaded = true;
  tree.Aim(finder, "*.txt");
  EventLog log;
  log.Attach(finder);
  Signal firstMatch, aborting;
  // Replaces the abort hook that Attach set so that it also raises aborting; it cannot run on the
  // worker, which stays blocked in its first match until aborting is raised.
  finder.OnSearchAbort = [&](TFindFile& sender) {
    ++log.aborts;
    EXPECT_TRUE(sender.IsAborted());
    aborting.Raise();
  };
  bool abortReturned = false;
  finder.OnFileMatch = [&](TFindFile&, const std::string&, const TFileInfo&) {
    {
      const std::lock_guard lock(log.mutex);
      if (abortReturned) log.matchAfterAbortReturned = true;
      ++log.matches;
    }
    // Only the first match blocks, so exactly one match can have come before Abort was called.
    if (log.matches == 1) {
      firstMatch.Raise();
      aborting.Wait();  // the worker holds here until the abort is under way
    }
  };
  ASSERT_EQ(finder.Execute(), ExecuteResult::Started);
  firstMatch.Wait();
  // Abort is called while the worker is parked inside a match handler; the checks below require
  // that it has stopped the worker, with no later match, by the time it returns.
  finder.Abort();
  {
    const std::lock_guard lock(log.mutex);
    abortReturned = true;
  }
  EXPECT_FALSE(finder.IsBusy());
  EXPECT_TRUE(finder.IsAborted());
  EXPECT_EQ(log.matches, 1u);
  EXPECT_FALSE(log.matchAfterAbortReturned);
  EXPECT_EQ(log.aborts, 1);
  // An aborted search still raises its finish event, once.
  EXPECT_EQ(log.finishes, 1);
  finder.Abort();  // idle: nothing
  EXPECT_EQ(log.aborts, 1);
}

TEST(FindFileThreads, AbortFromAWorkerHandlerStopsTheWalk) {
  SearchTree tree;
  AddLargeTree(tree);
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "caller's thread");
    TFindFile finder;
    finder.Threaded = threaded;
    tree.Aim(finder, "*.txt");
    EventLog log;
    log.Attach(finder);
    int folderEvents = 0;
    finder.OnFolderChange = [&](TFindFile&, const std::string&, TFolderIgnore&) { ++folderEvents; };
    finder.OnFileMatch = [&](TFindFile& sender, const std::string&, const TFileInfo&) {
      ++log.matches;
      // Abort is called here on the walking thread itself, from inside a handler; the walk must
      // stop after this first match in both modes.
      sender.Abort();
      sender.Abort();  // already aborted: nothing
    };
    // Any result but Busy is accepted so one line serves both modes; WaitFor covers the threaded
    // run.
    EXPECT_NE(finder.Execute(), ExecuteResult::Busy);
    finder.WaitFor();
    EXPECT_FALSE(finder.IsBusy());
    EXPECT_EQ(log.matches, 1u);
    EXPECT_EQ(log.aborts, 1);
    EXPECT_EQ(log.finishes, 1);
    EXPECT_LT(folderEvents, 10);  // no folder is entered once the search is aborted
  }
}

TEST(FindFileThreads, AbortServesThePumpWhileItWaits) {
  SearchTree tree;
  AddLargeTree(tree);
  TFindFile finder;
  finder.Threaded = true;
  tree.Aim(finder, "*.txt");
  Signal firstMatch, pumped;
  std::atomic<int> pumps{0};
  // Counts the pump calls; the first raises pumped and so frees the worker blocked in its first
  // match.
  finder.AbortPump = [&] {
    if (pumps.fetch_add(1) == 0) pumped.Raise();
  };
  std::atomic<int> matches{0};
  finder.OnFileMatch = [&](TFindFile&, const std::string&, const TFileInfo&) {
    if (matches.fetch_add(1) == 0) {
      firstMatch.Raise();
      pumped.Wait();  // ends only because Abort serves the pump while it waits
    }
  };
  ASSERT_EQ(finder.Execute(), ExecuteResult::Started);
  firstMatch.Wait();
  // Without the pump, Abort would wait on a worker that waits on Abort; here it must return with
  // the search idle after at least one pump call.
  finder.Abort();
  EXPECT_FALSE(finder.IsBusy());
  EXPECT_GE(pumps.load(), 1);
  EXPECT_EQ(matches.load(), 1);
}

TEST(FindFileThreads, DestroyingABusySearchAbortsItSilently) {
  SearchTree tree;
  AddLargeTree(tree);
  auto finder = std::make_unique<TFindFile>();
  finder->Threaded = true;
  tree.Aim(*finder, "*.txt");
  EventLog log;
  log.Attach(*finder);
  Signal firstMatch, pumped;
  // The destructor waits through the same pump, so raising pumped here is what frees the blocked
  // worker during reset.
  finder->AbortPump = [&] { pumped.Raise(); };
  std::atomic<int> matches{0};
  finder->OnFileMatch = [&](TFindFile& sender, const std::string&, const TFileInfo&) {
    if (matches.fetch_add(1) == 0) {
      firstMatch.Raise();
      pumped.Wait();
      // The finder is still alive here because its destructor is waiting for this worker to end.
      EXPECT_TRUE(sender.IsAborted());
    }
  };
  ASSERT_EQ(finder->Execute(), ExecuteResult::Started);
  firstMatch.Wait();
  // Destroying the busy finder must stop the worker, as matches stays at 1, and must raise neither
  // the abort nor the finish event.
  finder.reset();
  EXPECT_EQ(matches.load(), 1);
  EXPECT_EQ(log.aborts, 0);
  EXPECT_EQ(log.finishes, 0);
}

TEST(FindFileThreads, FailingHandlersEndTheSearchAsUsual) {
  SearchTree tree;
  AddLargeTree(tree);
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "threaded" : "caller's thread");
    TFindFile finder;
    finder.Threaded = threaded;
    tree.Aim(finder, "*.txt");
    EventLog log;
    log.Attach(finder);
    // Each run throws at its first match.
    finder.OnFileMatch = [&](TFindFile&, const std::string&, const TFileInfo&) {
      ++log.matches;
      throw std::runtime_error("handler failed");
    };
    // The finish event tells the failure from a search that ran to its end.
    std::string failureAtFinish = "not finished";
    finder.OnSearchFinish = [&](TFindFile& sender) {
      ++log.finishes;
      failureAtFinish = sender.Failure();
    };
    if (threaded) {
      EXPECT_EQ(finder.Execute(), ExecuteResult::Started);
      finder.WaitFor();
      // On the worker the exception is caught and its message kept as Failure, which the finish
      // handler reads.
      EXPECT_EQ(failureAtFinish, "handler failed");
    } else {
      // In the caller's thread the exception itself reaches the caller.
      EXPECT_THROW((void)finder.Execute(), std::runtime_error);
      // Failure is empty when the exception leaves Execute directly, yet the finish event still
      // runs once.
      EXPECT_EQ(failureAtFinish, "");
    }
    EXPECT_FALSE(finder.IsBusy());
    // A failing handler does not count as an abort.
    EXPECT_FALSE(finder.IsAborted());
    EXPECT_EQ(log.matches, 1u);
    EXPECT_EQ(log.finishes, 1);
  }
  // The next search starts with no failure.
  TFindFile finder;
  finder.Threaded = true;
  tree.Aim(finder, "*.txt");
  finder.OnFileMatch = [](TFindFile&, const std::string&, const TFileInfo&) {
    throw std::runtime_error("first");
  };
  ASSERT_EQ(finder.Execute(), ExecuteResult::Started);
  finder.WaitFor();
  // The second run on the same finder has no handler, so it must end without a failure; the first
  // run's message is cleared.
  finder.OnFileMatch = nullptr;
  ASSERT_EQ(finder.Execute(), ExecuteResult::Started);
  finder.WaitFor();
  EXPECT_EQ(finder.Failure(), "");
}

TEST(FindFileThreads, TheWorkerRunsAtItsPriority) {
  SearchTree tree;
  tree.Add({{"a", "x"}});
  TFindFile finder;
  finder.Threaded = true;
  // Lower must make the worker's nice value 5 higher, capped at 19: an own value of 0 gives 5, and
  // 16 gives 19.
  finder.ThreadPriority = ThreadPriority::Lower;
  finder.Criteria.Files.Location = tree.root();
  // On Linux, getpriority with PRIO_PROCESS and a thread id reads that one thread's nice value, so
  // the caller's and the worker's values can differ.
  const int own = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  int worker = own;
  finder.OnFolderChange = [&](TFindFile&, const std::string&, TFolderIgnore&) {
    worker = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
  };
  EXPECT_NE(finder.Execute(), ExecuteResult::Busy);
  finder.WaitFor();
  EXPECT_EQ(worker, std::min(own + 5, 19));
  // The caller's thread keeps its own priority; only the worker was lowered.
  EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), own);
}

}  // namespace
}  // namespace pellucor
