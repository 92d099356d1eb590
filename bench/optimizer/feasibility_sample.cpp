/*
 * Solves a series of random programs in three ways and records for each whether it ended feasible
 * and how long it took. Each way builds its own layout from the same recipe, so none starts from a
 * design another has already moved. Progress goes to stderr, apart from the results.
 */
#include "feasibility_sample.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "layout_designs.h"
#include "optimizer/design_vector.h"
#include "optimizer/optimizer_state.h"
#include "optimizer/strategies.h"
#include "problem_check.h"
#include "slsqp_run.h"

namespace planwright::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Judges the design left in the building, not what the solver reports about itself.
bool endsFeasible(Building& b) {
  const LayoutProblem p = layoutProblemOf(b);
  std::vector<double> x(p.variables);
  getDesignVariables(b, x.data(), p.variables);
  return largestViolation(b, p, x.data()) <= kFeasibilityTolerance;
}

// The optimize command on a fresh state, as the batch tool runs it: the
// boundary already fitted by the design's preparation, then the rounds.
bool optimizeEndsFeasible(const LayoutRecipe& recipe, bool autoPerturb, double& seconds) {
  const std::unique_ptr<Building> b = makeGeneratedLayout(recipe);
  OptimizerState s;
  s.autoPerturb = autoPerturb;
  // The clock starts once the layout is built, so generating it is not part of the time.
  const auto start = Clock::now();
  optimizeRounds(s, *b, kOptimizeIterations, kOptimizeRounds);
  seconds = secondsSince(start);
  return endsFeasible(*b);
}

bool slsqpEndsFeasible(const LayoutRecipe& recipe, double& seconds) {
  const std::unique_ptr<Building> b = makeGeneratedLayout(recipe);
  const SolverOutcome out = runSlsqp(*b);
  seconds = out.seconds;
  return out.feasible();
}

// The pointer to member lets one loop count any of the three flags.
int count(const std::vector<ProgramOutcome>& programs, bool ProgramOutcome::*field) {
  int k = 0;
  for (const ProgramOutcome& p : programs) k += p.*field ? 1 : 0;
  return k;
}

}  // namespace

int FeasibilitySample::slsqpFeasible() const {
  return count(programs, &ProgramOutcome::slsqpFeasible);
}
int FeasibilitySample::optimizeFeasible() const {
  return count(programs, &ProgramOutcome::optimizeFeasible);
}
int FeasibilitySample::autoPerturbFeasible() const {
  return count(programs, &ProgramOutcome::autoPerturbFeasible);
}

FeasibilitySample runFeasibilitySample(int programs, unsigned firstSeed) {
  FeasibilitySample sample;
  const auto start = Clock::now();
  for (int k = 0; k < programs; ++k) {
    ProgramOutcome o;
    // Seeds are consecutive: from 100, the third program has seed 102, and a sample of one program
    // starting at 102 repeats it.
    o.seed = firstSeed + static_cast<unsigned>(k);
    const LayoutRecipe recipe = randomProgramRecipe(o.seed);
    o.rooms = recipe.rooms;
    std::fprintf(stderr, "  program %d/%d: %d rooms\n", k + 1, programs, o.rooms);
    o.slsqpFeasible = slsqpEndsFeasible(recipe, o.slsqpSeconds);
    o.optimizeFeasible = optimizeEndsFeasible(recipe, false, o.optimizeSeconds);
    o.autoPerturbFeasible = optimizeEndsFeasible(recipe, true, o.autoPerturbSeconds);
    sample.programs.push_back(o);
  }
  // Includes generating the layouts and checking the ends, so it exceeds the sum of the solve
  // times.
  sample.seconds = secondsSince(start);
  return sample;
}

}  // namespace planwright::bench
