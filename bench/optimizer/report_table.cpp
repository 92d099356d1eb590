/*
 * Turns the benchmark's figures into markdown tables and judges them against fixed targets. The
 * print functions write straight to the given stream, with small helpers for the cells that need
 * wording. judgeTargets calls one function per target, each returning its text, the measured
 * figures and the verdict, and printTargets then writes these out. A target can also end as not
 * measured, when the run did not cover the designs or the sample size it is defined on.
 */
#include "report_table.h"

#include <algorithm>
#include <cmath>

namespace planwright::bench {

namespace {

// Our objective counts as no worse than SLSQP's within this relative margin,
// far below the solver's own stopping accuracy.
constexpr double kObjectiveMargin = 1e-6;
// The target texts further down spell out these required figures and room counts by hand, so a
// change here has to be made there too.
constexpr int kRequiredAutoPerturbFeasible = 18;
constexpr int kRequiredNoWorseDesigns = 4;
constexpr int kFasterOnRooms[] = {23, 50};
constexpr int kJacobianTargetRooms = 50;
constexpr double kRequiredJacobianRatio = 20.0;

// The pattern must take exactly one double; a result longer than 63 characters is cut off.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Only ours shows the extra iterations: 40 with 12 extra reads "40 (+12 feas.)".
std::string iterationText(const SolverOutcome& o, bool ours) {
  std::string text = std::to_string(o.iterations);
  if (ours) text += " (+" + std::to_string(o.extraIterations) + " feas.)";
  return text;
}

std::string historyText(const IterateHistory& h) {
  if (h.firstFeasible < 0) return "never feasible (" + std::to_string(h.recorded) + " iterates)";
  // The first feasible iterate is not counted itself: 10 recorded with the first feasible at index
  // 3 leaves 6 later ones.
  const int later = h.recorded - h.firstFeasible - 1;
  const std::string where =
      "first feasible #" + std::to_string(h.firstFeasible) + " of " + std::to_string(h.recorded);
  if (h.stayedFeasible()) return "yes; " + where;
  return "**no**: " + std::to_string(h.infeasibleLater) + " of " + std::to_string(later) +
         " later infeasible, worst " + format("%.3g", h.worstLater) + "; " + where;
}

// The start figures belong to the design, so they repeat on both solvers' rows. The order of the
// arguments has to follow the header in printDesignTable.
void printRow(std::FILE* out, const DesignComparison& d, const char* solver, const SolverOutcome& o,
              bool ours) {
  std::fprintf(
      out, "| %s | %d / %d | %.6g / %.3g | %s | %.3f | %s | %ld | %.6g | %.3g%s | %s | %s |\n",
      d.name.c_str(), d.variables, d.constraints, d.startObjective, d.startViolation, solver,
      o.seconds, iterationText(o, ours).c_str(), o.evaluations, o.objective, o.violation,
      o.feasible() ? "" : " (infeasible)", historyText(o.history).c_str(), o.status.c_str());
}

// Feasibility is settled before the objectives are compared: an infeasible result of ours loses
// even if SLSQP's is infeasible too, and a feasible one wins over an infeasible SLSQP whatever the
// objectives.
bool noWorse(const DesignComparison& d) {
  if (!d.ours.feasible()) return false;
  if (!d.slsqp.feasible()) return true;
  // The floor of 1.0 keeps the margin from vanishing near a zero objective: SLSQP at 5000 allows
  // ours 0.005 more, at 0.2 it allows 1e-6.
  const double margin = kObjectiveMargin * std::max(1.0, std::fabs(d.slsqp.objective));
  return d.ours.objective <= d.slsqp.objective + margin;
}

// Gives the first design of that size, or null when the run had none. The pointer reaches into the
// caller's vector and is good only as long as that is.
const DesignComparison* designWithRooms(const std::vector<DesignComparison>& designs, int rooms) {
  for (const DesignComparison& d : designs) {
    if (d.rooms == rooms) return &d;
  }
  return nullptr;
}

TargetVerdict autoPerturbTarget(const FeasibilitySample& sample, int fullSampleSize) {
  TargetVerdict v;
  v.target = "optimize --auto-perturb: >= 18 of 20 random programs feasible";
  const int n = static_cast<int>(sample.programs.size());
  v.measured = std::to_string(sample.autoPerturbFeasible()) + " of " + std::to_string(n);
  // The required count is absolute, so it means something only on the full sample. A smaller one
  // still shows its figures, but 5 of 5 feasible is neither met nor missed when 20 are expected.
  v.measuredAtAll = n == fullSampleSize;
  v.met = v.measuredAtAll && sample.autoPerturbFeasible() >= kRequiredAutoPerturbFeasible;
  return v;
}

TargetVerdict optimumWhereSlsqpTarget(const std::vector<DesignComparison>& designs) {
  TargetVerdict v;
  v.target = "ours reaches a feasible local optimum wherever SLSQP does";
  int slsqpOptima = 0;
  std::string missed;
  for (const DesignComparison& d : designs) {
    // Designs on which SLSQP itself found no feasible local optimum ask nothing of ours and cannot
    // become a miss.
    if (!d.slsqp.feasibleLocalOptimum()) continue;
    ++slsqpOptima;
    if (!d.ours.feasibleLocalOptimum()) missed += (missed.empty() ? "" : ", ") + d.name;
  }
  v.measured = "SLSQP feasible optimum on " + std::to_string(slsqpOptima) + " of " +
               std::to_string(designs.size()) + "; ours missed " +
               (missed.empty() ? std::string("none") : missed);
  v.met = missed.empty();
  return v;
}

TargetVerdict objectiveTarget(const std::vector<DesignComparison>& designs, int fullDesigns) {
  TargetVerdict v;
  v.target = "ours: objective no worse than SLSQP's on >= 4 of 5 designs";
  int count = 0;
  std::string worse;
  for (const DesignComparison& d : designs) {
    if (noWorse(d)) {
      ++count;
      continue;
    }
    worse += (worse.empty() ? "" : ", ") + d.name;
    if (!d.ours.feasible()) {
      worse += ": ours infeasible";
    } else {
      // Ours is feasible here, so noWorse can only have failed with SLSQP feasible as well, and
      // the gap lies between two feasible points. Objectives of 105 against 100 read "+5 (0.05
      // relative)".
      const double gap = d.ours.objective - d.slsqp.objective;
      worse +=
          format(": %+.3g", gap) + format(" (%.2g relative)", gap / std::fabs(d.slsqp.objective));
    }
  }
  v.measured = std::to_string(count) + " of " + std::to_string(designs.size()) +
               (worse.empty() ? "" : "; not on " + worse);
  // As with the sample, the count is judged only when the full set of designs was run.
  v.measuredAtAll = static_cast<int>(designs.size()) == fullDesigns;
  v.met = v.measuredAtAll && count >= kRequiredNoWorseDesigns;
  return v;
}

TargetVerdict timeTarget(const std::vector<DesignComparison>& designs) {
  TargetVerdict v;
  v.target = "ours faster than SLSQP on the 23- and 50-room layouts";
  // Starts as met, and each layout can only take that away, so both have to pass.
  v.met = true;
  for (int rooms : kFasterOnRooms) {
    const DesignComparison* d = designWithRooms(designs, rooms);
    if (!v.measured.empty()) v.measured += "; ";
    if (d == nullptr) {
      v.measured += std::to_string(rooms) + " rooms not run";
      // One absent layout leaves the whole target unmeasured, though the times of the other are
      // still printed.
      v.measuredAtAll = false;
      v.met = false;
      continue;
    }
    v.measured += std::to_string(rooms) + " rooms: " + format("%.2f s", d->ours.seconds) + " vs " +
                  format("%.2f s", d->slsqp.seconds);
    // Strictly less: equal times do not count as faster.
    v.met = v.met && d->ours.seconds < d->slsqp.seconds;
  }
  return v;
}

TargetVerdict jacobianTarget(const std::vector<NamedJacobianCost>& costs) {
  TargetVerdict v;
  v.target = "skipping Jacobian >= 20x cheaper than the full one at 50 rooms";
  // Stays unmeasured unless a cost taken at 50 rooms turns up in the loop; should there be
  // several, the last one stands.
  v.measuredAtAll = false;
  v.measured = "50 rooms not measured";
  for (const NamedJacobianCost& c : costs) {
    if (c.rooms != kJacobianTargetRooms) continue;
    v.measuredAtAll = true;
    v.measured = format("%.1fx fewer calls", c.cost.callRatio()) + ", " +
                 format("%.1fx less time", c.cost.timeRatio());
    // The ratio of calls alone decides; the ratio of times is shown only for information.
    v.met = c.cost.callRatio() >= kRequiredJacobianRatio;
  }
  return v;
}

}  // namespace

void printDesignTable(std::FILE* out, const std::vector<DesignComparison>& designs) {
  std::fprintf(out,
               "| design | n / m | start objective / violation | solver | time s | iterations | "
               "evaluations | objective | largest violation | iterates feasible after first "
               "feasible | end |\n");
  std::fprintf(out, "|---|---|---|---|---:|---:|---:|---:|---:|---|---|\n");
  for (const DesignComparison& d : designs) {
    // Two rows per design, ours first, so the solvers can be read against each other.
    printRow(out, d, "ours", d.ours, true);
    printRow(out, d, "SLSQP", d.slsqp, false);
  }
}

void printJacobianTable(std::FILE* out, const std::vector<NamedJacobianCost>& costs) {
  std::fprintf(out,
               "| design | n / m | full calls | skipping calls | call ratio | full s | "
               "skipping s | time ratio | largest entry difference |\n");
  std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const NamedJacobianCost& c : costs) {
    const JacobianCost& j = c.cost;
    std::fprintf(out, "| %s | %d / %d | %ld | %ld | %.1f | %.3f | %.4f | %.1f | %.3g |\n",
                 c.name.c_str(), j.variables, j.constraints, j.fullCalls, j.skippingCalls,
                 j.callRatio(), j.fullSeconds, j.skippingSeconds, j.timeRatio(),
                 j.largestDifference);
  }
}

void printFeasibilitySample(std::FILE* out, const FeasibilitySample& sample) {
  const int n = static_cast<int>(sample.programs.size());
  // These sums take in infeasible programs too. The time of the whole sample is a figure of its
  // own and is not computed from them.
  double slsqp = 0, optimize = 0, perturb = 0;
  for (const ProgramOutcome& p : sample.programs) {
    slsqp += p.slsqpSeconds;
    optimize += p.optimizeSeconds;
    perturb += p.autoPerturbSeconds;
  }
  std::fprintf(out, "| way of solving | feasible | time s |\n|---|---:|---:|\n");
  std::fprintf(out, "| SLSQP to its own end | %d of %d | %.2f |\n", sample.slsqpFeasible(), n,
               slsqp);
  std::fprintf(out, "| ours, optimize | %d of %d | %.2f |\n", sample.optimizeFeasible(), n,
               optimize);
  std::fprintf(out, "| ours, optimize --auto-perturb | %d of %d | %.2f |\n",
               sample.autoPerturbFeasible(), n, perturb);
  std::fprintf(out, "\nWhole sample: %.2f s.\n\n", sample.seconds);

  std::fprintf(out,
               "| seed | rooms | SLSQP | optimize | --auto-perturb | SLSQP s | optimize s | "
               "--auto-perturb s |\n|---:|---:|---|---|---|---:|---:|---:|\n");
  // The bold marks make failures stand out in the rendered table.
  auto word = [](bool feasible) { return feasible ? "feasible" : "**infeasible**"; };
  for (const ProgramOutcome& p : sample.programs) {
    std::fprintf(out, "| %u | %d | %s | %s | %s | %.2f | %.2f | %.2f |\n", p.seed, p.rooms,
                 word(p.slsqpFeasible), word(p.optimizeFeasible), word(p.autoPerturbFeasible),
                 p.slsqpSeconds, p.optimizeSeconds, p.autoPerturbSeconds);
  }
}

std::vector<TargetVerdict> judgeTargets(const std::vector<DesignComparison>& designs,
                                        const std::vector<NamedJacobianCost>& costs,
                                        const FeasibilitySample& sample, int fullSampleSize) {
  // Fixed here to agree with the "4 of 5 designs" in the objective target's text, while the size
  // of the full sample is left to the caller.
  constexpr int kFullDesigns = 5;
  return {autoPerturbTarget(sample, fullSampleSize), optimumWhereSlsqpTarget(designs),
          objectiveTarget(designs, kFullDesigns), timeTarget(designs), jacobianTarget(costs)};
}

void printTargets(std::FILE* out, const std::vector<TargetVerdict>& verdicts) {
  std::fprintf(out, "| target | measured | met |\n|---|---|---|\n");
  for (const TargetVerdict& v : verdicts) {
    // Tested before met, because a target that was not measured also has met false and would
    // otherwise read as a failure.
    const char* verdict = !v.measuredAtAll ? "not measured (sample too small)"
                          : v.met          ? "yes"
                                           : "**no**";
    std::fprintf(out, "| %s | %s | %s |\n", v.target.c_str(), v.measured.c_str(), verdict);
  }
}

}  // namespace planwright::bench
