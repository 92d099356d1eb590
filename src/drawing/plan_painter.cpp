/*
 * Paints a plan onto a canvas, along with its scale bar and north arrow. A PlanFrame from fitPlan
 * or centrePlan maps feet to the page, and paintPlan takes its line widths from that frame's
 * scale. It settles the labels and openings for the whole plan before painting, then works in
 * layers: building and rooms, doorways cut through their walls, and violation outlines on top. The
 * order matters, since each layer covers what lies beneath it.
 */
#include "drawing/plan_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "drawing/openings.h"

namespace planwright::drawing {
namespace {

// Line widths in feet of the plan, kept between a hairline and a bold line
// (both in page units at the default page size).
constexpr double kWallFeet = 0.14;
constexpr double kThinnestWall = 0.6;
constexpr double kThickestWall = 2.6;
// From here on the scales are multiples of the clamped wall width, not feet, so lines keep their
// proportions at any plan scale.
constexpr double kBoundaryWallScale = 2.0;
constexpr double kWindowScale = 2.8;
constexpr double kViolationScale = 1.8;
constexpr double kJambScale = 0.7;
// A window side whose window has no length: a tick across the wall this
// many wall widths long.
constexpr double kTickScale = 5.0;

// The same test findOpenings uses to pick accessways; paintPlan leaves these units to its second
// pass.
bool isOpening(const PlanUnit& u) {
  return u.kind == Accessway && !u.isBoundary();
}

// Units whose floor is filled.
bool hasFloor(const PlanUnit& u) {
  return !u.isBoundary() && u.kind != Accessway && u.kind != Enclosure;
}

struct Weights {
  double wall = 1;
  double boundary() const { return wall * kBoundaryWallScale; }
};

// A window: a thick glass-coloured line centred on its wall, with a thin
// light line down its middle as plans draw glazing. A side marked for a
// window of no length gets a tick across its wall's midpoint.
void paintWindows(Canvas& canvas, const PlanUnit& u, const PlanFrame& frame, const Weights& w) {
  const double cx = (u.box.west + u.box.east) / 2, cy = (u.box.south + u.box.north) / 2;
  for (int side = 0; side < kSideCount; ++side) {
    if (!u.windowed[side]) continue;
    const bool eastWest = side == North || side == South;
    const double across = side == North   ? u.box.north
                          : side == South ? u.box.south
                          : side == East  ? u.box.east
                                          : u.box.west;
    // The window is centred on its side, so only its length is needed to place it.
    const double half = u.windows[side] / 2;
    PagePoint a, b;
    if (eastWest) {
      a = {frame.pageX(cx - half), frame.pageY(across)};
      b = {frame.pageX(cx + half), frame.pageY(across)};
    } else {
      a = {frame.pageX(across), frame.pageY(cy - half)};
      b = {frame.pageX(across), frame.pageY(cy + half)};
    }
    // Compared on the page, so a very short window becomes a tick too: at 10 units a foot and a
    // wall 1.4 wide, a 0.1 foot window is 1 unit long and gets a tick of 7.
    if (std::hypot(b.x - a.x, b.y - a.y) < w.wall) {
      const double tick = w.wall * kTickScale / 2;
      const PagePoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const PagePoint t1 = eastWest ? PagePoint{m.x, m.y - tick} : PagePoint{m.x - tick, m.y};
      const PagePoint t2 = eastWest ? PagePoint{m.x, m.y + tick} : PagePoint{m.x + tick, m.y};
      canvas.line(t1, t2, {kGlass, w.wall, 0});
      continue;
    }
    canvas.line(a, b, {kGlass, w.wall * kWindowScale, 0});
    canvas.line(a, b, {kPaper, std::max(0.5, w.wall * 0.5), 0});
  }
}

const PlanUnit* unitAt(const PlanContents& plan, int index) {
  for (const PlanUnit& u : plan.units) {
    if (u.index == index) return &u;
  }
  return nullptr;
}

// What shows on one side of a wall once it is cut: the floor of the unit
// that lies there (a room before the building's own floor), or paper
// outside the building.
Rgb floorBeside(const PlanContents& plan, const Opening& o, double sideSign) {
  const PlanUnit* best = nullptr;
  for (int index : {o.between[0], o.between[1], static_cast<int>(kBoundary)}) {
    const PlanUnit* u = unitAt(plan, index);
    if (u == nullptr) continue;
    // How far the unit extends past the wall on the side asked for. With the wall at y 10 and a
    // room from 10 to 22, the north side gives 12 and the room counts; the south side gives 0 and
    // it is passed over.
    const double reach = o.eastWest ? (sideSign > 0 ? u->box.north : u->box.south)
                                    : (sideSign > 0 ? u->box.east : u->box.west);
    if ((reach - o.across) * sideSign <= kSameWall) continue;
    // A room once found is kept; the boundary or an enclosure gives way to a later candidate.
    if (best == nullptr || (best->isBoundary() || best->kind == Enclosure)) best = u;
  }
  if (best == nullptr) return kPaper;
  // An enclosure has no fill of its own, so the building's floor is what shows inside it.
  if (best->kind == Enclosure || best->isBoundary()) {
    const PlanUnit* boundary = unitAt(plan, kBoundary);
    return boundary != nullptr ? boundary->fill : kPaper;
  }
  return best->fill;
}

// The doorway: the wall's whole stroke painted over with the floors on
// either side, and a jamb across each end of the gap.
void paintOpening(Canvas& canvas, const PlanContents& plan, const Opening& o,
                  const PlanFrame& frame, const Weights& w) {
  const bool onBoundary = o.between[0] == kBoundary || o.between[1] == kBoundary;
  // Half the stroke to be hidden, plus a small margin so no sliver of wall remains. The boundary's
  // stroke is wider and needs a deeper cut: for a wall of 1.4, 1.54 on the boundary and 0.84
  // elsewhere.
  const double depth = (onBoundary ? w.boundary() : w.wall) / 2 + 0.1 * w.wall;
  // Half a jamb's width, so that each jamb's outer edge falls on the end of the doorway. An
  // opening too narrow for both insets is not painted and its wall stays whole.
  const double cut = std::max(0.0, 0.5 * w.wall * kJambScale);
  if (o.eastWest) {
    // Page y grows downwards, so the strip above the wall is its north side, +1.
    const double y = frame.pageY(o.across);
    const double x1 = frame.pageX(o.from) + cut, x2 = frame.pageX(o.to) - cut;
    if (x2 <= x1) return;
    canvas.fillBox({x1, y - depth, x2, y}, floorBeside(plan, o, +1));
    canvas.fillBox({x1, y, x2, y + depth}, floorBeside(plan, o, -1));
    for (double x : {x1, x2})
      canvas.line({x, y - depth}, {x, y + depth}, {kWall, w.wall * kJambScale, 0});
  } else {
    const double x = frame.pageX(o.across);
    // The north end, o.to, is the upper one on the page and so gives the smaller y.
    const double y1 = frame.pageY(o.to) + cut, y2 = frame.pageY(o.from) - cut;
    if (y2 <= y1) return;
    canvas.fillBox({x - depth, y1, x, y2}, floorBeside(plan, o, -1));
    canvas.fillBox({x, y1, x + depth, y2}, floorBeside(plan, o, +1));
    for (double y : {y1, y2})
      canvas.line({x - depth, y}, {x + depth, y}, {kWall, w.wall * kJambScale, 0});
  }
}

std::string areaText(double area) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f sq. ft.", area);
  return text;
}

std::vector<LabelRequest> labelRequests(const PlanContents& plan, const PlanFrame& frame,
                                        const PlanStyle& style) {
  // The order is a priority: placeLabels turns down a label that overlaps one already placed.
  std::vector<LabelRequest> requests;
  if (style.labels == LabelMode::None) return requests;
  // Rooms and halls first; an enclosure's label only where its rooms leave room.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PlanUnit& u : plan.units) {
      if (u.isBoundary() || u.kind == Accessway) continue;
      if ((u.kind == Enclosure) != (pass == 1)) continue;
      LabelRequest r;
      r.unit = u.index;
      r.room = frame.toPage(u.box);
      const std::string first = style.labels == LabelMode::Names ? u.name : std::to_string(u.index);
      // placeLabels drops lines from the end, so the area goes first, then the dimensions, and the
      // name last. A room without a name starts with its next line, which is then set at the full
      // size.
      if (!first.empty()) r.lines.push_back(first);
      if (style.dimensions) r.lines.push_back(dimensionText(u.box.length(), u.box.width()));
      r.lines.push_back(areaText(u.area));
      requests.push_back(r);
    }
  }
  return requests;
}

void paintLabel(Canvas& canvas, const PlacedLabel& label) {
  for (std::size_t k = 0; k < label.lines.size(); ++k) {
    const PlacedLine& line = label.lines[k];
    // The baselines were worked out from Regular text in paintPlan's measure; another weight here
    // would put the lines off centre.
    canvas.text(line.text, line.baselineX, line.baselineY, line.fontSize, Weight::Regular,
                k == 0 ? kInk : kMutedInk);
  }
}

void paintUnit(Canvas& canvas, const PlanUnit& u, const PlanFrame& frame, const Weights& w,
               const std::map<int, PlacedLabel>& labels) {
  const PageBox box = frame.toPage(u.box);
  // The fill goes before the outline, or it would cover the inner half of the stroke. An enclosure
  // is only outlined, leaving the building's floor in view.
  if (u.isBoundary() || hasFloor(u)) canvas.fillBox(box, u.fill);
  if (u.isBoundary()) {
    canvas.strokeBox(box, {kBoundaryWall, w.boundary(), 0});
  } else {
    canvas.strokeBox(box, {u.kind == Enclosure ? kEnclosureWall : kWall, w.wall, 0});
  }
  paintWindows(canvas, u, frame, w);
  const auto label = labels.find(u.index);
  if (label != labels.end()) paintLabel(canvas, label->second);
}

// 1, 2 or 5 times a power of ten: the longest such length up to `most`.
double roundLength(double most) {
  // For 37 the decade is 10: 50 is too long, 20 fits and is returned. The length has to be above
  // zero for the logarithm to be finite.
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

// Feet and whole inches: 12'-6".
std::string feetAndInches(double feet) {
  // Rounded to inches before splitting, so 11.99 feet gives 144 inches and 12'-0", not 11'-12".
  const long inches = std::lround(std::abs(feet) * 12);
  char text[48];
  std::snprintf(text, sizeof text, "%ld'-%ld\"", inches / 12, inches % 12);
  return text;
}

}  // namespace

// The smaller ratio lets both directions fit: 40 by 30 feet in a 400 by 400 area allows 10 and
// 13.3, so the scale is 10. The extent needs a length and width above zero, which describePlan
// provides.
PlanFrame fitPlan(const PlanBox& extent, const PageBox& area) {
  return centrePlan(extent, area,
                    std::min(area.width() / extent.length(), area.height() / extent.width()));
}

// Ties the plan's north-west corner to the page point that centres it. For 40 by 30 feet at scale
// 10 in a 400 by 400 area, left is 0 and top is 50. A scale too large for the area overhangs it
// equally on opposite sides.
PlanFrame centrePlan(const PlanBox& extent, const PageBox& area, double scale) {
  PlanFrame f;
  f.scale = scale;
  f.west = extent.west;
  f.north = extent.north;
  f.left = area.centreX() - extent.length() * f.scale / 2;
  f.top = area.centreY() - extent.width() * f.scale / 2;
  return f;
}

std::string unitClass(const PlanUnit& u) {
  if (u.isBoundary()) return "boundary";
  std::string name = kindName(u.kind);
  // The unsigned char matters: tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string dimensionText(double length, double width) {
  return feetAndInches(length) + " \xC3\x97 " + feetAndInches(width);
}

void paintPlan(Canvas& canvas, const PlanContents& plan, const PlanFrame& frame,
               const PlanStyle& style) {
  Weights w;
  // With a lineScale of 1, 10 units a foot gives a wall of 1.4, while 30 would give 4.2 and is
  // held at 2.6.
  w.wall = std::clamp(kWallFeet * frame.scale, kThinnestWall * style.lineScale,
                      kThickestWall * style.lineScale);

  const MeasureText measure = [&canvas](const std::string& text, double size) {
    return canvas.measure(text, size, Weight::Regular);
  };
  // Placed for the whole plan before anything is painted, because each label depends on those
  // already placed; paintUnit then looks its own up by unit index.
  std::map<int, PlacedLabel> labels;
  for (const PlacedLabel& label :
       placeLabels(labelRequests(plan, frame, style), measure, style.labelSizes)) {
    labels.emplace(label.unit, label);
  }

  // The building, then its rooms over its floor, then the openings through
  // their walls: each unit as its own group.
  const std::vector<Opening> openings = findOpenings(plan);
  // Doorways wait until all the rooms are done, since two rooms sharing a wall both stroke it and
  // the later one would close the gap again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PlanUnit& u : plan.units) {
      if (isOpening(u) != (pass == 1)) continue;
      // An accessway for which no opening was found still gets its group, left empty.
      canvas.beginGroup(style.groupPrefix + "unit-" + std::to_string(u.index), unitClass(u));
      if (pass == 0) {
        paintUnit(canvas, u, frame, w, labels);
      } else {
        for (const Opening& o : openings) {
          if (o.accessway == u.index) paintOpening(canvas, plan, o, frame, w);
        }
      }
      canvas.endGroup();
    }
  }

  // Last, so the outlines lie over walls and doorways. A violated accessway is outlined here too,
  // though it has no outline otherwise.
  if (style.markViolations) {
    canvas.beginGroup(style.groupPrefix + "violations", "violations");
    for (const PlanUnit& u : plan.units) {
      if (u.violated)
        canvas.strokeBox(frame.toPage(u.box), {kViolated, w.wall * kViolationScale, 0});
    }
    canvas.endGroup();
  }
}

double paintScaleBar(Canvas& canvas, const PlanFrame& frame, double x, double y, double maxWidth,
                     double fontSize) {
  // At most a quarter of maxWidth: 480 at 10 units a foot allows 12 feet, which becomes a bar of
  // 10 feet, 100 units long. Both maxWidth and the scale have to be above zero.
  const double feet = roundLength(maxWidth / 4 / frame.scale);
  const double length = feet * frame.scale;
  const double height = fontSize * 0.5;
  constexpr int kSegments = 4;
  canvas.beginGroup("scale-bar", "scale-bar");
  for (int k = 0; k < kSegments; ++k) {
    const PageBox piece{x + k * length / kSegments, y, x + (k + 1) * length / kSegments,
                        y + height};
    canvas.fillBox(piece, k % 2 == 0 ? kInk : kPaper);
    canvas.strokeBox(piece, {kInk, 0.8, 0});
  }
  const double baseline = y + height + fontSize * 1.2;
  // Centred under the bar's end, so half the figure's width reaches left of x; the end figure
  // overhangs on the right likewise.
  canvas.text("0", x - canvas.measure("0", fontSize, Weight::Regular).width / 2, baseline, fontSize,
              Weight::Regular, kMutedInk);
  const std::string end = feetText(feet);
  canvas.text(end, x + length - canvas.measure(end, fontSize, Weight::Regular).width / 2, baseline,
              fontSize, Weight::Regular, kMutedInk);
  canvas.endGroup();
  // The height taken up below y, for stacking what follows: twice the font size, so 20 for a size
  // of 10.
  return baseline + fontSize * 0.3 - y;
}

// Draws the letter and arrow centred on x, between y and y + size. The arrow gets the height the
// measured letter leaves: at size 50 the letter is set at 19, the arrow is 16 wide and the notch
// in its foot is 7 deep.
void paintNorthArrow(Canvas& canvas, double x, double y, double size) {
  const double letter = size * 0.38;
  const TextSize n = canvas.measure("N", letter, Weight::Bold);
  canvas.beginGroup("north-arrow", "north-arrow");
  canvas.text("N", x - n.width / 2, y + n.ascent, letter, Weight::Bold, kInk);
  const double top = y + n.height + size * 0.04, bottom = y + size;
  const double half = size * 0.16;
  // The left half filled, the right half outlined, as plans draw it.
  canvas.fillPolygon({{x, top}, {x - half, bottom}, {x, bottom - size * 0.14}}, kInk);
  // Shares the tip and notch with the filled half, so the two meet along the centre line.
  canvas.strokePolygon({{x, top}, {x + half, bottom}, {x, bottom - size * 0.14}}, {kInk, 0.9, 0});
  canvas.endGroup();
}

}  // namespace planwright::drawing
