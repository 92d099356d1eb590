#include "optimizer/design_vector.h"

#include <cstring>

#include "optimizer/check.h"

namespace planwright {

namespace {

// Walks the variables of each unit in vector order, calling f(field, k) for
// each. The running position is checked against the capacity once per unit,
// before any of the unit's variables is touched: a vector too short for the
// unit stops the program just as an element-wise check would, and the walk,
// which every evaluation makes, stays free of a test per variable.
template <typename UnitT, typename F>
void forEachVariable(UnitT& u, int& k, int numVars, F&& f) {
  if (numVars - k < u.designVariableCount()) failCheck("k < numVars");
  f(u.x, k);
  f(u.y, k + 1);
  f(u.northExtent, k + 2);
  f(u.southExtent, k + 3);
  f(u.eastExtent, k + 4);
  f(u.westExtent, k + 5);
  k += kGeometryVariables;
  if (u.windowFlags[North]) f(u.northWindow, k++);
  if (u.windowFlags[South]) f(u.southWindow, k++);
  if (u.windowFlags[East]) f(u.eastWindow, k++);
  if (u.windowFlags[West]) f(u.westWindow, k++);
}

}  // namespace

int designVariableCount(const Building& b) {
  int n = 0;
  for (int i = 0; i < b.unitCount; ++i) n += b.units[i]->designVariableCount();
  return n;
}

int getDesignVariables(const Building& b, double* x, int numVars) {
  int k = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    forEachVariable(*b.units[i], k, numVars, [&](const double& field, int at) { x[at] = field; });
  }
  return b.unitCount;
}

int setDesignVariables(const double* x, Building& b, int numVars) {
  int k = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    forEachVariable(*b.units[i], k, numVars, [&](double& field, int at) { field = x[at]; });
  }
  return b.unitCount;
}

void fillDesignBounds(const Building& b, double* lower, double* upper, int n) {
  int k = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    for (int v = 0; v < u.designVariableCount(); ++v, ++k) {
      if (k >= n) failCheck("k < nparam");
      const bool geometric = v < kGeometryVariables;
      lower[k] = geometric ? kGeometryLowerBound : kWindowLowerBound;
      upper[k] = geometric ? kGeometryUpperBound : kWindowUpperBound;
    }
  }
}

double& designVariable(Unit& u, int position) {
  double* field = nullptr;
  int k = 0;
  forEachVariable(u, k, u.designVariableCount(), [&](double& f, int at) {
    if (at == position) field = &f;
  });
  PLANWRIGHT_CHECK(field != nullptr);
  return *field;
}

void designBlockStarts(const Building& b, int* blockStart) {
  int k = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    blockStart[i] = k;
    k += b.units[i]->designVariableCount();
  }
  blockStart[b.unitCount] = k;
}

void HeldDesign::record(const double* x, int n) {
  valid_ = n == static_cast<int>(held_.size());
  if (valid_) std::memcpy(held_.data(), x, held_.size() * sizeof(double));
}

// Bit for bit: a vector that differs only in the sign of a zero is written.
bool HeldDesign::holds(const double* x, int n) const {
  return valid_ && n == static_cast<int>(held_.size()) &&
         std::memcmp(held_.data(), x, held_.size() * sizeof(double)) == 0;
}

void HeldDesign::write(const double* x, Building& b, int n) {
  if (holds(x, n)) return;
  setDesignVariables(x, b, n);
  record(x, n);
}

const int* DesignBlocks::startsFor(const Building& b, int n) {
  PLANWRIGHT_CHECK(b.unitCount <= kMaxUnits);
  if (unitCount != b.unitCount || blockStart[b.unitCount] != n) {
    designBlockStarts(b, blockStart);
    unitCount = b.unitCount;
  }
  return blockStart;
}

}  // namespace planwright
