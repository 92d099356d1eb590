// The indices of a sweep from the last index down to the first at which a
// coin with probability p comes up, each index independently of the others.
//
// The operators flip a coin of probability 0.005 or 0.05 for each of 345
// bits: drawn one by one, those draws were most of the search's time, to
// change about two bits. A sweep draws instead the gap to the next index
// whose coin comes up, which is geometrically distributed: the same chances
// for every index, one draw of GAlib's generator per success (and one to
// end the sweep).
#pragma once

namespace planwright::topology {

class CoinSweep {
 public:
  // A sweep over indices count - 1 ... 0. A probability at or below 0 comes
  // up nowhere, at or above 1 everywhere, without any draw.
  CoinSweep(int count, float probability);

  // The next index, below the one before, whose coin comes up; -1 when the
  // sweep is over.
  int next();

 private:
  int position_;
  float probability_;
  double logMiss_;  // log(1 - p): a gap of k misses has chance (1 - p)^k p
};

}  // namespace planwright::topology
