// Chains of joins between rooms on opposite walls, stretched along the
// chain for a global placement: only the chain's rooms and only along it,
// never beyond a room's most, and a restoration with the stretch still finds
// a plan where a chain must span the plan.
#include <memory>
#include <vector>

#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/joined_rooms.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"
#include "optimizer/restoration/wall_chains.h"

namespace planwright {
namespace {

using namespace restoration;

using testing::Join;
using testing::Window;

// Rooms 1 (North) - 2 - 3 (South) across the plan, Room 4 (East) off Room 2
// and Room 5 off Room 4.
std::unique_ptr<Building> chainAcross() {
  return testing::makeJoinedRooms(5, {{0, North}, {2, South}, {3, East}},
                                  {{0, 1}, {1, 2}, {1, 3}, {3, 4}});
}

class WallChainsTest : public testing::InScratchDirectory {};

std::vector<Box> boxesWithSite(size_t count, double side) {
  std::vector<Box> boxes(count);
  boxes[0].lo[kAxisX] = boxes[0].lo[kAxisY] = -side / 2;
  boxes[0].hi[kAxisX] = boxes[0].hi[kAxisY] = side / 2;
  return boxes;
}

TEST_F(WallChainsTest, WallChainsStretchOnlyTheChainAlongItWithinTheirMost) {
  auto b = chainAcross();
  b->setConstraintValue(kMaxWidth, b->units[2].get(), b->units[2].get(), 12.0);
  const LayoutProgram p = readLayoutProgram(*b);
  const std::vector<Box> boxes = boxesWithSite(p.rects.size(), 100.0);
  const std::vector<ShapeLimits> chosen = chooseShapes(p, boxes);
  std::vector<ShapeLimits> stretched = chosen;
  stretchWallChains(p, boxes, 0.6, stretched);
  const auto rect = [&](int room) { return p.rectOfUnit[room + 1]; };
  // Rooms 1 to 3 share 60' less two gaps of a foot, Room 2 no more than 12'.
  const double scale =
      (0.6 * 100.0 - 2.0) / (chosen[rect(0)].least[kAxisY] + chosen[rect(1)].least[kAxisY] +
                             chosen[rect(2)].least[kAxisY]);
  ASSERT_GT(scale, 1.0);
  EXPECT_NEAR(stretched[rect(0)].least[kAxisY], scale * chosen[rect(0)].least[kAxisY], 1e-9);
  EXPECT_NEAR(stretched[rect(2)].least[kAxisY], scale * chosen[rect(2)].least[kAxisY], 1e-9);
  EXPECT_LE(stretched[rect(1)].least[kAxisY], stretched[rect(1)].most[kAxisY]);
  EXPECT_GT(stretched[rect(1)].least[kAxisY], chosen[rect(1)].least[kAxisY]);
  for (size_t k = 0; k < p.rects.size(); ++k) {
    EXPECT_EQ(stretched[k].least[kAxisX], chosen[k].least[kAxisX]);
    const bool onChain = k == static_cast<size_t>(rect(0)) || k == static_cast<size_t>(rect(1)) ||
                         k == static_cast<size_t>(rect(2));
    if (!onChain) {
      EXPECT_EQ(stretched[k].least[kAxisY], chosen[k].least[kAxisY]);
    }
  }
  std::vector<ShapeLimits> unstretched = chosen;
  stretchWallChains(p, boxes, 0.0, unstretched);
  EXPECT_EQ(unstretched[rect(0)].least[kAxisY], chosen[rect(0)].least[kAxisY]);
}

TEST_F(WallChainsTest, AChainAcrossThePlanRestoresWithTheStretch) {
  for (const double share : {0.0, 0.6}) {
    SCOPED_TRACE(share);
    auto b = chainAcross();
    RestorationOptions options;
    options.wallChainShare = share;
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality, options);
    EXPECT_TRUE(r.restored()) << r.message;
  }
}

}  // namespace
}  // namespace planwright
