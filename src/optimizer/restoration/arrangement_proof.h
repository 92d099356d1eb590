// A proof that no plan of a design exists, by an exhaustive search of its
// arrangements. Every constraint of a layout is a bound on the difference of
// two edges (sizes, insets, joins, wall ties), a choice among such bounds
// (the side a pair keeps apart on, the axis an accessway overlaps its room
// along), or a least area. A least area is relaxed to a staircase of boxes
// that holds every shape of that area within the room's size limits, and
// every bound is loosened by the model's violation tolerance, so any plan
// the model would accept is a point of the relaxed problem. A solver for
// linear real arithmetic with choices (the SMT solver Z3) then searches all
// choices at once, with conflict learning; when it proves that no choice
// admits a point, no plan exists.
//
// The search is exponential in the worst case and is bounded in seconds.
// It is meant for designs no feasible start was found for: on a large
// design that has a plan it may not finish within the bound (finding plans
// is the restoration's job), and then proves nothing.
#pragma once

#include <functional>
#include <string>

#include "model/building.h"

namespace planwright::restoration {

struct ArrangementProofOptions {
  // The bound on the whole search. The proofs measured on random 50-room
  // programs with windows took 0.3 to 8 s here (bench/README.md). Z3's own
  // count of work ("rlimit") would give every machine the same answer, but
  // it does not count all of the search: a search past its count ran for
  // many minutes. So only when this bound ends a search can two machines
  // differ.
  double secondsLimit = 60.0;
  // Polled while the search runs; true ends it (Interrupted).
  std::function<bool()> shouldStop;
};

enum class ArrangementProofStatus {
  NoPlan,       // proved: no point meets the constraints; `reason` says whose
  Possible,     // some arrangement meets the relaxed problem (proves nothing)
  Undecided,    // the time bound ran out first, or Z3 gave up
  Interrupted,  // shouldStop asked it to end
};

struct ArrangementProof {
  ArrangementProofStatus status = ArrangementProofStatus::Undecided;
  // For NoPlan: which rooms' constraints conflict, as "in no arrangement
  // can the constraints of Bedroom (unit 1), ... and 3 more rooms, with
  // their accessways, all hold (every choice of sides searched)".
  std::string reason;
};

ArrangementProof proveNoArrangement(const Building& b, const ArrangementProofOptions& options = {});

}  // namespace planwright::restoration
