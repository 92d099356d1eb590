// Goldfarb–Idnani dual active-set method. The active set is represented by
//   J = L⁻ᵀQ (G = LLᵀ) and an upper triangular R with  Jᵀ N = [R; 0],
// N holding the active normals; z = J₂J₂ᵀn is then the primal step direction
// and r = R⁻¹J₁ᵀn the change of the active multipliers per unit step.
// Constraints are kept internally in the form nᵀx ≥ b.
#include "fsqp/qp_solver.h"

#include "fsqp/heap_retention.h"
#include "fsqp/inverse_factor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace planwright::fsqp {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A new normal whose part outside the span of the active normals is below this
// fraction of its length (in the metric of G⁻¹) is treated as dependent on them.
constexpr double kDependenceRatio = 1e-10;
// A constraint counts as violated beyond this fraction of its scale
// (1 + |rhs| + ‖normal‖·‖x‖∞); smaller residuals are roundoff.
constexpr double kViolationRatio = 1e-11;
// A pivot of the Cholesky factor below this fraction of the largest one means
// the Hessian is not numerically positive definite.
constexpr double kPivotRatio = 1e-9;
// The result's stationarity residual ‖Gx + c + Σλn‖ may be at most this
// fraction of the size of the terms it sums.
constexpr double kStationarityRatio = 1e-6;
// Adds and drops allowed per constraint before the run is declared cycling.
constexpr int kIterationsPerConstraint = 10;
constexpr int kMinimumIterationLimit = 100;

enum class Kind { Equality, Inequality, Lower, Upper };

double rowDot(const SparseRows& m, int row, const Eigen::VectorXd& v) {
  double sum = 0.0;
  for (SparseRows::InnerIterator it(m, row); it; ++it) sum += it.value() * v[it.col()];
  return sum;
}

enum class AddResult { Added, Dependent, Infeasible, IterationLimit };

class DualActiveSet {
 public:
  DualActiveSet(const QpProblem& problem, int stepLimit)
      : p_(problem),
        stepLimit_(stepLimit),
        n_(static_cast<int>(problem.linear.size())),
        me_(static_cast<int>(problem.equalityRhs.size())),
        mi_(static_cast<int>(problem.inequalityRhs.size())) {}

  QpSolution solve(const QpActiveSet* start);

 private:
  bool dimensionsValid() const;
  bool factorHessian();
  bool resume(const QpActiveSet& start);
  bool takeInAtOnce(const std::vector<int>& ids);
  void takeInOneByOne(const std::vector<int>& ids);
  void solveOnActiveSet();
  void multipliersOnActiveSet();
  double activeRhs(int id) const;
  Kind kindOf(int id) const;
  int indexOf(int id) const;
  bool hasBound(int id) const;
  void normalThroughJ(int id, Eigen::VectorXd& d) const;
  // z = J₂d₂ over the last `free` columns, taking in a pending update of J on
  // the way (one pass over J₂ for both).
  void stepAlong(const Eigen::VectorXd& d, int free, Eigen::VectorXd& z);
  void flushPending();
  // d = sign·Jᵀm_row: a combination of the rows of J that the row's nonzeros name.
  void throughJ(const SparseRows& m, int row, double sign, Eigen::VectorXd& d) const;
  double slack(int id) const;
  double violationScale(int id, double xNorm) const;
  double normalNorm(int id) const;
  int mostViolated() const;
  AddResult enforce(int id);
  void addToActiveSet(int id, Eigen::VectorXd& d, const Eigen::VectorXd& z, double multiplier);
  void dropFromActiveSet(int position);
  void fillMultipliers(QpSolution& solution) const;
  void prepareRows();
  void inequalityResiduals(Eigen::VectorXd& excess) const;
  bool stationary(const QpSolution& solution) const;

  const QpProblem& p_;
  int stepLimit_;
  int n_, me_, mi_;
  Eigen::VectorXd x_;
  Eigen::MatrixXd J_;
  Eigen::MatrixXd R_;
  int q_ = 0;
  std::vector<int> active_;
  std::vector<double> u_;
  std::vector<char> isActive_;
  std::vector<double> equalitySign_;
  Eigen::VectorXd inequalityNorms_;
  Eigen::VectorXd equalityNorms_;
  mutable Eigen::VectorXd excess_;         // A x − b, scratch of mostViolated
  Eigen::VectorXd householder_, product_;  // scratch of addToActiveSet
  Eigen::VectorXd rotated_;                // scratch of dropFromActiveSet
  // An add's reflection of J₂ not yet applied: the true J is J_ − w vᵀ on the
  // columns from pendingFrom_ on (none when negative). The next step reads J₂
  // anyway, and reads it once for both when it applies the update itself.
  Eigen::VectorXd pendingW_, pendingV_;
  int pendingFrom_ = -1;
  // Jᵀc, kept through the drops of a start (each rotates two of its entries as
  // it rotates two columns of J), so that the multipliers between those drops
  // cost triangular solves instead of two products with J.
  Eigen::VectorXd activeJc_;
  bool tracksJc_ = false;
  int iterations_ = 0;
  int iterationLimit_ = 0;
  bool limitIsCallers_ = false;  // iterationLimit_ is the caller's step limit
  bool diagonalJ_ = false;       // J is the diagonal factor of a diagonal G, not updated since
};

bool DualActiveSet::dimensionsValid() const {
  const auto rowsMatch = [this](const SparseRows& m, const Eigen::VectorXd& rhs) {
    return m.rows() == rhs.size() && (m.rows() == 0 || m.cols() == n_);
  };
  const auto boundOk = [this](const Eigen::VectorXd& b) { return b.size() == 0 || b.size() == n_; };
  const Eigen::MatrixXd& Z = p_.hessianInverseFactor;
  const bool factorOk = Z.size() == 0 || (Z.rows() == n_ && Z.cols() == n_);
  return n_ > 0 && p_.hessian.rows() == n_ && p_.hessian.cols() == n_ && factorOk &&
         rowsMatch(p_.equalityMatrix, p_.equalityRhs) &&
         rowsMatch(p_.inequalityMatrix, p_.inequalityRhs) && boundOk(p_.lower) && boundOk(p_.upper);
}

bool DualActiveSet::factorHessian() {
  const Eigen::MatrixXd& Z = p_.hessianInverseFactor;
  if (Z.size() > 0) {
    if (!Z.allFinite()) return false;
    J_ = Z;
    x_.noalias() = -(J_ * (J_.transpose() * p_.linear));
    diagonalJ_ = J_.isDiagonal(0.0);
    return true;
  }
  const Eigen::MatrixXd& G = p_.hessian;
  bool diagonal = true;
  for (Eigen::Index c = 0; c < n_ && diagonal; ++c)
    for (Eigen::Index r = 0; r < n_; ++r)
      if (r != c && G(r, c) != 0.0) {
        diagonal = false;
        break;
      }
  const double largest = G.diagonal().maxCoeff();
  if (!(largest > 0.0)) return false;
  if (diagonal) {
    if (G.diagonal().minCoeff() <= kPivotRatio * kPivotRatio * largest) return false;
    J_ = G.diagonal().cwiseSqrt().cwiseInverse().asDiagonal();
    x_ = -p_.linear.cwiseQuotient(G.diagonal());
    diagonalJ_ = true;
    return true;
  }
  Eigen::LLT<Eigen::MatrixXd> llt(G);
  if (llt.info() != Eigen::Success) return false;
  const Eigen::VectorXd pivots = llt.matrixLLT().diagonal();
  if (pivots.minCoeff() <= kPivotRatio * pivots.maxCoeff()) return false;
  J_ = inverseFactorFromCholesky(llt.matrixLLT());
  x_ = llt.solve(-p_.linear);
  return true;
}

Kind DualActiveSet::kindOf(int id) const {
  if (id < me_) return Kind::Equality;
  if (id < me_ + mi_) return Kind::Inequality;
  if (id < me_ + mi_ + n_) return Kind::Lower;
  return Kind::Upper;
}

int DualActiveSet::indexOf(int id) const {
  switch (kindOf(id)) {
    case Kind::Equality:
      return id;
    case Kind::Inequality:
      return id - me_;
    case Kind::Lower:
      return id - me_ - mi_;
    case Kind::Upper:
      return id - me_ - mi_ - n_;
  }
  return -1;
}

bool DualActiveSet::hasBound(int id) const {
  const int i = indexOf(id);
  if (kindOf(id) == Kind::Lower) return p_.lower.size() > 0 && std::isfinite(p_.lower[i]);
  return p_.upper.size() > 0 && std::isfinite(p_.upper[i]);
}

void DualActiveSet::normalThroughJ(int id, Eigen::VectorXd& d) const {
  const int i = indexOf(id);
  switch (kindOf(id)) {
    case Kind::Equality:
      throughJ(p_.equalityMatrix, i, equalitySign_[i], d);
      break;
    case Kind::Inequality:
      throughJ(p_.inequalityMatrix, i, -1.0, d);
      break;
    case Kind::Lower:
      d = J_.row(i).transpose();
      break;
    case Kind::Upper:
      d = -J_.row(i).transpose();
      break;
  }
  if (pendingFrom_ < 0) return;
  // nᵀw, the pending update's share of d = Jᵀn.
  double nw = 0.0;
  switch (kindOf(id)) {
    case Kind::Equality:
      nw = equalitySign_[i] * rowDot(p_.equalityMatrix, i, pendingW_);
      break;
    case Kind::Inequality:
      nw = -rowDot(p_.inequalityMatrix, i, pendingW_);
      break;
    case Kind::Lower:
      nw = pendingW_[i];
      break;
    case Kind::Upper:
      nw = -pendingW_[i];
      break;
  }
  d.tail(n_ - pendingFrom_) -= nw * pendingV_;
}

void DualActiveSet::stepAlong(const Eigen::VectorXd& d, int free, Eigen::VectorXd& z) {
  if (pendingFrom_ < 0) {
    z.noalias() = J_.rightCols(free) * d.tail(free);
    return;
  }
  // The pending columns all lie in J₂: an add (the only source of one)
  // applies any earlier update first, and drops only move J₂'s border left.
  z.setZero();
  for (int c = n_ - free; c < n_; ++c) {
    auto column = J_.col(c);
    if (c >= pendingFrom_) column -= pendingV_[c - pendingFrom_] * pendingW_;
    z += d[c] * column;
  }
  pendingFrom_ = -1;
}

void DualActiveSet::flushPending() {
  if (pendingFrom_ < 0) return;
  J_.rightCols(n_ - pendingFrom_).noalias() -= pendingW_ * pendingV_.transpose();
  pendingFrom_ = -1;
}

void DualActiveSet::throughJ(const SparseRows& m, int row, double sign, Eigen::VectorXd& d) const {
  d.setZero();
  for (SparseRows::InnerIterator it(m, row); it; ++it)
    d.noalias() += (sign * it.value()) * J_.row(it.col()).transpose();
}

double DualActiveSet::slack(int id) const {
  const int i = indexOf(id);
  switch (kindOf(id)) {
    case Kind::Equality:
      return equalitySign_[i] * (rowDot(p_.equalityMatrix, i, x_) - p_.equalityRhs[i]);
    case Kind::Inequality:
      return p_.inequalityRhs[i] - rowDot(p_.inequalityMatrix, i, x_);
    case Kind::Lower:
      return x_[i] - p_.lower[i];
    case Kind::Upper:
      return p_.upper[i] - x_[i];
  }
  return 0.0;
}

double DualActiveSet::normalNorm(int id) const {
  const int i = indexOf(id);
  switch (kindOf(id)) {
    case Kind::Equality:
      return equalityNorms_[i];
    case Kind::Inequality:
      return inequalityNorms_[i];
    default:
      return 1.0;
  }
}

double DualActiveSet::violationScale(int id, double xNorm) const {
  const int i = indexOf(id);
  double rhs = 0.0;
  switch (kindOf(id)) {
    case Kind::Equality:
      rhs = p_.equalityRhs[i];
      break;
    case Kind::Inequality:
      rhs = p_.inequalityRhs[i];
      break;
    case Kind::Lower:
      rhs = p_.lower[i];
      break;
    case Kind::Upper:
      rhs = p_.upper[i];
      break;
  }
  return kViolationRatio * (1.0 + std::fabs(rhs) + normalNorm(id) * xNorm);
}

void DualActiveSet::prepareRows() {
  inequalityNorms_ = rowNorms(p_.inequalityMatrix);
  for (int k = 0; k < mi_; ++k) inequalityNorms_[k] = std::max(inequalityNorms_[k], 1e-300);
  equalityNorms_ = rowNorms(p_.equalityMatrix);
  excess_.resize(mi_);
}

void DualActiveSet::inequalityResiduals(Eigen::VectorXd& excess) const {
  excess.noalias() = p_.inequalityMatrix * x_;
  excess -= p_.inequalityRhs;
}

// The inactive constraint with the largest violation relative to the length of
// its normal, or −1 when every constraint holds.
int DualActiveSet::mostViolated() const {
  const double xNorm = x_.lpNorm<Eigen::Infinity>();
  int best = -1;
  double worst = 0.0;
  const auto consider = [&](int id, double violation) {
    // Most rows hold with room to spare: the sign alone settles them.
    if (!(violation > 0.0) || isActive_[id] || !(violation > violationScale(id, xNorm))) return;
    const double scaled = violation / normalNorm(id);
    if (scaled > worst) {
      worst = scaled;
      best = id;
    }
  };
  if (mi_ > 0) {
    inequalityResiduals(excess_);
    for (int k = 0; k < mi_; ++k) consider(me_ + k, excess_[k]);
  }
  for (int i = 0; i < n_; ++i) {
    const int lowerId = me_ + mi_ + i;
    const int upperId = lowerId + n_;
    if (hasBound(lowerId)) consider(lowerId, p_.lower[i] - x_[i]);
    if (hasBound(upperId)) consider(upperId, x_[i] - p_.upper[i]);
  }
  return best;
}

// Moves (x, u) until constraint id holds with equality and joins the active set,
// dropping active inequalities whose multipliers would turn negative on the way.
AddResult DualActiveSet::enforce(int id) {
  const bool equality = kindOf(id) == Kind::Equality;
  Eigen::VectorXd d(n_), z(n_), r;
  double multiplier = 0.0;
  // After a drop, J₂ gains the dropped column's rotated partner as its first
  // column and keeps the others as they were, and so does d₂ = J₂ᵀn: z = J₂d₂
  // then gains one term instead of a product with all of J₂.
  bool zHolds = false;
  normalThroughJ(id, d);
  while (true) {
    if (++iterations_ > iterationLimit_) return AddResult::IterationLimit;
    const int free = n_ - q_;
    const double outside = d.tail(free).squaredNorm();  // = zᵀn
    const bool dependent =
        free == 0 || outside <= kDependenceRatio * kDependenceRatio * d.squaredNorm();
    if (equality && dependent) return AddResult::Dependent;
    r = R_.topLeftCorner(q_, q_).triangularView<Eigen::Upper>().solve(d.head(q_));

    double partial = kInfinity;
    int blocking = -1;
    for (int k = 0; k < q_; ++k) {
      if (kindOf(active_[k]) == Kind::Equality || !(r[k] > 0.0)) continue;
      const double ratio = std::max(0.0, u_[k]) / r[k];
      if (ratio < partial) {
        partial = ratio;
        blocking = k;
      }
    }
    const double full = dependent ? kInfinity : -slack(id) / outside;
    const double t = std::min(partial, full);
    if (t == kInfinity) return AddResult::Infeasible;

    if (!dependent) {
      if (!zHolds) stepAlong(d, free, z);
      x_ += t * z;
    }
    for (int k = 0; k < q_; ++k) u_[k] -= t * r[k];
    multiplier += t;
    if (full <= partial) {
      addToActiveSet(id, d, z, multiplier);
      return AddResult::Added;
    }
    dropFromActiveSet(blocking);
    normalThroughJ(id, d);
    zHolds = !dependent;
    if (zHolds) z.noalias() += d[q_] * J_.col(q_);
  }
}

// d = Jᵀn for the new normal and z = J₂d₂ the primal step along it. A Householder reflection of the
// free columns J₂ maps d's tail onto its first entry, which becomes R's new diagonal (made positive
// by flipping that column of J): one rank-one update of J₂ instead of n − q − 1 Givens rotations
// over its columns.
void DualActiveSet::addToActiveSet(int id, Eigen::VectorXd& d, const Eigen::VectorXd& z,
                                   double multiplier) {
  flushPending();
  const int free = n_ - q_;
  if (free > 1) {
    auto tail = d.tail(free);
    const double norm = tail.norm();
    if (norm > 0.0) {
      const double alpha = tail[0] > 0.0 ? -norm : norm;  // no cancellation in v₀ = d₀ − α
      householder_ = tail;
      householder_[0] -= alpha;
      const double vv = householder_.squaredNorm();
      // J₂v = J₂d₂ − αJ₂e₁ = z − α·J_{·q}, with z the step just taken. The
      // new active column now, the rest of J₂ when next read.
      product_ = z - alpha * J_.col(q_);
      pendingW_ = (2.0 / vv) * product_;
      J_.col(q_) -= householder_[0] * pendingW_;
      pendingV_ = householder_.tail(free - 1);
      pendingFrom_ = q_ + 1;
      tail.setZero();
      tail[0] = alpha;
      if (alpha < 0.0) {
        J_.col(q_) = -J_.col(q_);
        tail[0] = -alpha;
      }
    }
  } else if (free == 1 && d[q_] < 0.0) {
    J_.col(q_) = -J_.col(q_);
    d[q_] = -d[q_];
  }
  R_.col(q_).head(q_ + 1) = d.head(q_ + 1);
  diagonalJ_ = false;
  ++q_;
  active_.push_back(id);
  u_.push_back(multiplier);
  isActive_[id] = 1;
}

// Removing column `position` of R leaves a Hessenberg block; rotations on
// adjacent rows restore the triangle and are mirrored on the columns of J.
void DualActiveSet::dropFromActiveSet(int position) {
  isActive_[active_[position]] = 0;
  for (int k = position; k < q_ - 1; ++k) R_.col(k).head(q_) = R_.col(k + 1).head(q_);
  R_.col(q_ - 1).setZero();
  for (int k = position; k < q_ - 1; ++k) {
    const double a = R_(k, k);
    const double b = R_(k + 1, k);
    if (b == 0.0) continue;
    const double h = std::hypot(a, b);
    const double c = a / h;
    const double s = b / h;
    for (int col = k; col < q_ - 1; ++col) {
      const double top = R_(k, col);
      const double bottom = R_(k + 1, col);
      R_(k, col) = c * top + s * bottom;
      R_(k + 1, col) = -s * top + c * bottom;
    }
    R_(k + 1, k) = 0.0;
    if (tracksJc_) {
      const double top = activeJc_[k];
      activeJc_[k] = c * top + s * activeJc_[k + 1];
      activeJc_[k + 1] = -s * top + c * activeJc_[k + 1];
    }
    rotated_ = c * J_.col(k) + s * J_.col(k + 1);
    J_.col(k + 1) = -s * J_.col(k) + c * J_.col(k + 1);
    J_.col(k) = rotated_;
  }
  --q_;
  active_.erase(active_.begin() + position);
  u_.erase(u_.begin() + position);
}

void DualActiveSet::fillMultipliers(QpSolution& solution) const {
  solution.equalityMultipliers = Eigen::VectorXd::Zero(me_);
  solution.inequalityMultipliers = Eigen::VectorXd::Zero(mi_);
  solution.boundMultipliers = Eigen::VectorXd::Zero(n_);
  for (int k = 0; k < q_; ++k) {
    const int id = active_[k];
    const int i = indexOf(id);
    const double u = std::max(0.0, u_[k]);
    switch (kindOf(id)) {
      case Kind::Equality:
        solution.equalityMultipliers[i] = -equalitySign_[i] * u_[k];
        break;
      case Kind::Inequality:
        solution.inequalityMultipliers[i] = u;
        break;
      case Kind::Lower:
        solution.boundMultipliers[i] -= u;
        break;
      case Kind::Upper:
        solution.boundMultipliers[i] += u;
        break;
    }
  }
}

bool DualActiveSet::stationary(const QpSolution& s) const {
  Eigen::VectorXd residual = p_.hessian * s.x + p_.linear + s.boundMultipliers;
  double scale = p_.linear.norm() + (p_.hessian * s.x).norm() + s.boundMultipliers.norm();
  if (me_ > 0) {
    residual.noalias() += p_.equalityMatrix.transpose() * s.equalityMultipliers;
    scale += (p_.equalityMatrix.transpose() * s.equalityMultipliers.cwiseAbs()).norm();
  }
  if (mi_ > 0) {
    residual.noalias() += p_.inequalityMatrix.transpose() * s.inequalityMultipliers;
    scale += (p_.inequalityMatrix.cwiseAbs().transpose() * s.inequalityMultipliers).norm();
  }
  return residual.norm() <= kStationarityRatio * scale;
}

// The right-hand side b of the active constraint id in its form nᵀx ≥ b.
double DualActiveSet::activeRhs(int id) const {
  const int i = indexOf(id);
  switch (kindOf(id)) {
    case Kind::Equality:
      return equalitySign_[i] * p_.equalityRhs[i];
    case Kind::Inequality:
      return -p_.inequalityRhs[i];
    case Kind::Lower:
      return p_.lower[i];
    case Kind::Upper:
      return -p_.upper[i];
  }
  return 0.0;
}

// The minimiser with the active constraints as equalities and its
// multipliers. With x = Jy the objective is ½yᵀy + (Jᵀc)ᵀy and the active rows
// read Rᵀy₁ = b, so y₁ = R⁻ᵀb, y₂ = −J₂ᵀc, and Gx + c = Nu gives u = R⁻¹(y₁ + J₁ᵀc).
void DualActiveSet::solveOnActiveSet() {
  flushPending();
  Eigen::VectorXd b(q_);
  for (int k = 0; k < q_; ++k) b[k] = activeRhs(active_[k]);
  const Eigen::VectorXd Jc = J_.transpose() * p_.linear;
  const auto R = R_.topLeftCorner(q_, q_).triangularView<Eigen::Upper>();
  Eigen::VectorXd y(n_);
  y.head(q_) = R.transpose().solve(b);
  y.tail(n_ - q_) = -Jc.tail(n_ - q_);
  x_.noalias() = J_ * y;
  const Eigen::VectorXd u = R.solve(Eigen::VectorXd(y.head(q_) + Jc.head(q_)));
  u_.assign(u.data(), u.data() + q_);
}

// u alone, from the kept Jᵀc: u = R⁻¹(R⁻ᵀb + J₁ᵀc).
void DualActiveSet::multipliersOnActiveSet() {
  Eigen::VectorXd b(q_);
  for (int k = 0; k < q_; ++k) b[k] = activeRhs(active_[k]);
  const auto R = R_.topLeftCorner(q_, q_).triangularView<Eigen::Upper>();
  b = R.transpose().solve(b);
  b += activeJc_.head(q_);
  const Eigen::VectorXd u = R.solve(b);
  u_.assign(u.data(), u.data() + q_);
}

// The guessed rows by one blocked QR of JᵀN, J ← JQ: the same factors as
// adding them one by one, but in matrix-matrix products instead of one
// rank-one update of the n × (n − q) block of J per row, which dominates the
// cost of a warm start of a large program. Rows that depend on those before
// them are left out. False (and nothing changed) when roundoff leaves the
// rows kept dependent still; they are then taken one by one.
bool DualActiveSet::takeInAtOnce(const std::vector<int>& guessed) {
  flushPending();
  std::vector<int> ids = guessed;
  Eigen::MatrixXd normals(n_, static_cast<Eigen::Index>(ids.size()));
  Eigen::VectorXd d(n_);
  for (std::size_t c = 0; c < ids.size(); ++c) {
    normalThroughJ(ids[c], d);
    normals.col(static_cast<Eigen::Index>(c)) = d;
  }
  Eigen::HouseholderQR<Eigen::MatrixXd> qr;
  // A row that depends on those before it is left out, as one by one; the
  // rows after it keep their part outside the span, so a second QR of the
  // rows kept is independent unless roundoff says otherwise.
  for (int pass = 0;; ++pass) {
    if (ids.empty()) {
      R_ = Eigen::MatrixXd::Zero(n_, n_);
      return true;
    }
    const Eigen::VectorXd lengths = normals.colwise().norm().transpose();
    qr.compute(normals);
    std::vector<Eigen::Index> kept;
    for (Eigen::Index c = 0; c < normals.cols(); ++c)
      if (std::fabs(qr.matrixQR()(c, c)) > kDependenceRatio * lengths[c]) kept.push_back(c);
    if (static_cast<Eigen::Index>(kept.size()) == normals.cols()) break;
    if (pass > 0) return false;
    std::vector<int> keptIds;
    Eigen::MatrixXd keptNormals(n_, static_cast<Eigen::Index>(kept.size()));
    for (std::size_t c = 0; c < kept.size(); ++c) {
      keptIds.push_back(ids[static_cast<std::size_t>(kept[c])]);
      keptNormals.col(static_cast<Eigen::Index>(c)) = normals.col(kept[c]);
    }
    ids = std::move(keptIds);
    normals = std::move(keptNormals);
  }
  const int k = static_cast<int>(ids.size());
  const Eigen::MatrixXd& packed = qr.matrixQR();
  if (diagonalJ_) {
    // J = DQ: Q formed from the identity skips the blocks the reflectors leave zero.
    const Eigen::VectorXd scale = J_.diagonal();
    J_ = qr.householderQ();
    J_ = scale.asDiagonal() * J_;
  } else {
    Eigen::MatrixXd Jt = J_.transpose();
    Jt = qr.householderQ().transpose() * Jt;  // blocked, unlike the product from the right
    J_ = Jt.transpose();
  }
  diagonalJ_ = false;
  R_ = Eigen::MatrixXd::Zero(n_, n_);
  R_.topLeftCorner(k, k) = packed.topLeftCorner(k, k).triangularView<Eigen::Upper>();
  // A positive diagonal, as the one-by-one updates leave it: flipping column c
  // of J flips row c of R.
  for (int c = 0; c < k; ++c) {
    if (R_(c, c) >= 0.0) continue;
    R_.row(c) = -R_.row(c);
    J_.col(c) = -J_.col(c);
  }
  q_ = k;
  active_ = ids;
  u_.assign(k, 0.0);
  for (int id : ids) isActive_[id] = 1;
  return true;
}

void DualActiveSet::takeInOneByOne(const std::vector<int>& ids) {
  R_ = Eigen::MatrixXd::Zero(n_, n_);
  Eigen::VectorXd d(n_), z(n_);
  for (int id : ids) {
    normalThroughJ(id, d);
    const int free = n_ - q_;
    if (free == 0 ||
        d.tail(free).squaredNorm() <= kDependenceRatio * kDependenceRatio * d.squaredNorm())
      continue;  // implied by the rows already in
    stepAlong(d, free, z);
    addToActiveSet(id, d, z, 0.0);
  }
}

// Takes over the start's factors, then drops active inequalities and bounds
// of negative multiplier one at a time (the most negative first) until the
// point is the minimiser on a dual feasible active set, where the method can
// go on adding violated constraints. False when the start does not fit.
bool DualActiveSet::resume(const QpActiveSet& start) {
  const int total = me_ + mi_ + 2 * n_;
  if (static_cast<int>(start.equalitySigns.size()) != me_ ||
      static_cast<int>(start.active.size()) > n_)
    return false;
  std::vector<char> seen(total, 0);
  for (int id : start.active) {
    if (id < 0 || id >= total || seen[id]) return false;
    if (kindOf(id) != Kind::Equality && kindOf(id) != Kind::Inequality && !hasBound(id))
      return false;
    seen[id] = 1;
  }
  equalitySign_ = start.equalitySigns;
  if (start.hasFactors()) {
    if (start.J.rows() != n_ || start.J.cols() != n_ || start.R.rows() != n_ ||
        start.R.cols() != n_)
      return false;
    J_ = start.J;
    R_ = start.R;
    active_ = start.active;
    q_ = static_cast<int>(active_.size());
    for (int id : active_) isActive_[id] = 1;
  } else {
    // Only the ids: factor G and take the guessed rows in without the dual
    // steps between them (x and u follow below).
    if (!factorHessian()) return false;
    if (!takeInAtOnce(start.active)) takeInOneByOne(start.active);
  }
  flushPending();
  activeJc_.noalias() = J_.transpose() * p_.linear;
  tracksJc_ = true;
  while (true) {
    multipliersOnActiveSet();
    int worst = -1;
    for (int k = 0; k < q_; ++k)
      if (kindOf(active_[k]) != Kind::Equality && u_[k] < 0.0 && (worst < 0 || u_[k] < u_[worst]))
        worst = k;
    if (worst < 0) break;
    if (++iterations_ > iterationLimit_) return false;
    dropFromActiveSet(worst);
  }
  tracksJc_ = false;
  solveOnActiveSet();
  // Equalities left out as dependent must still hold.
  const double xNorm = x_.lpNorm<Eigen::Infinity>();
  for (int k = 0; k < me_; ++k)
    if (!isActive_[k] && std::fabs(slack(k)) > 1e3 * violationScale(k, xNorm)) return false;
  return true;
}

QpSolution DualActiveSet::solve(const QpActiveSet* start) {
  QpSolution solution;
  if (!dimensionsValid()) {
    solution.status = QpStatus::InvalidDimensions;
    solution.message = "QP: inconsistent dimensions";
    return solution;
  }
  isActive_.assign(me_ + mi_ + 2 * n_, 0);
  prepareRows();
  iterationLimit_ = kIterationsPerConstraint * (me_ + mi_ + 2 * n_) + kMinimumIterationLimit;
  if (stepLimit_ > 0 && stepLimit_ < iterationLimit_) {
    iterationLimit_ = stepLimit_;
    limitIsCallers_ = true;
  }

  const auto fail = [&](QpStatus status, const char* message) {
    if (status == QpStatus::IterationLimit && limitIsCallers_) {
      status = QpStatus::StepLimit;
      message = "QP: step limit";
    }
    solution.status = status;
    solution.message = message;
    solution.x = x_;
    solution.iterations = iterations_;
    return solution;
  };

  if (start != nullptr) {
    if (!resume(*start)) {
      if (iterations_ > iterationLimit_)
        return fail(QpStatus::IterationLimit, "QP: iteration limit");
      return fail(QpStatus::InvalidDimensions, "QP: the start does not fit");
    }
  } else if (!factorHessian()) {
    solution.status = QpStatus::NotStrictlyConvex;
    solution.message = "QP: Hessian is not positive definite";
    return solution;
  } else {
    R_ = Eigen::MatrixXd::Zero(n_, n_);
    equalitySign_.assign(me_, 1.0);
  }

  // Equalities first: none of them is ever dropped again.
  for (int k = 0; k < me_ && start == nullptr; ++k) {
    const double residual = rowDot(p_.equalityMatrix, k, x_) - p_.equalityRhs[k];
    equalitySign_[k] = residual > 0.0 ? -1.0 : 1.0;
    const AddResult result = enforce(k);
    if (result == AddResult::Dependent) {
      if (std::fabs(slack(k)) > 1e3 * violationScale(k, x_.lpNorm<Eigen::Infinity>()))
        return fail(QpStatus::Infeasible, "QP: equality constraints are inconsistent");
      continue;  // redundant: implied by the equalities already active
    }
    if (result == AddResult::IterationLimit)
      return fail(QpStatus::IterationLimit, "QP: iteration limit");
  }
  for (int id = mostViolated(); id >= 0; id = mostViolated()) {
    const AddResult result = enforce(id);
    if (result == AddResult::Infeasible)
      return fail(QpStatus::Infeasible, "QP: constraints are inconsistent");
    if (result == AddResult::IterationLimit)
      return fail(QpStatus::IterationLimit, "QP: iteration limit");
  }
  solution.status = QpStatus::Optimal;
  solution.message = "QP: optimal";
  solution.x = x_;
  solution.iterations = iterations_;
  fillMultipliers(solution);
  if (!stationary(solution)) {
    solution.status = QpStatus::Inaccurate;
    solution.message = "QP: result spoilt by roundoff (ill-conditioned Hessian)";
    return solution;
  }
  flushPending();
  solution.activeSet.J = std::move(J_);
  solution.activeSet.R = std::move(R_);
  solution.activeSet.active = active_;
  solution.activeSet.equalitySigns = equalitySign_;
  return solution;
}

}  // namespace

QpSolution solveQp(const QpProblem& problem, const QpActiveSet* start,
                   const QpSolveOptions& options) {
  retainFreedHeap();
  if (start != nullptr && !start->empty()) {
    QpSolution warm = DualActiveSet(problem, options.stepLimit).solve(start);
    if (warm.ok() || warm.status == QpStatus::StepLimit) return warm;
    if (warm.status == QpStatus::Infeasible && options.onInfeasible == WarmInfeasible::Report)
      return warm;
  }
  return DualActiveSet(problem, options.stepLimit).solve(nullptr);
}

}  // namespace planwright::fsqp
