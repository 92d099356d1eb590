#include "batch/start_schedule.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "batch/optimize_starts.h"

namespace planwright::batch {

int defaultStarts() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, kLeastDefaultStarts, kMostDefaultStarts);
}

StartSchedule startSchedule(const CommandLine& line, int starts, int variables) {
  StartSchedule s;
  s.starts = starts;
  s.rounds = line.rounds;
  s.iterations = line.iterations;
  const double scale = std::pow(static_cast<double>(variables) / kScheduleReferenceVariables, 3);
  if (line.scheduleGiven || scale <= 1.0) {
    s.firstRounds = std::min(line.rounds, kFirstStageRounds);
    s.firstIterations = std::min(line.iterations, kFirstStageIterations);
    s.secondStarts = kSecondStageStarts;
    s.secondRounds = kSecondStageRounds;
    return s;
  }
  // A large design: its starts differ most right after the restoration, and
  // a first-stage round there costs more than the kept start's whole
  // bound, so the starts are ranked as restored and only the best goes on.
  const int bound = std::max(1, static_cast<int>(kLargeDesignIterations / scale));
  s.sized = true;
  s.firstRounds = std::min(line.rounds, kFirstStageRounds);
  s.firstIterations = 0;
  s.iterations = std::min(line.iterations, bound);
  // A single start has no restored-only round to rank.
  s.rounds = std::min(line.rounds, (starts > 1 ? s.firstRounds : 0) + bound / s.iterations);
  return s;
}

}  // namespace planwright::batch
