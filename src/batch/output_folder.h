// The folder a batch command writes its outputs into. The optimizer and the
// topology search name their files relative to the working directory, so a
// command that was given a folder makes it its working directory (after it
// has read its input). A run that numbers its files (explore's auto1,
// auto2, ... and summary.csv) also locks the folder, so that a second run
// into it refuses instead of overwriting the first one's files.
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

enum class FolderLock {
  Taken,   // held until the process ends, however it ends
  InUse,   // another live process holds it
  Failed,  // the lock file cannot be made or locked
};

// Locks the working directory (dir, entered, named as the user gave it) for
// the rest of the process with flock(2), which the kernel releases when the
// process ends, so a run that was killed leaves no lock behind. InUse and
// Failed come after one line on standard error that says why.
FolderLock lockOutputFolder(const std::string& dir);

}  // namespace planwright::batch
