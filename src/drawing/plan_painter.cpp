#include "drawing/plan_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/text_style.h"
#include "drawing/topology_diagram.h"

namespace planwright::drawing {
namespace {

// Line widths in feet of the plan, kept between a hairline and a bold line.
constexpr double kWallFeet = 0.14;
constexpr double kThinnestWall = 0.6;
constexpr double kThickestWall = 2.6;
constexpr double kBoundaryWallScale = 2.0;
constexpr double kWindowScale = 2.8;
constexpr double kViolationScale = 1.8;

void rectangle(cairo_t* cr, const PageBox& b) {
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
}

bool isOpening(const PlanUnit& u) {
  return u.kind == Accessway && !u.isBoundary();
}

// Units whose walls are drawn and whose floor is filled.
bool isRoom(const PlanUnit& u) {
  return !u.isBoundary() && u.kind != Accessway && u.kind != Enclosure;
}

// Leaves every box out of what can be drawn, one clip per box: the clips
// intersect, so overlapping boxes stay left out too. Each box goes the other
// way round from the clip's extent, so the winding rule leaves its inside out.
void clipOut(cairo_t* cr, const std::vector<PageBox>& boxes) {
  for (const PageBox& b : boxes) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
    cairo_move_to(cr, b.left, b.top);
    cairo_line_to(cr, b.left, b.bottom);
    cairo_line_to(cr, b.right, b.bottom);
    cairo_line_to(cr, b.right, b.top);
    cairo_close_path(cr);
    cairo_clip(cr);
  }
}

template <typename Pick>
std::vector<PageBox> pageBoxes(const PlanContents& plan, const PlanFrame& frame, Pick pick) {
  std::vector<PageBox> boxes;
  for (const PlanUnit& u : plan.units) {
    if (pick(u) && u.box.length() > 0 && u.box.width() > 0) boxes.push_back(frame.toPage(u.box));
  }
  return boxes;
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A window: a thick glass-coloured line centred on its wall, with a thin
// light line down its middle as plans draw glazing.
void paintWindows(cairo_t* cr, const PlanUnit& u, const PlanFrame& frame, double wall) {
  const double cx = (u.box.west + u.box.east) / 2, cy = (u.box.south + u.box.north) / 2;
  struct Segment {
    double x1, y1, x2, y2;
  };
  std::vector<Segment> segments;
  const double* w = u.windows;
  if (w[North] > 0)
    segments.push_back({cx - w[North] / 2, u.box.north, cx + w[North] / 2, u.box.north});
  if (w[South] > 0)
    segments.push_back({cx - w[South] / 2, u.box.south, cx + w[South] / 2, u.box.south});
  if (w[West] > 0) segments.push_back({u.box.west, cy - w[West] / 2, u.box.west, cy + w[West] / 2});
  if (w[East] > 0) segments.push_back({u.box.east, cy - w[East] / 2, u.box.east, cy + w[East] / 2});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const Segment& s : segments) {
    const double x1 = frame.pageX(s.x1), y1 = frame.pageY(s.y1);
    const double x2 = frame.pageX(s.x2), y2 = frame.pageY(s.y2);
    setColour(cr, kGlass);
    cairo_set_line_width(cr, wall * kWindowScale);
    strokeLine(cr, x1, y1, x2, y2);
    setColour(cr, kPaper);
    cairo_set_line_width(cr, std::max(0.5, wall * 0.5));
    strokeLine(cr, x1, y1, x2, y2);
  }
}

std::string areaText(double area) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f sq. ft.", area);
  return text;
}

std::vector<LabelRequest> labelRequests(const PlanContents& plan, const PlanFrame& frame,
                                        LabelMode mode) {
  std::vector<LabelRequest> requests;
  if (mode == LabelMode::None) return requests;
  // Rooms and halls first; an enclosure's label only where its rooms leave room.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PlanUnit& u : plan.units) {
      if (u.isBoundary() || u.kind == Accessway) continue;
      if ((u.kind == Enclosure) != (pass == 1)) continue;
      LabelRequest r;
      r.unit = u.index;
      r.room = frame.toPage(u.box);
      r.lines.push_back(mode == LabelMode::Names ? u.name : std::to_string(u.index));
      r.lines.push_back(areaText(u.area));
      if (r.lines.front().empty()) r.lines.erase(r.lines.begin());
      requests.push_back(r);
    }
  }
  return requests;
}

// 1, 2 or 5 times a power of ten: the longest such length up to `most`.
double roundLength(double most) {
  const double decade = std::pow(10.0, std::floor(std::log10(most)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * decade <= most) return step * decade;
  }
  return decade;
}

std::string feetText(double feet) {
  char text[32];
  std::snprintf(text, sizeof text, feet < 1 ? "%.1f ft" : "%.0f ft", feet);
  return text;
}

}  // namespace

PlanFrame fitPlan(const PlanBox& extent, const PageBox& area) {
  PlanFrame f;
  f.scale = std::min(area.width() / extent.length(), area.height() / extent.width());
  f.west = extent.west;
  f.north = extent.north;
  f.left = area.centreX() - extent.length() * f.scale / 2;
  f.top = area.centreY() - extent.width() * f.scale / 2;
  return f;
}

void paintPlan(cairo_t* cr, const PlanContents& plan, const PlanFrame& frame,
               const PlanStyle& style) {
  if (isTopologyDiagram(plan)) return paintTopologyDiagram(cr, plan, frame, style);
  const double wall = std::clamp(kWallFeet * frame.scale, kThinnestWall, kThickestWall);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

  // Floors: the building's footprint, then each room over it.
  for (const PlanUnit& u : plan.units) {
    if (!u.isBoundary() && !isRoom(u)) continue;
    rectangle(cr, frame.toPage(u.box));
    setColour(cr, u.fill);
    cairo_fill(cr);
  }

  // Walls, broken where accessways pass through them.
  cairo_save(cr);
  // Walls stop where an accessway crosses them.
  clipOut(cr, pageBoxes(plan, frame, isOpening));
  for (const PlanUnit& u : plan.units) {
    if (isOpening(u)) continue;
    rectangle(cr, frame.toPage(u.box));
    if (u.isBoundary()) {
      setColour(cr, kBoundaryWall);
      cairo_set_line_width(cr, wall * kBoundaryWallScale);
    } else {
      setColour(cr, u.kind == Enclosure ? kEnclosureWall : kWall);
      cairo_set_line_width(cr, wall);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // An accessway's sides, where they cross the space between its rooms,
  // close the broken walls off as the jambs of an opening.
  cairo_save(cr);
  clipOut(cr, pageBoxes(plan, frame, isRoom));
  setColour(cr, kWall);
  cairo_set_line_width(cr, wall);
  for (const PlanUnit& u : plan.units) {
    if (!isOpening(u) || u.box.length() <= 0 || u.box.width() <= 0) continue;
    rectangle(cr, frame.toPage(u.box));
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  for (const PlanUnit& u : plan.units) paintWindows(cr, u, frame, wall);

  if (style.markViolations) {
    for (const PlanUnit& u : plan.units) {
      if (!u.violated) continue;
      rectangle(cr, frame.toPage(u.box));
      setColour(cr, kViolated);
      cairo_set_line_width(cr, wall * kViolationScale);
      cairo_stroke(cr);
    }
  }

  const MeasureText measure = [cr](const std::string& text, double size) {
    return measureText(cr, text, size);
  };
  for (const PlacedLabel& label :
       placeLabels(labelRequests(plan, frame, style.labels), measure, style.labelSizes)) {
    for (std::size_t k = 0; k < label.lines.size(); ++k) {
      const PlacedLine& line = label.lines[k];
      showText(cr, line.text, line.baselineX, line.baselineY, line.fontSize, Weight::Regular,
               k == 0 ? kInk : kMutedInk);
    }
  }
  cairo_restore(cr);
}

void paintScaleBar(cairo_t* cr, const PlanFrame& frame, double x, double y, double maxWidth,
                   double fontSize) {
  const double feet = roundLength(maxWidth / 4 / frame.scale);
  const double length = feet * frame.scale;
  const double height = fontSize * 0.5;
  constexpr int kSegments = 4;
  cairo_save(cr);
  cairo_set_line_width(cr, 0.8);
  for (int k = 0; k < kSegments; ++k) {
    cairo_rectangle(cr, x + k * length / kSegments, y, length / kSegments, height);
    setColour(cr, k % 2 == 0 ? kInk : kPaper);
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_stroke(cr);
  }
  const double baseline = y + height + fontSize * 1.2;
  showText(cr, "0", x - measureText(cr, "0", fontSize).width / 2, baseline, fontSize,
           Weight::Regular, kMutedInk);
  const std::string end = feetText(feet);
  showText(cr, end, x + length - measureText(cr, end, fontSize).width / 2, baseline, fontSize,
           Weight::Regular, kMutedInk);
  cairo_restore(cr);
}

void paintNorthArrow(cairo_t* cr, double x, double y, double size) {
  const double letter = size * 0.38;
  const TextSize n = measureText(cr, "N", letter, Weight::Bold);
  showText(cr, "N", x - n.width / 2, y + n.ascent, letter, Weight::Bold, kInk);
  const double top = y + n.height + size * 0.04, bottom = y + size;
  const double half = size * 0.16;
  cairo_save(cr);
  // The left half filled, the right half outlined, as plans draw it.
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x - half, bottom);
  cairo_line_to(cr, x, bottom - size * 0.14);
  cairo_close_path(cr);
  setColour(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x + half, bottom);
  cairo_line_to(cr, x, bottom - size * 0.14);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace planwright::drawing
