// The program's one pseudo-random sequence. It starts from state 1, so every
// program start replays the same numbers (a batch exploration may be given
// another starting state, its seed); only randomInRange draws from it.
#pragma once

#include <cstdint>

namespace planwright {

constexpr int kRandomMax = 32767;

struct RandomSequence {
  std::uint32_t state = 1;

  // The next value, 0 to 32767, of the linear congruential generator
  // s = s * 214013 + 2531011 (mod 2^32), taking bits 16 to 30 of s.
  int next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
  }
};

// lo + r * (hi - lo) / 32767 for the next value r: a double in [lo, hi].
inline double randomInRange(RandomSequence& sequence, double lo, double hi) {
  return lo + sequence.next() * (hi - lo) / kRandomMax;
}

}  // namespace planwright
