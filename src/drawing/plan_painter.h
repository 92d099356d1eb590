// The plan itself on a Cairo context: rooms filled in their colours with
// walls around them, openings where accessways cross walls, windows, red
// outlines for units that violate a constraint, labels, a scale bar and a
// north arrow. Every drawing and every contact-sheet cell goes through here.
#pragma once

#include <cairo.h>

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

struct PlanStyle {
  LabelMode labels = LabelMode::Names;
  bool markViolations = true;
  LabelSizes labelSizes;
};

void paintPlan(cairo_t* cr, const PlanContents& plan, const PlanFrame& frame,
               const PlanStyle& style);

// A scale bar in feet, about a quarter of maxWidth long, its bar's top left
// at (x, y).
void paintScaleBar(cairo_t* cr, const PlanFrame& frame, double x, double y, double maxWidth,
                   double fontSize);
// An arrow pointing north (up) with an N above it, in a box `size` high
// centred on x whose top is y.
void paintNorthArrow(cairo_t* cr, double x, double y, double size);

}  // namespace planwright::drawing
