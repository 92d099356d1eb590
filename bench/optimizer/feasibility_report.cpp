/*
 * Turns the records of a benchmark sweep into three Markdown tables: a summary by room count, the
 * end of each run, and the targets with a verdict. The summaries pick designs by room count into
 * lists of pointers and reduce each list to counts and medians. Two special values pass through
 * those figures, infinity for an unfinished run and NaN for no data, and the text helpers turn
 * them into words only at the end. Nothing is kept between calls: the functions read the records
 * and write to the given stream.
 */
#include "feasibility_report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace planwright::bench {

namespace {

// Ours counts as no worse than a peer within this relative margin, far
// below the solvers' own stopping accuracy.
constexpr double kObjectiveMargin = 1e-6;
// Stands for a time or an objective that does not exist. It sorts after every finite value and
// loses every "less than" test, so it needs no special case until it is printed.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Share of the built designs on which ours must end feasible before timeTarget accepts its median
// time. The target's text there spells out 98 % by itself, so the two change together.
constexpr double kFeasibleForTime = 0.98;

// The pattern must hold exactly one conversion, for a double. Text beyond 63 characters is cut
// off, not written past the buffer.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string fraction(int k, int n) {
  return std::to_string(k) + "/" + std::to_string(n);
}

// Takes its list by value because it sorts it. An even count averages the middle pair: 1, 2, 4, 10
// gives 3, and an infinity in that pair makes the median infinite. An empty list gives NaN, which
// prints as "-" and fails every target comparison. The values themselves must not be NaN, or the
// sort has no valid order.
double median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

// A time limit shows up in two ways: the job was stopped from outside, or the run finished and
// marked itself over budget. The run's value is read only after finished() holds.
bool timedOut(const DesignRecord& d, int solver) {
  return d.runs[solver].end == JobEnd::TimedOut ||
         (d.finished(solver) && d.runs[solver].value.overBudget);
}

// A run that did not finish counts as taking forever.
double secondsOf(const DesignRecord& d, int solver) {
  // Infinity keeps an unfinished run in the median: 2 s, 3 s and one unfinished give 3 s, where
  // leaving it out would give 2.5 s and reward the failure.
  return d.finished(solver) ? d.runs[solver].value.seconds : kInfinity;
}

std::string secondsText(double s) {
  if (std::isnan(s)) return "-";
  return std::isinf(s) ? "timed out" : format("%.3g", s);
}

// A ratio is infinite when only the upper median is. When both are, the division gives NaN and the
// cell shows "-", since neither solver can be called faster.
std::string ratioText(double r) {
  if (std::isnan(r)) return "-";
  return std::isinf(r) ? "inf" : format("%.3g", r);
}

// The best objective of the peers that ended feasible from the design as
// given, or infinity.
double bestPeerObjective(const DesignRecord& d) {
  double best = kInfinity;
  // Takes every solver index from kSlsqp to kIpopt, so a solver numbered between them would become
  // a peer as well. The table heading names just SLSQP and IPOPT.
  for (int s = kSlsqp; s <= kIpopt; ++s) {
    if (d.feasible(s)) best = std::min(best, d.runs[s].value.objective);
  }
  return best;
}

struct ObjectiveCount {
  int compared = 0;  // designs where a peer ended feasible
  int noWorse = 0;   // of them, ours feasible and no worse than the best peer
};

// A design without a feasible peer is left out of both counts. One where a peer is feasible and
// ours is not still raises compared, so it counts against ours.
ObjectiveCount objectiveCount(const std::vector<const DesignRecord*>& designs) {
  ObjectiveCount c;
  for (const DesignRecord* d : designs) {
    const double best = bestPeerObjective(*d);
    if (std::isinf(best)) continue;
    ++c.compared;
    if (!d->feasible(kOurs)) continue;
    // The margin is relative for objectives above 1 in size and absolute below: a best of 250
    // allows 0.00025, a best of 0.2 allows 0.000001. Without the lower bound of 1 it would vanish
    // near zero.
    const double margin = kObjectiveMargin * std::max(1.0, std::fabs(best));
    if (d->runs[kOurs].value.objective <= best + margin) ++c.noWorse;
  }
  return c;
}

// Both ends of the range are included. The pointers lead into the caller's vector, so they hold
// only while it lives and is not resized.
std::vector<const DesignRecord*> withRooms(const std::vector<DesignRecord>& designs, int lo,
                                           int hi) {
  std::vector<const DesignRecord*> out;
  for (const DesignRecord& d : designs) {
    if (d.rooms >= lo && d.rooms <= hi) out.push_back(&d);
  }
  return out;
}

int feasibleCount(const std::vector<const DesignRecord*>& designs, int solver) {
  int k = 0;
  for (const DesignRecord* d : designs) k += d->feasible(solver) ? 1 : 0;
  return k;
}

// Designs that were not built are skipped, as no solver had a chance at them. Built ones whose run
// did not finish stay in as infinity.
double medianSeconds(const std::vector<const DesignRecord*>& designs, int solver) {
  std::vector<double> s;
  for (const DesignRecord* d : designs) {
    if (d->built) s.push_back(secondsOf(*d, solver));
  }
  return median(s);
}

// Median over designs where both ended feasible of ours / peer.
double medianObjectiveRatio(const std::vector<const DesignRecord*>& designs, int peer) {
  // The ratio is taken design by design and the median afterwards, so large and small programs
  // weigh the same. Below 1 means ours reached the lower objective. A peer objective of zero is
  // skipped because it cannot be divided by.
  std::vector<double> r;
  for (const DesignRecord* d : designs) {
    if (d->feasible(kOurs) && d->feasible(peer) && d->runs[peer].value.objective != 0.0) {
      r.push_back(d->runs[kOurs].value.objective / d->runs[peer].value.objective);
    }
  }
  return median(r);
}

// Gives "-" when no run of ours finished, and "pending" when some finished but none has a timed
// restoration and a positive time. Otherwise it is the median of the shares of the single runs:
// 1.2 s of 4.0 s counts as 30 %.
std::string restorationText(const std::vector<const DesignRecord*>& designs) {
  std::vector<double> share;
  bool anyRun = false;
  for (const DesignRecord* d : designs) {
    if (!d->finished(kOurs)) continue;
    anyRun = true;
    const RunRecord& r = d->runs[kOurs].value;
    if (r.restorationTimed && r.seconds > 0) share.push_back(r.restorationSeconds / r.seconds);
  }
  if (!anyRun) return "-";
  if (share.empty()) return "pending";
  return format("%.0f %%", 100.0 * median(share));
}

// The two maxima are taken separately, so the largest unit count and the largest constraint count
// may come from different designs. Only the first fault text found is shown, however many designs
// were not built.
std::string sizeText(const std::vector<const DesignRecord*>& designs) {
  int built = 0, units = 0, constraints = 0;
  std::string fault;
  for (const DesignRecord* d : designs) {
    if (d->built) {
      ++built;
      units = std::max(units, d->units);
      constraints = std::max(constraints, d->constraints);
    } else if (fault.empty()) {
      fault = d->fault;
    }
  }
  std::string text = fraction(built, static_cast<int>(designs.size()));
  if (built > 0) text += ", " + std::to_string(units) + " u, " + std::to_string(constraints) + " c";
  if (!fault.empty()) text += "; not built: " + fault;
  return text;
}

// Feasible counts are given out of the built designs, while the size cell gives the built ones out
// of all. With 10 designs, 8 built and 7 solved, the row shows "8/10" and "7/8".
void printRow(std::FILE* out, const std::string& label,
              const std::vector<const DesignRecord*>& designs) {
  int built = 0;
  for (const DesignRecord* d : designs) built += d->built ? 1 : 0;
  std::string feasible, timeouts, seconds;
  double oursSeconds = medianSeconds(designs, kOurs);
  std::string timeRatios;
  for (int s = 0; s < kSolverCount; ++s) {
    int t = 0;
    for (const DesignRecord* d : designs) t += timedOut(*d, s) ? 1 : 0;
    const std::string sep = s == 0 ? "" : " / ";
    feasible += sep + fraction(feasibleCount(designs, s), built);
    timeouts += sep + std::to_string(t);
    seconds += sep + secondsText(medianSeconds(designs, s));
    // Ours has no column here, so the separator depends on kSlsqp being the first peer the loop
    // meets. The ratio is peer over ours, the reverse of the objective ratios: above 1 means ours
    // is faster.
    if (s != kOurs) {
      timeRatios += (s == kSlsqp ? "" : " / ") +
                    ratioText(built > 0 ? medianSeconds(designs, s) / oursSeconds : std::nan(""));
    }
  }
  const ObjectiveCount c = objectiveCount(designs);
  const std::string objectiveRatios = ratioText(medianObjectiveRatio(designs, kSlsqp)) + " / " +
                                      ratioText(medianObjectiveRatio(designs, kIpopt)) + " / " +
                                      ratioText(medianObjectiveRatio(designs, kIpoptRestored));
  // The nine cells must keep the order and number of the headings in printSizeTable.
  std::fprintf(out, "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", label.c_str(),
               sizeText(designs).c_str(), feasible.c_str(), timeouts.c_str(),
               fraction(c.noWorse, c.compared).c_str(), objectiveRatios.c_str(), seconds.c_str(),
               timeRatios.c_str(), restorationText(designs).c_str());
}

// Whether it was measured is asked first, so the value of met does not matter for a target without
// data.
std::string verdict(bool measured, bool met) {
  if (!measured) return "not measured";
  return met ? "yes" : "**no**";
}

void printTarget(std::FILE* out, const std::string& target, const std::string& measured,
                 bool wasMeasured, bool met) {
  std::fprintf(out, "| %s | %s | %s |\n", target.c_str(), measured.c_str(),
               verdict(wasMeasured, met).c_str());
}

int builtCount(const std::vector<const DesignRecord*>& designs) {
  int k = 0;
  for (const DesignRecord* d : designs) k += d->built ? 1 : 0;
  return k;
}

// Feasible share of ours over a range of sizes; designs that could not be
// built count as not feasible.
void feasibleTarget(std::FILE* out, const std::vector<DesignRecord>& designs, int lo, int hi,
                    double share) {
  const auto range = withRooms(designs, lo, hi);
  const int n = static_cast<int>(range.size());
  const int k = feasibleCount(range, kOurs);
  const std::string rooms =
      lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
  const std::string target =
      "ours feasible after one optimize, " + rooms + " rooms: >= " + format("%.0f %%", 100 * share);
  // The percentage is left out for an empty range, where it would divide by zero.
  std::string measured = fraction(k, n) + (n > 0 ? format(" (%.0f %%)", 100.0 * k / n) : "");
  if (builtCount(range) < n)
    measured += ", " + std::to_string(n - builtCount(range)) + " not built";
  // The small slack keeps rounding in share * n from failing an exact hit: with 50 designs and a
  // share of 0.98, 49 feasible ones must pass.
  printTarget(out, target, measured, n > 0, n > 0 && k >= share * n - 1e-9);
}

// Looks at one room count only. A peer with an infinite median is beaten by any finite time below
// the limit, while a missing median of ours, being NaN, fails.
void timeTarget(std::FILE* out, const std::vector<DesignRecord>& designs, int rooms, double limit) {
  const auto range = withRooms(designs, rooms, rooms);
  const double ours = medianSeconds(range, kOurs);
  const double slsqp = medianSeconds(range, kSlsqp);
  const double ipopt = medianSeconds(range, kIpopt);
  const int n = builtCount(range);
  const int feasible = feasibleCount(range, kOurs);
  const std::string measuredText = "ours " + secondsText(ours) + " s (feasible on " +
                                   fraction(feasible, n) + "), SLSQP " + secondsText(slsqp) +
                                   " s, IPOPT " + secondsText(ipopt) + " s";
  // Quick failures are no speed: the time counts only where ours ends feasible.
  const bool fast = ours < limit && ours < slsqp && ours < ipopt;
  // The feasible share is taken of the built designs. With 20 of them the bound is 19.6, so all 20
  // must end feasible.
  printTarget(out,
              "median time at " + std::to_string(rooms) + " rooms < " + format("%g", limit) +
                  " s and below both peers, ours feasible on >= 98 %",
              measuredText, n > 0, n > 0 && fast && feasible >= kFeasibleForTime * n);
}

}  // namespace

// The headings fix the solver order as ours, SLSQP, IPOPT, IPOPT restored, and printRow fills its
// cells by solver index, so the two orders must agree. A requested size without designs still gets
// a row, with "0/0" and "-".
void printSizeTable(std::FILE* out, const std::vector<DesignRecord>& designs,
                    const SweepOptions& options) {
  std::fprintf(out,
               "| rooms | designs built, largest units / constraints | feasible ours / SLSQP / "
               "IPOPT / IPOPT from our restored start | timed out ours / SLSQP / IPOPT / IPOPT "
               "restored | ours no worse than best feasible peer (SLSQP, IPOPT) | objective "
               "ours÷SLSQP / ours÷IPOPT / ours÷IPOPT restored (median) | median s ours / SLSQP / "
               "IPOPT / IPOPT restored | time SLSQP÷ours / IPOPT÷ours / IPOPT restored÷ours | "
               "restoration share of ours |\n");
  std::fprintf(out, "|---:|---|---|---|---|---|---|---|---|\n");
  for (int rooms : options.sizes) {
    printRow(out, std::to_string(rooms), withRooms(designs, rooms, rooms));
  }
  // This range takes in every record, also those whose room count is not among the requested
  // sizes.
  printRow(out, "all", withRooms(designs, 0, std::numeric_limits<int>::max()));
}

void printRunTable(std::FILE* out, const std::vector<DesignRecord>& designs) {
  std::fprintf(out,
               "| rooms | seed | solver | end | feasible | largest violation | objective | s | "
               "solver's end |\n|---:|---:|---|---|---|---:|---:|---:|---|\n");
  for (const DesignRecord& d : designs) {
    // A design that was not built has no runs to show, so it gets a single row with its fault in
    // place of one row per solver.
    if (!d.built) {
      std::fprintf(out, "| %d | %u | - | not built: %s | | | | | |\n", d.rooms, d.seed,
                   d.fault.c_str());
      continue;
    }
    for (int s = 0; s < kSolverCount; ++s) {
      const JobResult<RunRecord>& r = d.runs[s];
      // For a run that did not finish only the job's own wall time is printed; its result fields
      // are not read.
      if (r.end != JobEnd::Finished) {
        std::fprintf(out, "| %d | %u | %s | %s | no | | | %.1f | |\n", d.rooms, d.seed,
                     solverName(s), jobEndName(r.end), r.wallSeconds);
        continue;
      }
      // A finished job can still show "time limit", when the solver stopped itself over budget.
      // The status goes to %s as it is, so it must stay a C string.
      std::fprintf(out, "| %d | %u | %s | %s | %s | %.3g | %.6g | %.3f | %s |\n", d.rooms, d.seed,
                   solverName(s), r.value.overBudget ? "time limit" : "finished",
                   r.value.feasible ? "yes" : "no", r.value.violation, r.value.objective,
                   r.value.seconds, r.value.status);
    }
  }
}

void printTargetTable(std::FILE* out, const std::vector<DesignRecord>& designs,
                      const Figures& figures) {
  std::fprintf(out, "| target | measured | met |\n|---|---|---|\n");
  feasibleTarget(out, designs, 3, 50, 0.98);
  // These sizes count in the wider range above too, but a share of 1.0 lets no single design fail
  // here.
  feasibleTarget(out, designs, 3, 23, 1.0);
  feasibleTarget(out, designs, 100, 100, 0.95);
  const auto all = withRooms(designs, 0, std::numeric_limits<int>::max());
  const ObjectiveCount c = objectiveCount(all);
  printTarget(out, "objective no worse than the best feasible peer on >= 80 % of those designs",
              fraction(c.noWorse, c.compared), c.compared > 0, c.noWorse >= 0.8 * c.compared);
  timeTarget(out, designs, 23, 1.0);
  timeTarget(out, designs, 50, 5.0);
  // One built design is enough for this target to count as measured, yet meeting it takes every
  // 100-room design, those not built included.
  const auto hundred = withRooms(designs, 100, 100);
  const double hundredSeconds = medianSeconds(hundred, kOurs);
  printTarget(
      out, "the 100-room programs (199 units): feasible, median < 30 s",
      fraction(feasibleCount(hundred, kOurs), static_cast<int>(hundred.size())) +
          " feasible, median " + secondsText(hundredSeconds) + " s",
      builtCount(hundred) > 0,
      feasibleCount(hundred, kOurs) == static_cast<int>(hundred.size()) && hundredSeconds < 30.0);

  const ExploreFigure& e = figures.explore;
  printTarget(out,
              "explore examples/example --passes " + std::to_string(e.passes) +
                  ": >= 10 distinct feasible optima",
              e.loaded ? std::to_string(e.distinct) + " distinct of " + std::to_string(e.feasible) +
                             " feasible of " + std::to_string(e.saved) + " saved, " +
                             format("%.1f s", e.seconds)
                       : "not run",
              figures.exploreRun && e.loaded, e.distinct >= 10);

  const LayoutFigure& l = figures.layouts;
  // Timed-out layouts join the denominator: 44 feasible of 45 attempted with 5 more timed out is
  // 44 of 50, which misses the 90 % that 44 of 45 would reach.
  const int tried = l.attempted + l.timedOut;
  printTarget(
      out, "layouts of feasible topologies: >= 90 % feasible, each < 2 s",
      fraction(l.feasible, tried) + " of " + std::to_string(l.topologies) + " topologies feasible" +
          (l.timedOut > 0 ? ", " + std::to_string(l.timedOut) + " timed out" : "") + ", median " +
          format("%.2f s", l.medianSeconds) + ", longest " + format("%.2f s", l.maxSeconds),
      figures.topologyRun && tried > 0, l.feasible >= 0.9 * tried && l.maxSeconds < 2.0);

  const SearchFigure& s = figures.search;
  std::string measured =
      s.finished ? format("%.0f s", s.seconds)
                 : "timed out after " + format("%.0f s", s.seconds) + "; last progress: " +
                       (s.lastProgress.empty() ? std::string("none") : s.lastProgress);
  if (s.finished) {
    measured += ", " + std::to_string(s.layoutsAttempted) + " layouts attempted, " +
                std::to_string(s.layoutsFeasible) + " feasible";
  }
  // A search that never reached a feasible topology laid nothing out: its
  // time says nothing about the layouts.
  const bool laidOut = s.layoutsAttempted > 0;
  if (s.finished && !laidOut) measured += " (no feasible topology reached)";
  // A search that timed out counts as measured and not met. One that finished without any layout
  // counts as not measured. Only one that finished with layouts is held to the 600 s.
  printTarget(out, "full default topology search, layouts included: < 10 min", measured,
              figures.topologyRun && (laidOut || !s.finished),
              s.finished && laidOut && s.seconds < 600.0);
}

}  // namespace planwright::bench
