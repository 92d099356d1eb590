#include "drawing/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace planwright::drawing {
namespace {

// The permissions open(2) would give a new file: rw for all, less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool syncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

bool replaceFile(const std::string& target,
                 const std::function<bool(const std::string& temporaryPath)>& write) {
  namespace fs = std::filesystem;
  const fs::path targetPath(target);
  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  std::string temporary = (folder / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool prepared = ::fchmod(fd, newFileMode()) == 0;
  ::close(fd);
  // The writer (Cairo, dxflib) opens the file by name itself.
  const bool written = prepared && write(temporary) && syncPath(temporary, O_RDONLY);
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  syncPath(folder.string(), O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace planwright::drawing
