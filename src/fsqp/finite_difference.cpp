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

double forwardDifferenceEntry(int n, int j, double* trial, int i, double valueAtX,
                              FunctionCallback function, double minimumStep, void* userData) {
  return forwardDifferenceQuotient(trial[i], valueAtX, minimumStep, [&] {
    double value = 0.0;
    function(n, j, trial, &value, userData);
    return value;
  });
}

void forwardDifferenceGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                               FunctionCallback function, double minimumStep, void* userData) {
  // The callback reads the whole vector, so displace a copy one entry at a time.
  std::vector<double> trial(x, x + n);
  for (int i = 0; i < n; ++i)
    gradient[i] =
        forwardDifferenceEntry(n, j, trial.data(), i, valueAtX, function, minimumStep, userData);
}

}  // namespace planwright::fsqp
