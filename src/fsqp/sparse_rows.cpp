// Row-by-row filling of compressed rows; see sparse_rows.h.
#include "fsqp/sparse_rows.h"

namespace planwright::fsqp {

SparseRowsBuilder::SparseRowsBuilder(Eigen::Index rows, Eigen::Index cols, Eigen::Index nonzeros)
    : m_(rows, cols) {
  m_.reserve(nonzeros);
}

void SparseRowsBuilder::nextRow() {
  // row_ starts at −1, so the first call opens row 0; Eigen needs startVec on each row in order
  // before anything is inserted there.
  m_.startVec(++row_);
}

void SparseRowsBuilder::add(Eigen::Index col, double value) {
  // insertBack appends without searching or sorting, so a repeated or smaller column would break
  // the row's order.
  if (value != 0.0) m_.insertBack(row_, col) = value;
}

void SparseRowsBuilder::addDense(const Eigen::Ref<const Eigen::VectorXd>& v, double scale,
                                 Eigen::Index offset) {
  for (Eigen::Index i = 0; i < v.size(); ++i) add(offset + i, scale * v[i]);
}

void SparseRowsBuilder::addRowOf(const SparseRows& m, Eigen::Index row, double scale,
                                 Eigen::Index offset) {
  for (SparseRows::InnerIterator it(m, row); it; ++it) add(offset + it.col(), scale * it.value());
}

SparseRows SparseRowsBuilder::finish() {
  while (row_ + 1 < m_.rows()) nextRow();
  m_.finalize();
  // A member is not moved implicitly; the explicit move avoids copying the arrays and leaves the
  // builder spent after one finish.
  return std::move(m_);
}

Eigen::VectorXd rowNorms(const SparseRows& m) {
  Eigen::VectorXd norms(m.rows());
  for (Eigen::Index k = 0; k < m.rows(); ++k) norms[k] = m.row(k).norm();
  return norms;
}

}  // namespace planwright::fsqp
