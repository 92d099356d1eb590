// The constructed benchmark programs: each reference plan meets every
// constraint strictly (checked here constraint by constraint, apart from the
// generator's own certificate), its accessways join every room in a tree,
// and the start handed out is that program piled up near the centre.
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "constructed_program.h"
#include "layout_designs.h"
#include "optimizer/design_vector.h"
#include "optimizer/restoration/feasibility_restoration.h"

namespace planwright::bench {
namespace {

std::vector<std::string> brokenConstraints(const Building& b) {
  std::vector<std::string> broken;
  b.forEachConstraint([&](const Constraint& c) {
    const double v = c.evaluate();
    if (c.inequality ? !(v < 0.0) : std::abs(v) > 1e-4) {
      broken.push_back(std::to_string(c.code) + " " + c.unitA->name + "/" + c.unitB->name);
    }
  });
  return broken;
}

struct Counts {
  int rooms = 0;
  int accessways = 0;
  int windows = 0;
  bool joined = false;  // the accessways reach every room
};

Counts countsOf(const Building& b) {
  Counts n;
  std::vector<int> parent(b.unitCount);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&](int u) {
    while (parent[u] != u) u = parent[u];
    return u;
  };
  int firstRoom = -1;
  for (int i = 1; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (u.kind == Accessway) {
      ++n.accessways;
      parent[root(u.endA->index)] = root(u.endB->index);
      continue;
    }
    ++n.rooms;
    if (firstRoom < 0) firstRoom = i;
    for (int side = 0; side < kSideCount; ++side) n.windows += u.windowFlags[side];
  }
  n.joined = true;
  for (int i = 1; i < b.unitCount; ++i) {
    if (b.units[i]->kind != Accessway) n.joined &= root(i) == root(firstRoom);
  }
  return n;
}

std::vector<double> variablesOf(const Building& b) {
  std::vector<double> x(designVariableCount(b));
  getDesignVariables(b, x.data(), static_cast<int>(x.size()));
  return x;
}

struct Program {
  int rooms;
  unsigned seed;
};

// From a plan a single room wide to one that outgrows the boundary's default
// size limits.
constexpr Program kPrograms[] = {{3, 1}, {5, 2}, {8, 3}, {12, 4}, {23, 5}, {50, 6}};

TEST(ConstructedProgramTest, ReferencePlansMeetEveryConstraintStrictly) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(std::to_string(p.rooms) + " rooms, seed " + std::to_string(p.seed));
    const ConstructedProgram c = constructReferencePlan(p.rooms, p.seed);
    ASSERT_NE(c.building, nullptr) << c.fault;
    const Building& b = *c.building;
    EXPECT_EQ(brokenConstraints(b), std::vector<std::string>{});
    EXPECT_TRUE(meetsEveryInequality(b));  // the design's bounds too
    const Counts n = countsOf(b);
    EXPECT_EQ(n.rooms, p.rooms);
    EXPECT_EQ(n.accessways, p.rooms - 1);
    EXPECT_TRUE(n.joined);
    EXPECT_GE(n.windows, 1);
    EXPECT_LE(n.windows, std::max(1, p.rooms / kRoomsPerWindow));
  }
}

TEST(ConstructedProgramTest, TheStartIsTheProgramPiledUpNearTheCentre) {
  const Program p = kPrograms[3];
  std::string fault;
  const auto start = makeConstructedProgram(p.rooms, p.seed, &fault);
  ASSERT_NE(start, nullptr) << fault;
  const ConstructedProgram reference = constructReferencePlan(p.rooms, p.seed);
  ASSERT_NE(reference.building, nullptr) << reference.fault;
  const Building& plan = *reference.building;
  ASSERT_EQ(start->unitCount, plan.unitCount);
  EXPECT_EQ(start->totalConstraintCount(), plan.totalConstraintCount());
  const double reach = kDefaultStartSpread * std::sqrt(plan.boundary()->area()) / 2.0;
  for (int i = 1; i < start->unitCount; ++i) {
    const Unit& u = *start->units[i];
    SCOPED_TRACE(u.name);
    EXPECT_EQ(u.kind, plan.units[i]->kind);
    for (int side = 0; side < kSideCount; ++side) {
      EXPECT_EQ(u.windowFlags[side], plan.units[i]->windowFlags[side]);
      EXPECT_EQ(u.windowLength(side), 0.0);
    }
    if (u.kind == Accessway) {
      EXPECT_EQ(u.area(), 0.0);
      continue;
    }
    EXPECT_EQ(u.length(), 2 * kDefaultExtent);
    EXPECT_EQ(u.width(), 2 * kDefaultExtent);
    EXPECT_LE(std::abs(u.centerX()), reach);
    EXPECT_LE(std::abs(u.centerY()), reach);
  }
  EXPECT_FALSE(meetsEveryInequality(*start));

  // The same program for the same seed, another for another seed.
  EXPECT_EQ(variablesOf(*makeConstructedProgram(p.rooms, p.seed, &fault)), variablesOf(*start));
  EXPECT_NE(variablesOf(*makeConstructedProgram(p.rooms, p.seed + 1, &fault)), variablesOf(*start));
}

}  // namespace
}  // namespace planwright::bench
