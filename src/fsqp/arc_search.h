// The arc search of an iteration: along y(t) = x + t·d + t²·d̃ for
// t = 1, β, β², …, accept the first point that lies in the linear set, has every
// nonlinear constraint c_j(y) ≤ 0 and passes
//
//   F(y) ≤ max(reference + α·t·θ, floor),
//
// with θ < 0 the predicted decrease of F along d. reference is F(x) for the
// monotone search; floor is 0 in the feasibility phase, whose goal is F ≤ 0, and
// −∞ otherwise. Every trial stops at its first rejecting function.
#pragma once

#include <Eigen/Dense>
#include <limits>

#include "fsqp/linear_set.h"
#include "fsqp/phase_model.h"

namespace planwright::fsqp {

struct ArcSearchRequest {
  double reference = 0.0;
  double slope = 0.0;  // θ
  double floor = -std::numeric_limits<double>::infinity();
  int maxTrials = std::numeric_limits<int>::max();  // steps t tried at most
};

struct ArcSearchResult {
  bool found = false;
  double step = 0.0;
  int trials = 0;
};

// Whether a point whose values are all known passes the search's test at step
// t (the same test the search applies to its trials).
bool passesAt(const LinearSet& linear, const PointData& point, const ArcSearchRequest& request,
              double t);

// On success `trial` holds every value at the accepted point.
ArcSearchResult arcSearch(PhaseModel& model, const LinearSet& linear, const Eigen::VectorXd& x,
                          const Eigen::VectorXd& d, const Eigen::VectorXd& correction,
                          const ArcSearchRequest& request, PointData& trial);

}  // namespace planwright::fsqp
