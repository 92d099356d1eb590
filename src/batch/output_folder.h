// The folder a batch command writes its outputs into. The optimizer and the
// topology search name their files relative to the working directory, so a
// command that was given a folder makes it its working directory (after it
// has read its input). A run that numbers its files (explore's auto1,
// auto2, ..., topology's GA0.top, ..., and their summary.csv) also locks the
// folder, so that a second run into it refuses instead of overwriting the
// first one's files.
#pragma once

#include <string>

namespace planwright::batch {

// The lock file in the folder. It stays after the run: removing it would
// let a run that has just opened it and one that creates it anew both hold
// "the" lock.
constexpr const char* kFolderLockFile = ".planwright.lock";

// Creates dir if it is missing and changes into it; an empty dir means the
// working directory as it is. False, after one line on standard error, when
// the folder cannot be made or entered.
bool enterOutputFolder(const std::string& dir);

// A folder's lock, held while this value lives (and released by the kernel
// when the process ends, however it ends, so a run that was killed leaves no
// lock behind).
class FolderLock {
 public:
  FolderLock() = default;
  explicit FolderLock(int fd) : fd_(fd) {}
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();

 private:
  int fd_ = -1;
};

struct TakenFolder {
  int status = 0;  // kExitOk, or the exit status of why the folder was not taken
  FolderLock lock;
};

// Enters dir and locks it with flock(2), as a run that numbers its files
// must. A folder that cannot be made or entered, one that another live run
// holds, or a lock file that cannot be made comes back as its exit status
// after one line on standard error that says why.
TakenFolder takeOutputFolder(const std::string& dir);

}  // namespace planwright::batch
