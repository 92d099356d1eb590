// The exhaustive proof that no arrangement of a design exists. Two rooms of
// at most 10' North to South, one with a window on the North wall and one on
// the South, joined by an accessway of at most 6': together they span at
// most 26', and each window lets its room stop a foot short of its wall, so
// no boundary deeper than 28' has a plan. None of the quick proofs sees it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "constructed_program.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/arrangement_proof.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/joined_rooms.h"

namespace planwright {
namespace {

using namespace restoration;

// The two joined rooms in a boundary at least `leastDepth` deep.
std::unique_ptr<Building> makeChain(double leastDepth) {
  auto b = testing::makeJoinedRooms(2, {{0, North}, {1, South}}, {{0, 1}});
  for (int r = 1; r <= 2; ++r) {
    const Unit* u = b->units[r].get();
    b->setConstraintValue(kMaxWidth, u, u, 10.0);
  }
  const Unit* site = b->boundary();
  b->setConstraintValue(kMinWidth, site, site, leastDepth);
  return b;
}

class ArrangementProofTest : public testing::InScratchDirectory {};

TEST_F(ArrangementProofTest, AChainTooShortForItsBoundaryHasNoPlan) {
  const std::unique_ptr<Building> b = makeChain(29.0);
  ASSERT_FALSE(noPlanReason(*b).has_value());  // not a quick proof's case
  const ArrangementProof proof = proveNoArrangement(*b);
  ASSERT_EQ(proof.status, ArrangementProofStatus::NoPlan);
  EXPECT_NE(proof.reason.find("Room 1 (unit 1) and Room 2 (unit 2), with their accessways"),
            std::string::npos)
      << proof.reason;
}

// At 27.5' deep a plan exists; the one below passes the model's own test,
// though it uses up the foot each window allows and the accessway's 6'. The
// rooms' proportions are bounded too (their squares meet the ratios).
TEST_F(ArrangementProofTest, NoProofWhereAHandLaidPlanFits) {
  const std::unique_ptr<Building> b = makeChain(27.5);
  for (int r = 1; r <= 2; ++r) {
    Unit* u = b->units[r].get();
    b->constraintType(kLengthToWidthRatiosType)->apply(u, u);
  }
  struct Box {
    double west, east, south, north;
  };
  const Box boxes[] = {{0.0, 30.0, 0.0, 27.5},   // the boundary
                       {5.0, 15.0, 16.6, 26.6},  // Room 1, 0.9' below the North wall
                       {5.0, 15.0, 0.9, 10.9},   // Room 2
                       {8.0, 11.5, 10.9, 16.6}};
  for (int u = 0; u < 4; ++u) {
    Unit& unit = *b->units[u];
    unit.x = boxes[u].west;
    unit.y = boxes[u].south;
    unit.westExtent = unit.southExtent = 0.0;
    unit.eastExtent = boxes[u].east - boxes[u].west;
    unit.northExtent = boxes[u].north - boxes[u].south;
  }
  std::vector<std::string> broken;
  b->forEachConstraint([&](const Constraint& c) {
    if (b->isViolated(c)) broken.push_back(std::to_string(c.code) + " " + c.unitA->name);
  });
  ASSERT_EQ(broken, std::vector<std::string>{});
  EXPECT_EQ(proveNoArrangement(*b).status, ArrangementProofStatus::Possible);
}

TEST_F(ArrangementProofTest, AStopAskedForEndsTheSearchWithoutAProof) {
  const std::unique_ptr<Building> b = makeChain(29.0);
  ArrangementProofOptions options;
  options.shouldStop = [] { return true; };
  const ArrangementProof proof = proveNoArrangement(*b, options);
  EXPECT_EQ(proof.status, ArrangementProofStatus::Interrupted);
  EXPECT_EQ(proof.reason, "");
}

// Every constructed program has a plan: a proof that one has none is a fault
// of the proof. The search finds their points in well under a second each;
// the bound only keeps a slow machine from waiting the default's minute.
TEST_F(ArrangementProofTest, NoProofFiresOnAProgramThatHasAPlan) {
  ArrangementProofOptions options;
  options.secondsLimit = 10.0;
  for (const int rooms : {3, 5, 8, 12, 16}) {
    for (unsigned seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE(std::to_string(rooms) + " rooms, seed " + std::to_string(seed));
      std::string fault;
      const auto b = bench::makeConstructedProgram(rooms, seed, &fault);
      ASSERT_NE(b, nullptr) << fault;
      EXPECT_NE(proveNoArrangement(*b, options).status, ArrangementProofStatus::NoPlan);
    }
  }
}

}  // namespace
}  // namespace planwright
