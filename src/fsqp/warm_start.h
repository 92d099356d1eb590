// What a run leaves for a later run that goes on from where it ended, beside
// the Hessian (Options::hessian): the inverse factor of that Hessian and the
// final active sets of its last d0 and d1 programs. Without them the first
// iteration of every run factors H afresh (O(n³)) and solves both programs
// from nothing, adding their few hundred active rows one dual step at a time,
// which on a large design costs more than the run's other iterations together.
// Either part is only a start: a factor that does not fit the Hessian is
// computed again, and a guess of the wrong rows is corrected by the QP.
#pragma once

#include <Eigen/Dense>

#include "fsqp/qp_solver.h"

namespace planwright::fsqp {

struct WarmStart {
  Eigen::MatrixXd inverseFactor;  // Z with ZZᵀ = H⁻¹ of the carried H, or empty
  QpActiveSet sqpGuess;           // ids only
  QpActiveSet interiorGuess;      // ids only
};

}  // namespace planwright::fsqp
