#include "topology/coin_sweep.h"

#include <cmath>

#include <ga/garandom.h>

namespace planwright::topology {

CoinSweep::CoinSweep(int count, float probability)
    : position_(count),
      probability_(probability),
      logMiss_(probability > 0.0f && probability < 1.0f ? std::log1p(-double{probability}) : 0.0) {}

int CoinSweep::next() {
  if (position_ < 0) return -1;
  if (probability_ <= 0.0f) {
    position_ = -1;
    return -1;
  }
  if (probability_ >= 1.0f) {
    --position_;
    return position_;  // -1 once past the first index
  }
  // GAlib's uniform draw lies in (0, 1), so the logarithm is finite and
  // the chance of a gap of at least k misses is u <= (1 - p)^k.
  const double u = GARandomFloat();
  const double misses = std::floor(std::log(u) / logMiss_);
  if (misses >= position_) {
    position_ = -1;
    return -1;
  }
  position_ -= 1 + static_cast<int>(misses);
  return position_;
}

}  // namespace planwright::topology
