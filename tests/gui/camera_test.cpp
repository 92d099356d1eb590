// The projection's depth range: the ordinary views keep the planes they
// always had, and a plan wider than the far plane reaches, fitted to the
// window, tilted or zoomed away from, lies between the planes whole.
#include <cmath>
#include <vector>

#include "gui/camera.h"
#include "gui_fixtures.h"

namespace planwright {
namespace {

struct Corner {
  double x, y, z;
};

// The depth of p from the eye: the view, then the eye cameraDistance up +z.
double depthOf(const double* m, double distance, Corner p) {
  return distance - (m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

struct Case {
  const char* label;
  double length, width;  // of the boundary, feet
  double tiltDegrees;    // about the screen's horizontal axis, after the fit
  double distance;       // the eye's distance after the fit; 0 keeps the fit's
  bool ordinary;         // the planes must be today's
};

class CameraTest : public testing::FrontEndTest {
 protected:
  void show(const Case& c) {
    Unit& site = *building().boundary();
    site.eastExtent = site.westExtent = c.length / 2;
    site.northExtent = site.southExtent = c.width / 2;
    gui::fitView(ui);
    const double a = c.tiltDegrees * 3.14159265358979323846 / 180;
    ui.viewMatrix[5] = std::cos(a);
    ui.viewMatrix[6] = std::sin(a);
    ui.viewMatrix[9] = -std::sin(a);
    ui.viewMatrix[10] = std::cos(a);
    if (c.distance > 0) ui.cameraDistance = static_cast<float>(c.distance);
  }
  std::vector<Corner> corners() {
    const Unit& site = *building().boundary();
    std::vector<Corner> all;
    for (double x : {site.westEdge(), site.eastEdge()})
      for (double y : {site.southEdge(), site.northEdge()})
        for (double z : {0.0, site.wallHeight}) all.push_back({x, y, z});
    return all;
  }
};

TEST_F(CameraTest, PlansLieBetweenTheClipPlanesAndOrdinaryViewsKeepTheirPlanes) {
  const Case cases[] = {
      {"the start-up boundary", 10, 10, 0, 0, true},
      {"a house fitted", 60, 40, 0, 0, true},
      {"a house fitted and tilted", 60, 40, 60, 0, true},
      {"a 500-ft plan fitted", 500, 300, 0, 0, true},
      {"a 900-ft plan fitted", 900, 400, 0, 0, false},
      {"a 900-ft plan fitted and tilted", 900, 400, 60, 0, false},
      {"a 2,400-ft plan fitted", 2400, 600, 0, 0, false},
      {"a house zoomed away from", 60, 40, 0, 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    show(c);
    const gui::ClipPlanes planes = gui::clipPlanesFor(building(), ui.viewMatrix, ui.cameraDistance);
    if (c.ordinary) {
      EXPECT_EQ(planes.nearPlane, gui::kNearPlane);
      EXPECT_EQ(planes.farPlane, gui::kFarPlane);
    }
    for (const Corner& p : corners()) {
      const double depth = depthOf(ui.viewMatrix, ui.cameraDistance, p);
      EXPECT_GT(depth, planes.nearPlane) << p.x << ", " << p.y << ", " << p.z;
      EXPECT_LT(depth, planes.farPlane) << p.x << ", " << p.y << ", " << p.z;
    }
    // The depth buffer resolves no coarser than with today's planes.
    EXPECT_LE(planes.farPlane / planes.nearPlane, gui::kFarPlane / gui::kNearPlane);
  }
}

}  // namespace
}  // namespace planwright
