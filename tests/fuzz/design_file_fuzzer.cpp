// Feeds arbitrary bytes to the design file reader. One start-up building
// takes every input, so it must stay whole whatever a file holds: a refused
// file leaves it exactly as it was, and a loaded one is a design that saves
// and loads again with the same units and constraints.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace {

using planwright::Building;

// Units and constraints, exactly: what a refused load must not change.
std::string signature(const Building& b) {
  std::ostringstream s;
  s.precision(17);
  s << b.unitCount << "\n";
  for (int i = 0; i < b.unitCount; ++i) {
    const planwright::Unit& u = *b.units[i];
    s << u.index << "[" << u.name << "]" << u.kind << " " << u.x << " " << u.y << " "
      << u.northExtent << " " << u.southExtent << " " << u.eastExtent << " " << u.westExtent << " "
      << u.wallHeight << " " << u.windowHeight << " " << (u.endA ? u.endA->index : -1) << " "
      << (u.endB ? u.endB->index : -1);
    for (int side = 0; side < planwright::kSideCount; ++side) {
      s << " " << u.windowFlags[side] << ":" << u.windowLength(side);
    }
    s << "\n";
  }
  b.forEachConstraint([&](const planwright::Constraint& c) {
    s << c.code << " " << c.unitA->index << " " << c.unitB->index << " " << c.value << "\n";
  });
  return s.str();
}

// Where each loaded design is saved again; one file per process.
const std::string& savePath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
                    "/planwright-fuzz-" + std::to_string(getpid());
    return p;
  }();
  return path;
}

void fault(const char* what) {
  std::fprintf(stderr, "design_file_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // The loader reports every fault it finds on standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) fault("cannot silence stdout");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<Building> building = planwright::makeStartupBuilding();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string before = signature(*building);
  if (planwright::loadDesignText(text, "fuzz", *building) != 1) {
    if (signature(*building) != before) fault("a refused file changed the design");
    return 0;
  }

  if (!planwright::saveDesign(savePath().c_str(), *building)) fault("a loaded design did not save");
  const std::unique_ptr<Building> again = planwright::makeStartupBuilding();
  const int reloaded = planwright::loadDesign(savePath().c_str(), *again);
  // libFuzzer ends the process without running exit handlers: tidy up now.
  std::remove(savePath().c_str());
  if (reloaded != 1) fault("a saved design did not load");
  if (again->unitCount != building->unitCount) fault("the units changed on a save and load");
  if (again->totalConstraintCount() != building->totalConstraintCount()) {
    fault("the constraints changed on a save and load");
  }
  for (int i = 0; i < building->unitCount; ++i) {
    const planwright::Unit& was = *building->units[i];
    const planwright::Unit& now = *again->units[i];
    if (now.kind != was.kind ||
        (was.endA ? was.endA->index : -1) != (now.endA ? now.endA->index : -1) ||
        (was.endB ? was.endB->index : -1) != (now.endB ? now.endB->index : -1)) {
      fault("a unit's kind or ends changed on a save and load");
    }
  }
  return 0;
}
