// Gradient and constraint rows in compressed row form. A layout's constraint
// touches the variables of two units, so its row holds about a dozen of the
// n entries: products, copies and residuals then cost the nonzeros instead of
// full rows, and the QP of a 200-unit design fits in megabytes.
#pragma once

#include <Eigen/Dense>
#include <Eigen/SparseCore>

namespace planwright::fsqp {

using SparseRows = Eigen::SparseMatrix<double, Eigen::RowMajor>;

// Fills a SparseRows row by row in order, each row's columns increasing.
class SparseRowsBuilder {
 public:
  SparseRowsBuilder(Eigen::Index rows, Eigen::Index cols, Eigen::Index nonzeros = 0);
  // Starts the next row; rows never started stay empty.
  void nextRow();
  // One entry of the current row, right of its earlier ones; 0 is skipped.
  void add(Eigen::Index col, double value);
  // The nonzeros of v (times scale) from column `offset` on.
  void addDense(const Eigen::Ref<const Eigen::VectorXd>& v, double scale = 1.0,
                Eigen::Index offset = 0);
  // Row `row` of m (times scale) from column `offset` on.
  void addRowOf(const SparseRows& m, Eigen::Index row, double scale = 1.0, Eigen::Index offset = 0);
  SparseRows finish();

 private:
  SparseRows m_;
  Eigen::Index row_ = -1;
};

// ‖row k‖ for every row.
Eigen::VectorXd rowNorms(const SparseRows& m);

}  // namespace planwright::fsqp
