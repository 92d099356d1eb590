// The feasibility restoration alone on saved designs (restoration_bench
// --save writes them): per file, the outcome, the reason when there is no
// start, and the time. Loading a file is far quicker than building a large
// program again, so this is what a profile of the restoration at 250 rooms
// runs. Prints a markdown table.
//
//   restoration_files_bench FILE...
#include <chrono>
#include <cstdio>

#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/restoration/feasibility_restoration.h"

namespace {

const char* statusName(planwright::RestorationStatus s) {
  switch (s) {
    case planwright::RestorationStatus::Restored:
      return "restored";
    case planwright::RestorationStatus::NoArrangement:
      return "no plan";
    case planwright::RestorationStatus::Interrupted:
      return "interrupted";
    default:
      return "failed";
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace planwright;
  std::printf("| design | units | outcome | arrangements | flips | seconds | reason |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (int i = 1; i < argc; ++i) {
    auto b = makeStartupBuilding();
    if (!loadDesign(argv[i], *b).loaded()) {
      std::fprintf(stderr, "%s: not loaded\n", argv[i]);
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("| %s | %d | %s | %d | %d | %.2f | %s |\n", argv[i], b->unitCount,
                statusName(r.status), r.arrangements, r.repairRounds, seconds, r.message.c_str());
    std::fflush(stdout);
  }
  return 0;
}
