// How long building a design through the model takes: rooms added one by
// one with addBathroom, each forced inside the boundary, which keeps it
// apart from every room already there (one NotIntersect per pair). Every
// such filing asks the tables whether the pair already has constraints of
// the replaced kinds, so this is the cost of those look-ups at scale.
// Prints one markdown row per design: its units, the pairs kept apart, the
// constraints, the seconds to build it and the milliseconds its last room
// took (what adding one room to a design of that size costs).
//
//   model_filing_bench [UNITS...]   (default 200 500 1000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/building_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
  int units = 0;
  int pairs = 0;
  int constraints = 0;
  double seconds = 0.0;
  double lastRoomMilliseconds = 0.0;
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// False when the model refused a room: the row would not measure a full
// design.
bool measure(int units, Row& row) {
  auto b = planwright::makeStartupBuilding();
  const Clock::time_point start = Clock::now();
  for (int i = 1; i < units; ++i) {
    const Clock::time_point roomStart = Clock::now();
    if (b->addBathroom() < 0) return false;
    row.lastRoomMilliseconds = 1000 * secondsSince(roomStart);
  }
  row.seconds = secondsSince(start);
  row.units = b->unitCount;
  b->forEachConstraint(
      [&](const planwright::Constraint& c) { row.pairs += c.code == planwright::kNotIntersect; });
  row.constraints = b->totalConstraintCount();
  return row.pairs == (units - 1) * (units - 2) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int k = 1; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
  if (sizes.empty()) sizes = {200, 500, 1000};
  for (int units : sizes) {
    if (units < 2 || units > planwright::kMaxUnits) {
      std::fprintf(stderr, "usage: model_filing_bench [UNITS 2..%d ...]\n", planwright::kMaxUnits);
      return 2;
    }
  }
  std::printf(
      "| units | pairs kept apart | constraints | build seconds | last room ms |\n"
      "|---:|---:|---:|---:|---:|\n");
  for (int units : sizes) {
    Row row;
    if (!measure(units, row)) {
      std::fprintf(stderr, "model_filing_bench: the %d-unit design did not come out whole\n",
                   units);
      return 1;
    }
    std::printf("| %d | %d | %d | %.3f | %.3f |\n", row.units, row.pairs, row.constraints,
                row.seconds, row.lastRoomMilliseconds);
    std::fflush(stdout);
  }
  return 0;
}
