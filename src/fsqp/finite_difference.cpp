// Forward differences; see finite_difference.h for the rule.
#include "fsqp/finite_difference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace planwright::fsqp {

double forwardDifferenceStep(double xi, double minimumStep) {
  static const double kSqrtEpsilon = std::sqrt(std::numeric_limits<double>::epsilon());
  const double magnitude = std::max(minimumStep, kSqrtEpsilon * std::max(1.0, std::fabs(xi)));
  return xi >= 0.0 ? magnitude : -magnitude;
}

void forwardDifferenceGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                               FunctionCallback function, double minimumStep, void* userData) {
  // The callback reads the whole vector, so displace a copy one entry at a time.
  std::vector<double> displaced(x, x + n);
  for (int i = 0; i < n; ++i) {
    const double h = forwardDifferenceStep(x[i], minimumStep);
    displaced[i] = x[i] + h;
    double value = 0.0;
    function(n, j, displaced.data(), &value, userData);
    gradient[i] = (value - valueAtX) / h;
    displaced[i] = x[i];
  }
}

}  // namespace planwright::fsqp
