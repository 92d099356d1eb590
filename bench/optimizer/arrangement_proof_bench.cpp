// The exhaustive proof that no arrangement exists, alone, on saved designs
// (restoration_bench --save writes them): per file, what it decided, the
// time and the reason. Prints a markdown table.
//
//   arrangement_proof_bench [--seconds S] FILE...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/restoration/arrangement_proof.h"

namespace {

// A status without a case of its own reads as undecided, so each row still gets an outcome.
const char* statusName(planwright::restoration::ArrangementProofStatus s) {
  using planwright::restoration::ArrangementProofStatus;
  switch (s) {
    case ArrangementProofStatus::NoPlan:
      return "no plan";
    case ArrangementProofStatus::Possible:
      return "possible";
    case ArrangementProofStatus::Interrupted:
      return "interrupted";
    default:
      return "undecided";
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace planwright;
  restoration::ArrangementProofOptions options;
  int first = 1;
  // Flag and value are taken together: with `--seconds 5 a b`, first moves from 1 to 3, and "a"
  // then ends the options and is the first design.
  for (; first + 1 < argc; first += 2) {
    if (std::strcmp(argv[first], "--seconds") == 0) {
      options.secondsLimit = std::strtod(argv[first + 1], nullptr);
    } else {
      break;
    }
  }
  std::printf("| design | units | outcome | seconds | reason |\n");
  std::printf("|---|---|---|---|---|\n");
  for (int i = first; i < argc; ++i) {
    // Each file is loaded into a new startup building, so no units carry over from the design
    // before it.
    auto b = makeStartupBuilding();
    if (!loadDesign(argv[i], *b).loaded()) {
      std::fprintf(stderr, "%s: not loaded\n", argv[i]);
      return 1;
    }
    // The clock starts after loading, so the seconds cover the proof alone.
    const auto start = std::chrono::steady_clock::now();
    const restoration::ArrangementProof proof = restoration::proveNoArrangement(*b, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("| %s | %d | %s | %.2f | %s |\n", argv[i], b->unitCount, statusName(proof.status),
                seconds, proof.reason.c_str());
    // A proof can run long, so each row is pushed out at once and survives a later file that ends
    // the run.
    std::fflush(stdout);
  }
  return 0;
}
