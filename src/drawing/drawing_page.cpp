/*
 * Lays out a plan's drawing in one of two ways. When a sheet or scale is asked for, chooseSheet
 * finds a pair at which the plan fits and paintSheetPage fills fixed areas of that sheet.
 * Otherwise paintFreePage stacks its sections down a page of the given width and returns the
 * height they took. drawingPageSize comes first, as its empty size reports a plan that does not
 * fit; paintDrawingPage then takes the same way by the same onSheet test. Only the free page lists
 * the violations.
 */
#include "drawing/drawing_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/area_schedule.h"

namespace planwright::drawing {
namespace {

// Sizes at the default width; a page of another width scales them all.
constexpr double kMargin = 40;
constexpr double kTitleSize = 22;
constexpr double kMetaSize = 14;
constexpr double kKeySize = 12;
constexpr double kListSize = 12;
constexpr double kNorthArrowSize = 46;
// The longest list of violations shown; the rest are counted.
constexpr std::size_t kListedViolations = 30;

// A point is 1/72 inch and an inch 25.4 mm, so 297 mm come to about 841.9 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
// One foot at full size is 12 inches of 72 points, 864 in all.
constexpr double kPointsPerFootAtFullSize = 12 * 72;
// Kept from the largest drawing to the smallest, since chooseSheet takes the first scale that
// fits.
constexpr int kStandardScales[] = {20, 25, 50, 100, 200, 250, 500, 1000};
// On a sheet: the border, and the title block's share of the sheet's width.
constexpr double kSheetMarginMm = 10;
constexpr double kTitleBlockShare = 0.34;
constexpr double kScheduleShare = 0.27;

// ISO 216, landscape, smallest first.
struct SheetEntry {
  Sheet sheet;
  const char* name;
  double widthMm, heightMm;
};
// The order decides which sheet chooseSheet prefers, and sheetNamed compares exactly two
// characters of each name.
constexpr SheetEntry kSheets[] = {{Sheet::A4, "A4", 297, 210},
                                  {Sheet::A3, "A3", 420, 297},
                                  {Sheet::A2, "A2", 594, 420},
                                  {Sheet::A1, "A1", 841, 594},
                                  {Sheet::A0, "A0", 1189, 841}};

// A swatch and its caption. The colour is read for floors, windows and violations; an opening is
// drawn in the wall colour whatever is stored here.
struct KeyEntry {
  enum Mark { Floor, Opening, Window, Violation } mark;
  Rgb colour;
  std::string text;
};

const char* keyName(int kind) {
  return kind == Plain ? "Room" : kindName(kind);
}

// One entry per kind on the plan, in kind order, then the other marks used.
std::vector<KeyEntry> keyEntries(const PlanContents& plan, bool showViolations) {
  std::vector<KeyEntry> key;
  bool openings = false, windows = false, violated = false;
  // The first unit of a kind stands for all of them: its fill becomes the swatch, and the break
  // keeps a second bedroom from adding another entry.
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
    for (const PlanUnit& u : plan.units) {
      // Accessways are left out here because they get the opening mark below.
      if (u.isBoundary() || u.kind != kind || kind == Accessway) continue;
      key.push_back({KeyEntry::Floor, u.fill, keyName(kind)});
      break;
    }
  }
  // A window on any side of any unit counts, the boundary's included, while an accessway counts as
  // an opening only if it is not the boundary.
  for (const PlanUnit& u : plan.units) {
    for (bool w : u.windowed) windows = windows || w;
    violated = violated || u.violated;
    openings = openings || (u.kind == Accessway && !u.isBoundary());
  }
  if (openings) key.push_back({KeyEntry::Opening, kWall, "Opening"});
  if (windows) key.push_back({KeyEntry::Window, kGlass, "Window"});
  if (violated && showViolations) {
    key.push_back({KeyEntry::Violation, kViolated, "Violates a constraint"});
  }
  return key;
}

void paintKeyMark(Canvas& canvas, const KeyEntry& e, const PageBox& b) {
  switch (e.mark) {
    case KeyEntry::Floor:
      canvas.fillBox(b, e.colour);
      // An enclosure is recognised by its caption, so this outline depends on kindName spelling it
      // exactly so.
      canvas.strokeBox(b, {e.text == "Enclosure" ? kEnclosureWall : kWall, 1, 0});
      break;
    case KeyEntry::Opening: {
      // A wall with a gap, closed off at both sides.
      const double y = b.centreY(), piece = b.width() * 0.3, jamb = b.height() * 0.35;
      const Pen pen{kWall, 1.5, 0};
      canvas.line({b.left, y}, {b.left + piece, y}, pen);
      canvas.line({b.left + piece, y - jamb}, {b.left + piece, y + jamb}, pen);
      canvas.line({b.right - piece, y}, {b.right, y}, pen);
      canvas.line({b.right - piece, y - jamb}, {b.right - piece, y + jamb}, pen);
      break;
    }
    case KeyEntry::Window:
      // The pane is one thick line, 45% of the swatch's height, centred in it.
      canvas.line({b.left, b.centreY()}, {b.right, b.centreY()}, {e.colour, b.height() * 0.45, 0});
      break;
    case KeyEntry::Violation:
      canvas.strokeBox(b, {e.colour, 2, 0});
      break;
  }
}

// The key in rows across the width given; returns the height used.
double paintKey(Canvas& canvas, const std::vector<KeyEntry>& key, double left, double top,
                double width, double size) {
  const double swatch = size * 1.2, gap = size * 0.5, spacing = size * 1.6;
  double x = left, y = top;
  canvas.beginGroup("key", "key");
  for (const KeyEntry& e : key) {
    const TextSize t = canvas.measure(e.text, size, Weight::Regular);
    const double entryWidth = swatch + gap + t.width;
    // An entry that would pass the right edge starts a new row. The first test keeps an entry
    // wider than the whole width on the row it is already first in, instead of leaving that row
    // empty.
    if (x > left && x + entryWidth > left + width) {
      x = left;
      y += swatch + size * 0.8;
    }
    paintKeyMark(canvas, e, {x, y, x + swatch, y + swatch});
    // Centres the text on the swatch: with an ascent of 11 and a height of 14 the baseline lies 11
    // - 7 = 4 below the middle.
    canvas.text(e.text, x + swatch + gap, y + swatch / 2 + t.ascent - t.height / 2, size,
                Weight::Regular, kMutedInk);
    x += entryWidth + spacing;
  }
  canvas.endGroup();
  // y is the top of the last row, so its swatch is added; an empty key takes no height.
  return key.empty() ? 0 : y - top + swatch;
}

// Feet with at most one decimal: 46, 36.5.
std::string feet(double value) {
  char text[32];
  // 45.97 is within 0.05 of a whole number and prints as 46, while 36.48 prints as 36.5.
  std::snprintf(text, sizeof text, std::abs(value - std::round(value)) < 0.05 ? "%.0f" : "%.1f",
                value);
  return text;
}

// The building's size and the floor its rooms and halls take.
std::string sizeLine(const PlanContents& plan) {
  const AreaSchedule s = scheduleOf(plan);
  int rooms = 0;
  // Enclosures have rows in the schedule but are not counted, which matches roomArea, where their
  // area is left out too.
  for (const ScheduleRow& r : s.rows) rooms += r.kind != std::string("Enclosure");
  char text[96];
  std::snprintf(text, sizeof text, "%d rooms and halls, %.0f sq. ft.", rooms, s.roomArea);
  // The boundary's size goes in front when the plan has one; otherwise the rooms' part stands
  // alone. The escaped bytes are UTF-8 for the multiplication sign and the middle dot.
  for (const PlanUnit& u : plan.units) {
    if (!u.isBoundary()) continue;
    return "Building " + feet(u.box.length()) + " ft \xC3\x97 " + feet(u.box.width()) +
           " ft   \xC2\xB7   " + text;
  }
  return text;
}

std::string objectiveLine(const PlanContents& plan) {
  char text[160];
  std::snprintf(text, sizeof text, "Objective %.2f   \xC2\xB7   %zu constraints violated",
                plan.objective, plan.violations.size());
  return text;
}

// The list under the plan: the report's heading, one line per constraint,
// and its closing count. Returns the height used.
double paintViolations(Canvas& canvas, const PlanContents& plan, double left, double top,
                       double width, double size) {
  const double step = size * 1.45, smallest = size * 0.5;
  double baseline = top + size;
  canvas.beginGroup("violation-report", "violation-report");
  canvas.text("Constraint Violation Report:", left, baseline, size * 1.1, Weight::Bold, kViolated);
  baseline += step * 1.2;
  // With 35 violations, 30 are listed, the next line says "... and 5 more." and the closing count
  // still gives 35.
  const std::size_t listed = std::min(plan.violations.size(), kListedViolations);
  for (std::size_t k = 0; k < listed; ++k) {
    const std::string& line = plan.violations[k];
    // A long line shrinks to fit, but to no less than half the list's size.
    canvas.text(line, left + size, baseline, fittedSize(canvas, line, size, smallest, width - size),
                Weight::Regular, kInk);
    baseline += step;
  }
  if (listed < plan.violations.size()) {
    const std::string more =
        "... and " + std::to_string(plan.violations.size() - listed) + " more.";
    canvas.text(more, left + size, baseline, size, Weight::Regular, kMutedInk);
    baseline += step;
  }
  const std::string count = std::to_string(plan.violations.size()) + " constraints violated.";
  canvas.text(count, left, baseline + step * 0.2, size, Weight::Bold, kInk);
  canvas.endGroup();
  // Measured from top to the last baseline, plus a little room below it.
  return baseline + step * 0.2 - top + size * 0.4;
}

std::string areaFigure(double area) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", area);
  return text;
}

// The area schedule as a table: name, kind, size and area per room, then
// the totals. Returns the height used.
double paintSchedule(Canvas& canvas, const PlanContents& plan, const PageBox& box, double size) {
  const AreaSchedule s = scheduleOf(plan);
  // Four lines come on top of the rows: the title, the column heads and the two totals.
  const double rows = static_cast<double>(s.rows.size()) + 4;
  // Shrinks the text until all lines fit the box: 16 rooms make 20 lines, so a height of 290 gives
  // 290 / 20 / 1.45 = 10. It never goes below 2.
  size = std::max(2.0, std::min(size, box.height() / rows / 1.45));
  const double step = size * 1.45, w = box.width();
  const double columns[] = {box.left, box.left + w * 0.38, box.left + w * 0.58,
                            box.left + w};  // name, kind, size, area (right-aligned)
  double baseline = box.top + size;
  canvas.beginGroup("area-schedule", "area-schedule");
  // Draws one line of the table and moves the shared baseline down a step, so the order of the
  // calls is the order on paper.
  const auto row = [&](const std::string& name, const std::string& kind, const std::string& dims,
                       const std::string& area, Weight weight) {
    canvas.text(
        name, columns[0], baseline,
        fittedSize(canvas, name, size, size * 0.5, columns[1] - columns[0] - size * 0.5, weight),
        weight, kInk);
    canvas.text(kind, columns[1], baseline, size, weight, kMutedInk);
    canvas.text(dims, columns[2], baseline,
                fittedSize(canvas, dims, size, size * 0.5, w * 0.28, weight), weight, kMutedInk);
    // Subtracting the measured width lines the figures up at the right edge.
    canvas.text(area, columns[3] - canvas.measure(area, size, weight).width, baseline, size, weight,
                kInk);
    baseline += step;
  };
  canvas.text("Area schedule", box.left, baseline, size * 1.1, Weight::Bold, kInk);
  baseline += step * 1.2;
  row("Room", "Kind", "Length \xC3\x97 width", "sq. ft.", Weight::Bold);
  for (const ScheduleRow& r : s.rows) {
    row(r.name, r.kind, dimensionText(r.length, r.width), areaFigure(r.area), Weight::Regular);
  }
  // The baseline has already moved on to the next row, so the rule steps back to the last one and
  // goes just under it.
  canvas.line({box.left, baseline - step + size * 0.35}, {box.right, baseline - step + size * 0.35},
              {kMutedInk, std::max(0.3, size * 0.05), 0});
  row("Rooms and halls", "", "", areaFigure(s.roomArea), Weight::Bold);
  row("Building", "", dimensionText(s.buildingLength, s.buildingWidth), areaFigure(s.buildingArea),
      Weight::Bold);
  canvas.endGroup();
  return baseline - box.top;
}

// At 1:100 a foot is 8.64 points, so a building 46 ft long takes 397.44 points.
double pointsPerFoot(int scale) {
  return kPointsPerFootAtFullSize / scale;
}

// Where the plan may go on a sheet, and the band under it for the key,
// scale and title block.
struct SheetFrame {
  // The schedule box is set only when a schedule is asked for; the plan's box is then narrower by
  // as much and a gap.
  PageBox border, plan, schedule, titleBlock, band;
  double u = 1;  // sizes relative to the default page
};

SheetFrame sheetFrame(Sheet sheet, bool schedule) {
  const PageSize size = sheetSize(sheet);
  SheetFrame f;
  f.u = size.width / kDefaultDrawingSize;
  const double margin = kSheetMarginMm * kPointsPerMillimetre;
  f.border = {margin, margin, size.width - margin, size.height - margin};
  const double inner = f.border.width(), pad = 12 * f.u;
  // Room for the five lines of paintTitleBlock and the padding above and below: 90 + 24 = 114
  // times u.
  const double blockHeight = 5 * 18 * f.u + 2 * pad;
  f.titleBlock = {f.border.right - inner * kTitleBlockShare, f.border.bottom - blockHeight,
                  f.border.right, f.border.bottom};
  // The band takes what the title block leaves free at the foot of the sheet, and the plan gets
  // everything above both.
  f.band = {f.border.left + pad, f.titleBlock.top + pad, f.titleBlock.left - pad,
            f.border.bottom - pad};
  f.plan = {f.border.left + pad, f.border.top + pad, f.border.right - pad, f.titleBlock.top - pad};
  if (schedule) {
    // The schedule is cut from the plan's right side, so asking for one can push a plan to a
    // smaller scale or a larger sheet.
    f.schedule = {f.plan.right - inner * kScheduleShare, f.plan.top, f.plan.right, f.plan.bottom};
    f.plan.right = f.schedule.left - pad * 2;
  }
  return f;
}

// Length is measured across the sheet and width down it; the plan is not turned to fit. An exact
// fit counts.
bool fitsAt(const PlanContents& plan, const SheetFrame& f, int scale) {
  const double s = pointsPerFoot(scale);
  return plan.extent.length() * s <= f.plan.width() && plan.extent.width() * s <= f.plan.height();
}

void paintTitleBlock(Canvas& canvas, const PlanContents& plan, const DrawingOptions& options,
                     const SheetLayout& layout, const SheetFrame& f) {
  const PageBox& b = f.titleBlock;
  const double pad = 10 * f.u, size = 11 * f.u;
  canvas.beginGroup("title-block", "title-block");
  canvas.strokeBox(b, {kInk, std::max(0.5, 1.2 * f.u), 0});
  const std::string scale = "Scale 1:" + std::to_string(layout.scale) + " (" +
                            sheetName(layout.sheet) + ")   \xC2\xB7   feet";
  const std::string lines[] = {plan.title, sizeLine(plan), objectiveLine(plan), scale,
                               options.date.empty() ? std::string() : "Date " + options.date};
  double baseline = b.top + pad + size * 1.3;
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    const Weight weight = k == 0 ? Weight::Bold : Weight::Regular;
    const double lineSize = k == 0 ? size * 1.3 : size;
    const Rgb& colour = k == 2 && !plan.violations.empty() ? kViolated : k == 0 ? kInk : kMutedInk;
    canvas.text(lines[k], b.left + pad, baseline,
                fittedSize(canvas, lines[k], lineSize, lineSize * 0.4, b.width() - 2 * pad, weight),
                weight, colour);
    baseline += size * 1.6;
  }
  canvas.endGroup();
}

double paintSheetPage(Canvas& canvas, const PlanContents& plan, const DrawingOptions& options) {
  // Gives the same answer as in drawingPageSize, because plan and options are the same. A fit must
  // have been found there before painting, as the scale is divided by below.
  const SheetLayout layout = chooseSheet(plan, options);
  const SheetFrame f = sheetFrame(layout.sheet, options.schedule);
  canvas.strokeBox(f.border, {kInk, std::max(0.5, 1.5 * f.u), 0});
  // The plan is centred at the exact scale and not stretched to fill its box, so that lengths
  // measured on the paper agree with the title block.
  const PlanFrame frame = centrePlan(plan.extent, f.plan, pointsPerFoot(layout.scale));
  PlanStyle style;
  style.labels = options.labels;
  style.markViolations = options.showViolations;
  style.lineScale = f.u;
  const double smallest = std::max(5.0 * f.u, kSmallestLegibleLabel * 0.8);
  style.labelSizes = {std::max(12 * f.u, smallest), smallest, 0.8, 2 * f.u};
  paintPlan(canvas, plan, frame, style);
  if (options.schedule) paintSchedule(canvas, plan, f.schedule, 10 * f.u);
  const double keySize = kKeySize * f.u;
  // The bar returns its height, and the key starts below it. The key's width stops short of the
  // north arrow at the right end of the band.
  const double bar =
      paintScaleBar(canvas, frame, f.band.left, f.band.top, f.band.width() * 0.8, keySize);
  paintNorthArrow(canvas, f.band.right - kNorthArrowSize * f.u / 2, f.band.top,
                  kNorthArrowSize * f.u);
  paintKey(canvas, keyEntries(plan, options.showViolations), f.band.left,
           f.band.top + bar + keySize, f.band.width() - kNorthArrowSize * f.u * 1.5, keySize);
  paintTitleBlock(canvas, plan, options, layout, f);
  // A sheet's height is fixed, whatever was drawn on it.
  return sheetSize(layout.sheet).height;
}

double paintFreePage(Canvas& canvas, const PlanContents& plan, const DrawingOptions& options) {
  // From here on, y is the top of the next section; each section moves it down by what it used, so
  // their order in the code is their order on the page.
  const double width = options.size;
  const double u = width / kDefaultDrawingSize;
  const double margin = kMargin * u, inner = width - 2 * margin;

  // Title line: the file name on the left, the figures on the right, or
  // below it when both do not fit side by side.
  double y = margin;
  canvas.beginGroup("title", "title");
  const double titleSize =
      fittedSize(canvas, plan.title, kTitleSize * u, kMetaSize * u * 0.6, inner, Weight::Bold);
  const TextSize title = canvas.measure(plan.title, titleSize, Weight::Bold);
  const std::string meta = objectiveLine(plan);
  const double metaSize = fittedSize(canvas, meta, kMetaSize * u, kMetaSize * u * 0.5, inner);
  const TextSize metaText = canvas.measure(meta, metaSize, Weight::Regular);
  canvas.text(plan.title, margin, y + title.ascent, titleSize, Weight::Bold, kInk);
  const Rgb& metaColour = plan.violations.empty() ? kMutedInk : kViolated;
  // Side by side needs a gap of at least two meta sizes, 28 at the default width. The figures then
  // share the title's baseline; otherwise they go on a line of their own.
  if (title.width + metaText.width + kMetaSize * u * 2 <= inner) {
    canvas.text(meta, margin + inner - metaText.width, y + title.ascent, metaSize, Weight::Regular,
                metaColour);
    y += title.height;
  } else {
    y += title.height;
    canvas.text(meta, margin, y + metaText.ascent, metaSize, Weight::Regular, metaColour);
    y += metaText.height;
  }
  const std::string size = sizeLine(plan);
  const double sizeSize = kMetaSize * u * 0.9;
  const TextSize sizeText = canvas.measure(size, sizeSize, Weight::Regular);
  y += 4 * u;
  canvas.text(size, margin, y + sizeText.ascent,
              fittedSize(canvas, size, sizeSize, sizeSize * 0.5, inner), Weight::Regular,
              kMutedInk);
  y += sizeText.height + 8 * u;
  canvas.line({margin, y}, {margin + inner, y}, {kMutedInk, std::max(0.5, u), 0});
  canvas.endGroup();
  y += 24 * u;

  // The plan, as large as fits in a square as wide as the page allows.
  const PlanBox& e = plan.extent;
  // With 900 across, a plan of 50 by 40 ft gets a scale of min(18, 22.5) = 18 and an area 720
  // high, so a wide plan leaves no empty band below it.
  const double scale = std::min(inner / e.length(), inner / e.width());
  const PageBox area{margin, y, margin + inner, y + e.width() * scale};
  const PlanFrame frame = fitPlan(e, area);
  PlanStyle style;
  style.labels = options.labels;
  style.markViolations = options.showViolations;
  style.lineScale = u;
  // On a small page the legible size takes over from 6.5 * u, and the larger label size is raised
  // to at least the same.
  const double smallest = std::max(6.5 * u, kSmallestLegibleLabel);
  style.labelSizes = {std::max(16 * u, smallest), smallest, 0.8, 3 * u};
  paintPlan(canvas, plan, frame, style);
  y = area.bottom + 26 * u;

  // Scale bar on the left, north arrow on the right.
  paintScaleBar(canvas, frame, margin, y + 8 * u, inner, kKeySize * u);
  paintNorthArrow(canvas, margin + inner - kNorthArrowSize * u / 2, y, kNorthArrowSize * u);
  // The scale bar and the arrow share this strip, which is given the arrow's height.
  y += kNorthArrowSize * u + 18 * u;

  y += paintKey(canvas, keyEntries(plan, options.showViolations), margin, y, inner, kKeySize * u);
  if (options.schedule) {
    y += 24 * u;
    // Counts lines as paintSchedule does, so the box is just high enough for the text to keep its
    // full size.
    const double rows = static_cast<double>(scheduleOf(plan).rows.size()) + 4;
    y += paintSchedule(canvas, plan, {margin, y, margin + inner, y + rows * kListSize * u * 1.45},
                       kListSize * u);
  }
  if (options.showViolations && !plan.violations.empty()) {
    y += 24 * u;
    y += paintViolations(canvas, plan, margin, y, inner, kListSize * u);
  }
  // The bottom margin completes the page's height, which is known only now that everything has
  // been laid out.
  return y + margin;
}

}  // namespace

const char* sheetName(Sheet s) {
  for (const SheetEntry& e : kSheets) {
    if (e.sheet == s) return e.name;
  }
  return "";
}

// The size in points, landscape; a value that is not in the table gives an empty size.
PageSize sheetSize(Sheet s) {
  for (const SheetEntry& e : kSheets) {
    if (e.sheet == s) return {e.widthMm * kPointsPerMillimetre, e.heightMm * kPointsPerMillimetre};
  }
  return {};
}

// Takes the letter in either case, so "a3" and "A3" both name A3. Anything else, "A10" included,
// gives Sheet::None. The cast is there because toupper is undefined for negative values.
Sheet sheetNamed(const std::string& name) {
  for (const SheetEntry& e : kSheets) {
    if (name.size() == 2 && std::toupper(static_cast<unsigned char>(name[0])) == e.name[0] &&
        name[1] == e.name[1]) {
      return e.sheet;
    }
  }
  return Sheet::None;
}

bool isStandardScale(int scale) {
  return std::find(std::begin(kStandardScales), std::end(kStandardScales), scale) !=
         std::end(kStandardScales);
}

// The smallest sheet wins over the larger scale: a plan that fits A4 at no better than 1:200 gets
// that, even if A3 could hold it at 1:100. A sheet or scale set in the options narrows the search
// to it.
SheetLayout chooseSheet(const PlanContents& plan, const DrawingOptions& options) {
  for (const SheetEntry& e : kSheets) {
    const Sheet sheet = e.sheet;
    if (options.sheet != Sheet::None && sheet != options.sheet) continue;
    const SheetFrame f = sheetFrame(sheet, options.schedule);
    // A requested scale is tried just as given, without checking it against the standard ones.
    if (options.scale > 0) {
      if (fitsAt(plan, f, options.scale)) return {sheet, options.scale};
      continue;
    }
    for (int scale : kStandardScales) {
      if (fitsAt(plan, f, scale)) return {sheet, scale};
    }
  }
  // Nothing fits: the empty layout leads drawingPageSize to the empty size that writePlanDrawing
  // reports as DoesNotFit.
  return {};
}

// A scale alone is enough: the sheet is then the smallest one that holds the plan at that scale.
bool onSheet(const DrawingOptions& options) {
  return options.sheet != Sheet::None || options.scale > 0;
}

PageSize drawingPageSize(const PlanContents& plan, const DrawingOptions& options) {
  // A free page has a width only; 0 stands for the height that painting will return.
  if (!onSheet(options)) return {static_cast<double>(options.size), 0};
  return sheetSize(chooseSheet(plan, options).sheet);
}

// Returns the page's height: the sheet's own, or what the free page's content came to.
double paintDrawingPage(Canvas& canvas, const PlanContents& plan, const DrawingOptions& options) {
  if (onSheet(options)) {
    return paintSheetPage(canvas, plan, options);
  }
  return paintFreePage(canvas, plan, options);
}

}  // namespace planwright::drawing
