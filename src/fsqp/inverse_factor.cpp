// Blocked inverse of a triangular factor; see inverse_factor.h.
#include "fsqp/inverse_factor.h"

#include <algorithm>

namespace planwright::fsqp {

namespace {
// Columns solved together: wide enough for matrix-matrix speed, narrow
// enough that the zeros above the diagonal of each block stay few.
constexpr Eigen::Index kBlockColumns = 64;
}  // namespace

Eigen::MatrixXd inverseFactorFromCholesky(const Eigen::MatrixXd& lower) {
  const Eigen::Index n = lower.rows();
  Eigen::MatrixXd inverse = Eigen::MatrixXd::Zero(n, n);  // L⁻¹, lower triangular
  for (Eigen::Index j = 0; j < n; j += kBlockColumns) {
    const Eigen::Index width = std::min(kBlockColumns, n - j);
    const Eigen::Index rows = n - j;
    auto block = inverse.block(j, j, rows, width);
    block.topRows(width).setIdentity();
    lower.bottomRightCorner(rows, rows).triangularView<Eigen::Lower>().solveInPlace(block);
  }
  inverse.transposeInPlace();
  return inverse;
}

}  // namespace planwright::fsqp
