/*
 * Makes a folder the working directory and, for runs that number their files, locks it.
 * takeOutputFolder enters the folder before opening the lock file, whose relative name would
 * otherwise land elsewhere. The open descriptor carries the lock and passes into the returned
 * FolderLock, whose destructor closes it, so the caller must keep the TakenFolder for as long as
 * it writes.
 */
#include "batch/output_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "batch/exit_status.h"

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

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

TakenFolder takeOutputFolder(const std::string& dir) {
  TakenFolder taken;
  if (!enterOutputFolder(dir)) {
    taken.status = kExitBadInput;
    return taken;
  }
  const int fd = ::open(kFolderLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    sayWhyNotLocked(dir, std::strerror(errno));
    taken.status = kExitNotSaved;
    return taken;
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; any
  // other error means that locking itself failed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close and fflush may overwrite errno.
    const int error = errno;
    ::close(fd);
    std::fflush(stdout);
    if (error != EWOULDBLOCK) {
      sayWhyNotLocked(dir, std::strerror(error));
      taken.status = kExitNotSaved;
      return taken;
    }
    std::fprintf(stderr,
                 "planwright-batch: the folder \"%s\" is in use by another run; wait for it to "
                 "end or give this run another --out\n",
                 shownFolder(dir).c_str());
    taken.status = kExitFolderInUse;
    return taken;
  }
  return TakenFolder{kExitOk, FolderLock(fd)};
}

}  // namespace planwright::batch
