/*
 * Moves a file or folder into a freedesktop.org trash. MoveToTrash normalizes the path and
 * compares its disk with the disk of the home trash, or of that trash folder's nearest existing
 * ancestor. On the same disk it uses the home trash and records the absolute path; otherwise it
 * uses a ".Trash-UID" folder at the top of the item's own disk and records the path relative to
 * that top. MoveInto claims a name by creating the info file exclusively, then renames the item
 * into files/, and removes the info file again on any later failure.
 */
#include "ports/FreedesktopTrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "text/FileDescriptor.h"

namespace pellucor {
namespace {

namespace fs = std::filesystem;

std::string Reason(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

std::optional<dev_t> DeviceOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_dev;
}

// XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME is used, or "/" when HOME
// is unset or empty.
fs::path HomeTrash() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
    return fs::path(data) / "Trash";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && *home != '\0' ? home : "/") / ".local/share/Trash";
}

// The topmost folder above `path` on the same disk: where a disk's own trash lives.
fs::path TopFolderOf(const fs::path& path, dev_t device) {
  fs::path top = path.parent_path();
  // Climbs while the parent stays on the same device, and stops at the root or at a parent on
  // another disk or one that cannot be looked at. Example: for /mnt/usb/a/b.txt on a disk mounted
  // at /mnt/usb, top goes from /mnt/usb/a to /mnt/usb, then /mnt differs and /mnt/usb is returned.
  while (top.has_relative_path()) {
    const fs::path up = top.parent_path();
    const std::optional<dev_t> upDevice = DeviceOf(up);
    if (!upDevice || *upDevice != device) break;
    top = up;
  }
  return top;
}

// Percent-encodes a path for the Path key, as the trash's readers decode it.
std::string EncodedPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : path) {
    // Letters, digits and "/-_.~" are kept; every other byte, each byte of a multibyte character
    // included, becomes %XX in upper-case hex, so a blank becomes "%20".
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  // Local time with no zone suffix, in the YYYY-MM-DDThh:mm:ss form that the DeletionDate key
  // holds.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

bool MakeTrashFolders(const fs::path& trash) {
  std::error_code error;
  fs::create_directories(trash / "files", error);
  if (error) return false;
  fs::create_directories(trash / "info", error);
  if (error) return false;
  ::chmod(trash.c_str(), 0700);
  return true;
}

// Moves `path` into `trash`: the info file claims a free name first (made exclusively), then
// the item is renamed there; the info file goes again when the rename fails.
TrashResult MoveInto(const fs::path& trash, const fs::path& path, const std::string& recorded) {
  if (!MakeTrashFolders(trash)) return {false, "cannot make the trash folder " + trash.string()};
  const std::string stem = path.filename().string();
  for (int attempt = 0; attempt < 10000; ++attempt) {
    // Attempt 0 uses the plain name and attempt 1 gives "stem.2", so the names tried run stem,
    // stem.2, stem.3 and on.
    const std::string name = attempt == 0 ? stem : stem + "." + std::to_string(attempt + 1);
    const fs::path info = trash / "info" / (name + ".trashinfo");
    const FileDescriptor file(
        ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) {
      // EEXIST means another item already holds this name, so the next one is tried; any other
      // error ends the move.
      if (errno == EEXIST) continue;
      return {false, Reason("cannot write " + info.string(), errno)};
    }
    const std::string text =
        "[Trash Info]\nPath=" + EncodedPath(recorded) + "\nDeletionDate=" + Now() + "\n";
    const bool written =
        ::write(file.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written) {
      ::unlink(info.c_str());
      return {false, "cannot write " + info.string()};
    }
    const fs::path target = trash / "files" / name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
      ::unlink(info.c_str());  // the name is taken in files/ alone
      continue;
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
      // errno is saved first because the unlink below may overwrite it.
      const int failure = errno;
      ::unlink(info.c_str());
      return {false, Reason("cannot move " + path.string() + " to the trash", failure)};
    }
    return {true, {}};
  }
  return {false, "no free name in the trash for " + path.string()};
}

}  // namespace

TrashResult FreedesktopTrash::MoveToTrash(const std::string& systemPath) {
  // DeviceOf uses lstat, so a link is looked at itself and not at its target.
  const fs::path path = fs::path(systemPath).lexically_normal();
  const std::optional<dev_t> device = DeviceOf(path);
  if (!device) return {false, Reason("cannot look at " + systemPath, errno)};
  const fs::path home = HomeTrash();
  fs::path homeDisk = home;
  // The home trash may not exist yet, so the disk of its nearest existing ancestor stands for it;
  // when none is found, the nullopt never equals the item's device.
  while (!DeviceOf(homeDisk) && homeDisk.has_relative_path())
    homeDisk = homeDisk.parent_path();
  if (DeviceOf(homeDisk) == device) return MoveInto(home, path, fs::absolute(path).string());
  // Another disk: its own trash, with the path recorded relative to the disk's top folder.
  const fs::path top = TopFolderOf(fs::absolute(path), *device);
  // The trash folder is named with the numeric user ID.
  const fs::path trash = top / (".Trash-" + std::to_string(::getuid()));
  return MoveInto(trash, path, fs::absolute(path).lexically_relative(top).string());
}

}  // namespace pellucor
