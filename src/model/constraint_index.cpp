#include "model/constraint_index.h"

#include <algorithm>
#include <cstdint>

#include "model/constraint.h"

namespace planwright {

namespace {

// A constraint's table in table order: [0][0], [0][1], [1][0], [1][1].
int tableRank(const Constraint& c) {
  return 2 * c.inequality + c.nonlinear;
}

// Units are heap blocks: their addresses differ in the middle bits, so the
// key is mixed before the standard library takes it modulo its bucket count.
std::size_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

std::uint64_t bits(const Unit* u) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(u));
}

}  // namespace

std::size_t ConstraintIndex::Hash::operator()(const PairKey& k) const {
  return mix(bits(k.a) * 31 + mix(bits(k.b) + static_cast<std::uint64_t>(k.code + 1)));
}

std::size_t ConstraintIndex::Hash::operator()(const UnitKey& k) const {
  return mix(bits(k.u) + static_cast<std::uint64_t>(k.code + 1));
}

void ConstraintIndex::count(std::unordered_map<UnitKey, int, Hash>& counts, UnitKey key,
                            int change) {
  const auto found = counts.try_emplace(key, 0).first;
  found->second += change;
  // Addresses of deleted units come back for new ones: no stale keys.
  if (found->second == 0) counts.erase(found);
}

void ConstraintIndex::add(Constraint* c) {
  Filed& filed = pairs_[{c->code, c->unitA, c->unitB}];
  if (filed.first == nullptr) {
    filed.first = c;
  } else {
    filed.later.push_back(c);
  }
  count(from_, {c->code, c->unitA}, 1);
  count(naming_, {c->code, c->unitA}, 1);
  count(naming_, {kAnyCode, c->unitA}, 1);
  if (c->unitB != c->unitA) {
    count(naming_, {c->code, c->unitB}, 1);
    count(naming_, {kAnyCode, c->unitB}, 1);
  }
}

void ConstraintIndex::remove(const Constraint* c) {
  const auto found = pairs_.find({c->code, c->unitA, c->unitB});
  if (found == pairs_.end()) return;
  Filed& filed = found->second;
  if (filed.first == c) {
    if (filed.later.empty()) {
      pairs_.erase(found);
    } else {
      filed.first = filed.later.front();
      filed.later.erase(filed.later.begin());
    }
  } else {
    const auto at = std::find(filed.later.begin(), filed.later.end(), c);
    if (at == filed.later.end()) return;
    filed.later.erase(at);
  }
  count(from_, {c->code, c->unitA}, -1);
  count(naming_, {c->code, c->unitA}, -1);
  count(naming_, {kAnyCode, c->unitA}, -1);
  if (c->unitB != c->unitA) {
    count(naming_, {c->code, c->unitB}, -1);
    count(naming_, {kAnyCode, c->unitB}, -1);
  }
}

void ConstraintIndex::clear() {
  pairs_.clear();
  from_.clear();
  naming_.clear();
}

Constraint* ConstraintIndex::first(int code, const Unit* a, const Unit* b) const {
  const auto found = pairs_.find({code, a, b});
  if (found == pairs_.end()) return nullptr;
  // Within one table the constraints keep their filing order; a code's
  // class fixes its table, but the earlier table would come first.
  Constraint* earliest = found->second.first;
  for (Constraint* c : found->second.later) {
    if (tableRank(*c) < tableRank(*earliest)) earliest = c;
  }
  return earliest;
}

bool ConstraintIndex::anyBetween(int code, const Unit* a, const Unit* b) const {
  return pairs_.count({code, a, b}) != 0;
}

bool ConstraintIndex::anyFrom(int code, const Unit* u) const {
  return from_.count({code, u}) != 0;
}

bool ConstraintIndex::anyNaming(int code, const Unit* u) const {
  return naming_.count({code, u}) != 0;
}

bool ConstraintIndex::anyNaming(const Unit* u) const {
  return naming_.count({kAnyCode, u}) != 0;
}

}  // namespace planwright
