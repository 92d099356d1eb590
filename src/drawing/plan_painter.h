// The plan itself on a canvas: rooms filled in their colours with walls
// around them, openings where accessways pass the walls between their
// rooms, windows, red outlines for units that violate a constraint, labels
// (name, length by width, area), a scale bar and a north arrow. Every
// drawing and every contact-sheet cell of a sized plan goes through here;
// each unit is drawn as its own group ("unit-N", of its kind's class).
#pragma once

#include <string>

#include "drawing/canvas.h"
#include "drawing/label_placement.h"
#include "drawing/page_box.h"
#include "drawing/plan_contents.h"

namespace planwright::drawing {

enum class LabelMode { Names, Numbers, None };

// Page units below which a label is left out rather than shrunk further.
constexpr double kSmallestLegibleLabel = 5;

// Plan feet to the page: uniform scale, north up.
struct PlanFrame {
  double scale = 1;            // page units per foot
  double left = 0, top = 0;    // where the extent's north-west corner lands
  double west = 0, north = 0;  // that corner in feet
  double pageX(double feetX) const { return left + (feetX - west) * scale; }
  double pageY(double feetY) const { return top + (north - feetY) * scale; }
  PageBox toPage(const PlanBox& b) const {
    return {pageX(b.west), pageY(b.north), pageX(b.east), pageY(b.south)};
  }
};

// The extent as large as fits in area, centred in it.
PlanFrame fitPlan(const PlanBox& extent, const PageBox& area);
// The extent at a given scale (page units per foot), centred in area.
PlanFrame centrePlan(const PlanBox& extent, const PageBox& area, double scale);

struct PlanStyle {
  LabelMode labels = LabelMode::Names;
  bool markViolations = true;
  bool dimensions = true;  // length by width under each name
  LabelSizes labelSizes;
  double lineScale = 1;     // line weights grow with the page: 1 at the default size
  std::string groupPrefix;  // before each group's id, where a page holds several plans
};

void paintPlan(Canvas& canvas, const PlanContents& plan, const PlanFrame& frame,
               const PlanStyle& style);

// The class of a unit's group: "boundary", "bedroom", ...
std::string unitClass(const PlanUnit& u);
// A room's size as plans write it: 12'-6" × 10'-0".
std::string dimensionText(double length, double width);

// A scale bar in feet, about a quarter of maxWidth long, its bar's top left
// at (x, y). Returns its height.
double paintScaleBar(Canvas& canvas, const PlanFrame& frame, double x, double y, double maxWidth,
                     double fontSize);
// An arrow pointing north (up) with an N above it, in a box `size` high
// centred on x whose top is y.
void paintNorthArrow(Canvas& canvas, double x, double y, double size);

}  // namespace planwright::drawing
