#include "batch/output_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace planwright::batch {

namespace {

std::string shownFolder(const std::string& dir) {
  return dir.empty() ? std::string(".") : dir;
}

void sayWhyNotLocked(const std::string& dir, const char* why) {
  std::fflush(stdout);
  std::fprintf(stderr, "planwright-batch: cannot lock the folder \"%s\" (%s): %s\n",
               shownFolder(dir).c_str(), kFolderLockFile, why);
}

}  // namespace

bool enterOutputFolder(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) std::filesystem::current_path(dir, error);
  if (error) {
    std::fflush(stdout);
    std::fprintf(stderr, "planwright-batch: cannot use the folder \"%s\": %s\n", dir.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

FolderLock lockOutputFolder(const std::string& dir) {
  // Never closed: the descriptor holds the lock until the process ends.
  const int fd = ::open(kFolderLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    sayWhyNotLocked(dir, std::strerror(errno));
    return FolderLock::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error != EWOULDBLOCK) {
      sayWhyNotLocked(dir, std::strerror(error));
      ::close(fd);
      return FolderLock::Failed;
    }
    ::close(fd);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "planwright-batch: the folder \"%s\" is in use by another run; wait for it to "
                 "end or give this run another --out\n",
                 shownFolder(dir).c_str());
    return FolderLock::InUse;
  }
  return FolderLock::Taken;
}

}  // namespace planwright::batch
