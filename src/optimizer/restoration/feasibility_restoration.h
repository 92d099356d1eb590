// A start that satisfies every constraint strictly, for a solver run whose
// start violates a nonlinear inequality. The solver's own feasibility phase
// is a local minimax, and non-overlap is a disjunction (apart along x or
// along y): from a piled-up or scrambled start it stalls where pushing one
// pair apart pushes another together. The restoration decides the
// disjunctions first and then solves what is left, which is linear:
//
// 1. Sizes: a least length and width per room that meet its size
//    constraints (room_shapes.h).
// 2. Sides: for every pair that must stay apart, the side that moves the
//    rooms least from where they are (separation_sides.h).
// 3. Repair: sides on a positive cycle of the difference constraints are
//    flipped until both axes are feasible (side_repair.h).
// 4. Legalize: the feasible point nearest the start, one convex QP per axis
//    (difference_system.h).
// 5. Accessways on the shared walls of the rooms they join
//    (accessway_placement.h); windows no longer than their walls and long
//    enough for any minimum natural light.
// 6. Check: the caller's test of the building with the model's own formulas.
//
// The designer's arrangement is tried first, so a near-feasible sketch keeps
// its shape. Only when that fails does a global placement (stress_layout.h)
// give new centres, retried a few times with small deterministic noise. The
// same design always gives the same start.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/building.h"

namespace planwright {

// The measurements these defaults were chosen by are in bench/README.md.
struct RestorationOptions {
  // Global placements tried after the designer's own arrangement (within
  // the work bound below). Knots of joined rooms between rooms tied to
  // walls are undone by a fresh placement far more often than by further
  // flips, so designs with windows need many placements, not a few.
  int restarts = 40;
  // Global placements are numbered from this one (their noise, and the turn
  // of their pinwheels): a caller that found no start may ask again for
  // placements not yet tried.
  int firstRestart = 0;
  // Side flips each arrangement may take (at least 50): the designer's own,
  // per room, and each global placement, per pair that must stay apart. A
  // sketch that can be legalized needs few flips, and a large pile never
  // legalizes as it lies: a share per pair for the designer's arrangement
  // would spend most of the restoration's time on an arrangement that
  // cannot hold.
  int sketchRepairRoundsPerRoom = 2;
  int repairRoundsPerPair = 4;
  // ...but never more than this many per room for a global placement: one
  // that legalizes does so within a few flips per room (three at 150 rooms),
  // and one that has not by then is caught in a knot that more flips rarely
  // undo. Flips per pair alone gave a 250-room placement over 100,000 flips,
  // the whole time bound, where a fresh placement legalized in 3,000.
  int placementRepairRoundsPerRoom = 10;
  // A global placement stretches the rooms of each chain of joins between
  // rooms on opposite walls along the chain, to this share of the
  // boundary's depth as it stands, so the chain spans the plan instead of
  // leaving holes between joined rooms for others to fill (0: no stretch).
  // Of 26 tuning designs with windows on two opposite walls only, 0.6
  // restored 12, no stretch 8 (bench/README.md).
  double wallChainShare = 0.6;
  // The whole restoration's work, in rows of the difference systems looked
  // at: a bound that, unlike a clock, gives every machine the same result.
  long long rowVisitBudget = 400'000'000;
  // ...raised for large designs to this many rows per squared pair that must
  // stay apart: a pile needs flips in proportion to its pairs, and each flip
  // looks at rows in proportion to them again, so a fixed cap that is ample
  // for a mid-sized design stops a large one in its first global placement.
  long long rowVisitsPerSquaredPair = 50;
  // ...and in seconds: at the largest designs one flip round takes long
  // enough that the row bound alone leaves the restoration running for
  // minutes. Reaching it ends the restoration as Failed (only then can two
  // machines differ).
  double secondsBudget = 20.0;
  // Move the result so the boundary's centre stays where it is (the
  // tunneling problem holds it there).
  bool keepBoundaryCentre = false;
  // Asked before every stage of an arrangement and every round of its side
  // repair, when set: true ends the restoration (Interrupted) with the
  // building as it was.
  std::function<bool()> shouldStop;
};

enum class RestorationStatus {
  Restored,       // the building holds a strictly feasible point
  NoArrangement,  // the design's own constraints conflict (no plan exists); nothing was changed
  Failed,         // no arrangement passed the check; nothing was changed
  Interrupted,    // shouldStop asked it to end; nothing was changed
};

struct RestorationResult {
  RestorationStatus status = RestorationStatus::Failed;
  std::string message;
  int arrangements = 0;  // arrangements legalized (1 when the designer's held)
  int repairRounds = 0;  // side flips, over all arrangements
  long long rowVisits = 0;
  bool restored() const { return status == RestorationStatus::Restored; }
};

// Whether the building as it stands meets every constraint strictly.
using StrictFeasibility = std::function<bool(const Building&)>;

// Moves and resizes the units of b to a point that `holds` accepts; on
// failure b is left exactly as it was.
RestorationResult restoreFeasibility(Building& b, const StrictFeasibility& holds,
                                     const RestorationOptions& options = {});

// Why no plan of b can exist, as "no plan exists: ..." with the proof's
// figures: the rooms' areas with their clearances exceed what the boundary
// can hold at its largest (area_bound.h), the rooms with windows on one wall
// cannot all fit along it (wall_strips.h), or a room spanning the plan cuts
// off rooms that must reach both other walls (spanning_rooms.h). Nothing when
// neither proof applies, which proves nothing.
std::optional<std::string> noPlanReason(const Building& b);

// The test used by the solver runs when they have no problem of their own:
// every inequality of b below 0 and every variable within its bounds.
bool meetsEveryInequality(const Building& b);

}  // namespace planwright
