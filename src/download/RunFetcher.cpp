#include "download/RunFetcher.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "text/CodePage932.h"
#include "text/ShiftJis.h"
#include "web/UrlForms.h"
#include "web/UrlKinds.h"

namespace pellucor {

RunFetcher::~RunFetcher() {
  Clear();
}

namespace {

const std::string kSpillPrefix = ".pellucor-run-";

// A run killed before its end (a power cut, SIGKILL) leaves its spill folder behind; a folder
// whose process is gone is removed when the next run spills into the same place. Folders of
// runs still going, and names this program did not make, are left alone.
void RemoveStaleSpillFolders(const std::filesystem::path& parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kSpillPrefix) || !entry.is_directory(error) || entry.is_symlink(error))
      continue;
    const std::string rest = name.substr(kSpillPrefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.find_first_not_of("0123456789") != dash)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace

void RunFetcher::Clear() {
  store_.clear();
  current_ = HttpResponse{};
  currentUrl_.clear();
  bytesInMemory_ = 0;
  requests_ = 0;
  bytesKept_ = 0;
  limit_ = Limit::None;
  started_ = std::chrono::steady_clock::now();
  saveFolder_.clear();
  firstRefusedUrl_.clear();
  if (!spillFolder_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(spillFolder_, error);
    spillFolder_.clear();
  }
}

// Moves the body to a file of the run's spill folder. False, with the body still in memory,
// when no folder can be made or the file not written whole (a full or missing temporary
// folder): a response must never come back shorter than it arrived.
bool RunFetcher::Spill(Stored& stored) {
  std::error_code error;
  if (spillFolder_.empty()) {
    std::filesystem::path parent = settings_.spillParent;
    if (parent.empty() && !saveFolder_.empty()) {
      parent = SjisToUtf8Exact(saveFolder_).value_or(std::string());
      const auto freeSpace = [this](const std::filesystem::path& folder) -> std::uintmax_t {
        if (settings_.freeSpace) return settings_.freeSpace(folder);
        std::error_code unknown;
        const std::filesystem::space_info space = std::filesystem::space(folder, unknown);
        return unknown ? 0 : space.available;
      };
      const std::uint64_t mayKeep =
          (settings_.bytesPerRun > bytesKept_ ? settings_.bytesPerRun - bytesKept_ : 0) +
          stored.response.body.size();
      if (!parent.empty() && freeSpace(parent) / 2 < mayKeep) {
        std::error_code noTemp;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
        if (!noTemp && freeSpace(temp) > freeSpace(parent)) parent = temp;
      }
    }
    if (parent.empty()) parent = std::filesystem::temp_directory_path(error);
    if (error || parent.empty()) return false;
    RemoveStaleSpillFolders(parent);
    // The process's number in the name tells a later run whether the folder's run is gone.
    std::string pattern =
        (parent / (kSpillPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    spillFolder_ = pattern;
  }
  const std::string file = spillFolder_ + "/" + std::to_string(store_.size());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(stored.response.body.data(), static_cast<std::streamsize>(stored.response.body.size()));
  out.close();
  if (!out) {
    std::filesystem::remove(file, error);
    return false;
  }
  stored.spillFile = file;
  stored.spilledSize = stored.response.body.size();
  stored.response.body.clear();
  stored.response.body.shrink_to_fit();
  return true;
}

void RunFetcher::Keep(const std::string& url, HttpResponse&& response) {
  requests_ += 1 + static_cast<std::size_t>(std::max(response.redirects, 0));
  bytesKept_ += response.body.size();
  Stored stored{std::move(response), {}, 0};
  const std::size_t size = stored.response.body.size();
  if (bytesInMemory_ + size <= settings_.memoryBudget || !Spill(stored)) bytesInMemory_ += size;
  store_.insert_or_assign(url, std::move(stored));
}

HttpResponse RunFetcher::Loaded(const Stored& stored) const {
  HttpResponse response = stored.response;
  if (stored.spillFile.empty()) return response;
  // Read in one piece: taken byte by byte, a page of tens of megabytes took most of a second.
  std::ifstream in(stored.spillFile, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  response.body.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.read(response.body.data(), static_cast<std::streamsize>(response.body.size()));
  // A spill file removed or cut while the run went on: the body is lost, and the response
  // counts as failed rather than as a shorter file.
  if (!in || size < 0 || response.body.size() != stored.spilledSize) {
    response.body.clear();
    response.failure = HttpFailure::FileWrite;
    response.failureText = "the response kept in a temporary file could not be read back";
  }
  return response;
}

const HttpResponse& RunFetcher::Refused(std::string_view url, Limit limit) {
  if (firstRefusedUrl_.empty()) {
    firstRefusedUrl_ = std::string(url);
    limit_ = limit;
  }
  refused_ = HttpResponse{};
  refused_.failure = HttpFailure::Aborted;
  refused_.failureText = limit_ == Limit::Files  ? "the run's limit of files was reached"
                         : limit_ == Limit::Time ? "the run's limit of time was reached"
                                                 : "the run's limit of bytes was reached";
  return refused_;
}

bool RunFetcher::TimeUp() const {
  return std::chrono::steady_clock::now() - started_ >= settings_.timePerRun;
}

TransferControl RunFetcher::Waiting() const {
  if (TimeUp()) return TransferControl::Abort;
  return whileWaiting ? whileWaiting() : TransferControl::Continue;
}

BatchBudget RunFetcher::Left() const {
  BatchBudget left;
  left.bytes = bytesKept_ < settings_.bytesPerRun ? settings_.bytesPerRun - bytesKept_ : 0;
  left.requests = requests_ < settings_.filesPerRun ? settings_.filesPerRun - requests_ : 0;
  return left;
}

const HttpResponse& RunFetcher::Spent(std::string_view url, Limit limit) {
  // What arrived of the file that passed the limit is not kept; nothing more is asked for.
  if (limit == Limit::Bytes) {
    bytesKept_ = settings_.bytesPerRun;
  } else {
    requests_ = settings_.filesPerRun;
  }
  return Refused(url, limit);
}

const HttpResponse& RunFetcher::Fetch(std::string_view url) {
  auto found = store_.find(url);
  if (found == store_.end()) {
    const bool files = requests_ >= settings_.filesPerRun;
    if (files || bytesKept_ >= settings_.bytesPerRun)
      return Refused(url, files ? Limit::Files : Limit::Bytes);
    if (TimeUp()) return Refused(url, Limit::Time);
    // A body may pass what is left of the run's bytes only where a single response could be
    // larger than that: there the transfer is held to the rest, counted as it arrives.
    // Likewise for requests where its redirects could pass the files left.
    // And where the transfer could outlast the run's time.
    const BatchBudget left = Left();
    const HttpLimits& limits = http_.options().limits;
    if (left.bytes >= limits.maxBodyInMemory &&
        left.requests > static_cast<std::uint64_t>(limits.maxRedirects) &&
        std::chrono::steady_clock::now() + limits.transferDeadline <
            started_ + settings_.timePerRun) {
      Keep(std::string(url), http_.Get(RequestUrl(url)));
    } else {
      HttpResponse answer;
      const std::string one(url);
      const std::string request = RequestUrl(url);
      http_.GetEach(
          std::span(&request, 1), settings_.limits,
          [&answer](std::size_t, HttpResponse&& response) { answer = std::move(response); },
          [this] { return Waiting(); }, left);
      if (answer.failure == HttpFailure::Aborted && TimeUp()) return Refused(url, Limit::Time);
      if (answer.failure == HttpFailure::OverBudget) return Spent(url, Limit::Bytes);
      if (answer.failure == HttpFailure::OverRequests) return Spent(url, Limit::Files);
      Keep(one, std::move(answer));
    }
    found = store_.find(url);
  }
  if (found->second.spillFile.empty()) return found->second.response;
  // A large response read again and again (the page itself) is loaded from its file once.
  if (currentUrl_ == url) return current_;
  current_ = Loaded(found->second);
  currentUrl_ = std::string(url);
  if (!current_.ok()) {
    // Remembered, so the run's panes name the file as not fetched.
    found->second.response.failure = current_.failure;
    found->second.response.failureText = current_.failureText;
  }
  return current_;
}

std::string RunFetcher::FailureOf(std::string_view url) const {
  const auto found = store_.find(url);
  if (found != store_.end()) {
    const HttpResponse& response = found->second.response;
    if (response.ok()) return {};
    return response.failureText.empty() ? std::string("the transfer failed") : response.failureText;
  }
  // Past the limit every URL not fetched yet is refused.
  return LimitReached() ? refused_.failureText : std::string();
}

long RunFetcher::StatusOf(std::string_view url) const {
  const auto found = store_.find(url);
  return found == store_.end() ? 0 : found->second.response.status;
}

std::string RunFetcher::ContentTypeOf(std::string_view url) {
  const HttpResponse& response = Fetch(url);
  if (!response.ok()) return {};
  constexpr std::string_view kName = "content-type:";
  for (const std::string& line : response.headerLines) {
    if (line.size() < kName.size() || LowerAsciiBytes(line.substr(0, kName.size())) != kName)
      continue;
    std::string_view value = std::string_view(line).substr(kName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r' ||
                              value.back() == '\n'))
      value.remove_suffix(1);
    return std::string(value);
  }
  return {};
}

std::string RunFetcher::MediaTypeOf(std::string_view url) {
  const std::string contentType = ContentTypeOf(url);
  std::string_view value = std::string_view(contentType).substr(0, contentType.find(';'));
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
    value.remove_suffix(1);
  return LowerAsciiBytes(value);
}

std::string RunFetcher::ReadUrlText(std::string_view url) {
  std::string text = ResponseText(Fetch(url));
  // A response loaded back from its temporary file is not held on to once it has been read
  // (swapped out: assigning an empty text would keep the room it had).
  std::string().swap(current_.body);
  currentUrl_.clear();
  return text;
}

bool RunFetcher::DownloadUrlToFile(std::string_view url, std::string_view path) {
  if (url.empty() || path.empty() || url == path || !MentionsWebScheme(url)) return false;
  (void)SaveResponseBytes(url, path);
  return true;
}

bool RunFetcher::DownloadResourceFile(std::string_view url, std::string_view path,
                                      FileExtension extension) {
  return StoreResource(url, path, extension).stored;
}

StoredResource RunFetcher::StoreResource(std::string_view url, std::string_view path,
                                         FileExtension extension) {
  if (!MentionsWebScheme(url)) return {};
  return pellucor::StoreResource(Fetch(url), url, path, extension, saveFolder_);
}

std::string RunFetcher::SaveResponseBytes(std::string_view url, std::string_view path) {
  const HttpResponse& response = Fetch(url);
  if (!response.ok()) return {};
  FileReplaceResult written = WriteResponseBytes(response, path, saveFolder_);
  return written ? std::string() : std::move(written.reason);
}

void RunFetcher::Prefetch(std::span<const std::string> urls) {
  if (settings_.mode == FetchMode::Sequential || TimeUp()) return;
  std::vector<std::string> missing;
  for (const std::string& url : urls) {
    if (store_.find(url) != store_.end()) continue;
    if (!IsWebUrl(url)) continue;
    if (std::find(missing.begin(), missing.end(), url) == missing.end()) missing.push_back(url);
  }
  // Never ahead past the run's limit: the rows beyond it fail when they are reached.
  std::size_t left =
      requests_ < settings_.filesPerRun ? settings_.filesPerRun - requests_ : std::size_t{0};
  if (bytesKept_ >= settings_.bytesPerRun) left = 0;
  if (missing.size() > left) missing.resize(left);
  std::vector<std::string> requests;
  requests.reserve(missing.size());
  for (const std::string& url : missing)
    requests.push_back(RequestUrl(url));
  http_.GetEach(
      requests, settings_.limits,
      [&](std::size_t index, HttpResponse&& response) {
        // The file whose bytes passed the run's limit ends the run's fetching: its row, and
        // every row after it, fails for the limit.
        if (response.failure == HttpFailure::OverBudget ||
            response.failure == HttpFailure::OverRequests) {
          (void)Spent(missing[index],
                      response.failure == HttpFailure::OverBudget ? Limit::Bytes : Limit::Files);
          return;
        }
        // A transfer cut short by a stop is not kept: the row that needs it fetches it again, or,
        // stopped, never comes.
        if (response.failure != HttpFailure::Aborted) Keep(missing[index], std::move(response));
      },
      [this] { return Waiting(); }, Left());
}

}  // namespace pellucor
