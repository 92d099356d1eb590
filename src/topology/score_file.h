// GAlib's score file (bog.dat) read back after a run. GAlib writes it
// through a stream whose failures it does not report beyond a failed open,
// so a full disk or a file-size limit loses lines silently; the run checks
// that every line it recorded is there.
#pragma once

#include <string>

namespace planwright::topology {

// What a run of `generations` generations that recorded a score line every
// `scoreFrequency` generations (0, F, 2F, ...) should have left at path.
struct ScoreFileExpectation {
  int generations = 0;
  int scoreFrequency = 1;
};

// Empty when the file holds every line, whole and in order; else why not,
// in words that follow "Could not save bog.dat: ".
std::string scoreFileFault(const char* path, const ScoreFileExpectation& expected);

}  // namespace planwright::topology
