// Main iterations; see main_phase.h.
#include "fsqp/main_phase.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>

#include "fsqp/sqp_step.h"
#include "fsqp/stopping.h"

namespace planwright::fsqp {

namespace {
// Objective values the nonmonotone search compares against.
constexpr int kNonmonotoneMemory = 4;
// Penalty raises (each followed by a new d0 program) allowed per iteration.
constexpr int kPenaltyRoundsPerIteration = 40;

}  // namespace

MainPhaseResult runMainPhase(OptimalityModel& model, const LinearSet& linear,
                             const Eigen::VectorXd& start, const MainPhaseSettings& settings) {
  MainPhaseResult result;
  PointData& point = result.point;
  model.startAt(start, point);
  model.differentiate(point);
  const int n = static_cast<int>(start.size());
  const int equalities = model.equalityCount();
  Eigen::MatrixXd* carried = settings.hessian;
  WarmStart* warm = settings.warmStart;
  const bool carries = carried != nullptr && carried->rows() == n && carried->cols() == n;
  FactoredHessian H(
      carries ? std::move(*carried) : Eigen::MatrixXd::Identity(n, n),
      carries && warm != nullptr ? std::move(warm->inverseFactor) : Eigen::MatrixXd());
  Direction previous;          // the d0 program of the iteration before
  Direction previousInterior;  // and its d1 program
  if (warm != nullptr) {
    previous.ok = !warm->sqpGuess.empty();
    previous.activeSet = std::move(warm->sqpGuess);
    previousInterior.ok = !warm->interiorGuess.empty();
    previousInterior.activeSet = std::move(warm->interiorGuess);
  }
  // What is carried is handed back on every way out.
  const auto ended = [&](MainPhaseResult out, Status status, const char* message) {
    if (warm != nullptr) {
      warm->inverseFactor = H.releaseFactor();
      const Direction& sqp = out.lastD0.ok ? out.lastD0 : previous;
      warm->sqpGuess = sqp.ok ? sqp.activeSet.guess() : QpActiveSet{};
      warm->interiorGuess =
          previousInterior.ok ? previousInterior.activeSet.guess() : QpActiveSet{};
    }
    if (carried != nullptr) *carried = H.release();
    out.status = status;
    out.message = message;
    return out;
  };
  std::deque<double> recent{point.maxObjective()};
  while (true) {
    // Every iterate so far was accepted and is feasible: a safe point to end.
    if (settings.shouldStop && settings.shouldStop())
      return ended(result, Status::Interrupted, "stopped on request");
    Direction d0 = sqpDirection(point, H, linear, &previous);
    for (int round = 0; d0.ok && equalities > 0 && round < kPenaltyRoundsPerIteration; ++round) {
      Eigen::VectorXd penalties = model.penalties();
      if (!updatePenalties(penalties, d0.multipliers.constraints.tail(equalities))) break;
      if (penaltyExceedsBound(penalties, settings.bigbnd))
        return ended(result, Status::PenaltyTooLarge, "a penalty parameter exceeded bigbnd");
      model.setPenalties(penalties);
      model.refreshObjectives(point);
      recent.assign(1, point.maxObjective());  // the merit function changed
      d0 = sqpDirection(point, H, linear, &d0);
    }
    // Without its factors (two n × n matrices): what is read of it later is
    // its direction, its multipliers and its active set's ids.
    result.lastD0.ok = d0.ok;
    result.lastD0.message = d0.message;
    result.lastD0.d = d0.d;
    result.lastD0.multipliers = d0.multipliers;
    result.lastD0.activeSet = d0.activeSet.guess();
    result.d0AtFinal = true;
    if (!d0.ok) return ended(result, Status::DescentDirectionFailed, "failure in constructing d0");
    const double d0Norm = d0.d.norm();
    if (directionConverged(d0Norm, settings.eps) &&
        equalitiesWithinTolerance(model.equalityResidual(point), settings.epseqn))
      return ended(result, Status::Converged, "normal termination");
    if (iterationLimitReached(result.iterations, settings.iterationLimit))
      return ended(result, Status::IterationLimit, "iteration limit reached");

    const double reference = settings.nonmonotone ? *std::max_element(recent.begin(), recent.end())
                                                  : point.maxObjective();
    PointData next;
    StepResult step = searchStep(model, linear, point, d0, H, reference,
                                 -std::numeric_limits<double>::infinity(), next, &previousInterior);
    if (step.status == StepStatus::InteriorDirectionFailed)
      return ended(result, Status::InteriorDirectionFailed, "failure in constructing d1");
    if (step.status == StepStatus::LineSearchFailed)
      return ended(result, Status::LineSearchFailed, "step size below machine precision");
    ++result.iterations;
    result.d0AtFinal = false;
    if (iteratesEqual(point.x, next.x)) {
      point = std::move(next);
      return ended(result, Status::IteratesEqual, "two consecutive iterates are equal");
    }
    completeStep(model, point, d0.multipliers, next, H);
    // The next programs take only the ids as a guess: the factors (two n × n
    // matrices each) are let go.
    previous = std::move(d0);
    previous.activeSet = previous.activeSet.guess();
    previousInterior = std::move(step.interior);
    previousInterior.activeSet = previousInterior.activeSet.guess();
    point = std::move(next);
    recent.push_back(point.maxObjective());
    if (static_cast<int>(recent.size()) > kNonmonotoneMemory) recent.pop_front();
    if (settings.iprint >= 2)
      std::printf("\n iteration %d: objective %.10g, |d0| %.3g, step %.3g", result.iterations,
                  point.rawObjective, d0Norm, step.step);
  }
}

}  // namespace planwright::fsqp
