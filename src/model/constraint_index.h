// Where a building's constraints are, by code and units. The constraint
// types ask on every filing whether a pair already has constraints of the
// kinds they replace; the tables can only answer that by a scan of every
// constraint, which made filing quadratic in the design. The building keeps
// this index in step with its tables on every addition and removal.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace planwright {

class Constraint;
class Unit;

class ConstraintIndex {
 public:
  // c is filed in the tables and must keep its code and units while it is.
  void add(Constraint* c);
  void remove(const Constraint* c);
  void clear();

  // The first in table order of the constraints with this code from a to b,
  // or null.
  Constraint* first(int code, const Unit* a, const Unit* b) const;
  // Calls f(constraint) for each constraint with this code from a to b.
  template <typename F>
  void forEach(int code, const Unit* a, const Unit* b, F&& f) const {
    const auto found = pairs_.find({code, a, b});
    if (found == pairs_.end()) return;
    f(*found->second.first);
    for (Constraint* c : found->second.later) f(*c);
  }
  bool anyBetween(int code, const Unit* a, const Unit* b) const;
  bool anyFrom(int code, const Unit* u) const;
  bool anyNaming(int code, const Unit* u) const;
  // Of any code.
  bool anyNaming(const Unit* u) const;

 private:
  struct PairKey {
    int code;
    const Unit* a;
    const Unit* b;
    bool operator==(const PairKey& o) const { return code == o.code && a == o.a && b == o.b; }
  };
  struct UnitKey {
    int code;  // kAnyCode for a count over every code
    const Unit* u;
    bool operator==(const UnitKey& o) const { return code == o.code && u == o.u; }
  };
  struct Hash {
    std::size_t operator()(const PairKey& k) const;
    std::size_t operator()(const UnitKey& k) const;
  };
  // A pair rarely has two constraints of one code, so the first is kept in
  // place and only the others cost an allocation. Both in filing order.
  struct Filed {
    Constraint* first = nullptr;
    std::vector<Constraint*> later;
  };
  static constexpr int kAnyCode = -1;

  void count(std::unordered_map<UnitKey, int, Hash>& counts, UnitKey key, int change);

  std::unordered_map<PairKey, Filed, Hash> pairs_;
  std::unordered_map<UnitKey, int, Hash> from_;    // constraints by code and first unit
  std::unordered_map<UnitKey, int, Hash> naming_;  // by code (and any code) and either unit
};

}  // namespace planwright
