#include "drawing/drawing_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/text_style.h"
#include "drawing/topology_diagram.h"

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

struct KeyEntry {
  enum Mark { Floor, Opening, Window, Violation } mark;
  Rgb colour;
  std::string text;
};

const char* kindName(int kind) {
  switch (kind) {
    case Enclosure:
      return "Enclosure";
    case Plain:
      return "Room";
    case Hall:
      return "Hall";
    case Bedroom:
      return "Bedroom";
    case Living:
      return "Living";
    case Service:
      return "Service";
    default:
      return "Other";
  }
}

// One entry per kind on the plan, in kind order, then the other marks used.
std::vector<KeyEntry> keyEntries(const PlanContents& plan, bool showViolations) {
  std::vector<KeyEntry> key;
  bool openings = false, windows = false, violated = false;
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) {
    for (const PlanUnit& u : plan.units) {
      if (u.isBoundary() || u.kind != kind || kind == Accessway) continue;
      key.push_back({KeyEntry::Floor, u.fill, kindName(kind)});
      break;
    }
  }
  for (const PlanUnit& u : plan.units) {
    for (double w : u.windows) windows = windows || w > 0;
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

void paintKeyMark(cairo_t* cr, const KeyEntry& e, const PageBox& b) {
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
  switch (e.mark) {
    case KeyEntry::Floor:
      setColour(cr, e.colour);
      cairo_fill_preserve(cr);
      setColour(cr, e.text == "Enclosure" ? kEnclosureWall : kWall);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      break;
    case KeyEntry::Opening: {
      // A wall with a gap, closed off at both sides.
      cairo_new_path(cr);
      const double y = b.centreY(), piece = b.width() * 0.3, jamb = b.height() * 0.35;
      cairo_move_to(cr, b.left, y);
      cairo_line_to(cr, b.left + piece, y);
      cairo_line_to(cr, b.left + piece, y + jamb);
      cairo_move_to(cr, b.right, y);
      cairo_line_to(cr, b.right - piece, y);
      cairo_line_to(cr, b.right - piece, y + jamb);
      setColour(cr, kWall);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    }
    case KeyEntry::Window:
      cairo_new_path(cr);
      setColour(cr, e.colour);
      cairo_set_line_width(cr, b.height() * 0.45);
      cairo_move_to(cr, b.left, b.centreY());
      cairo_line_to(cr, b.right, b.centreY());
      cairo_stroke(cr);
      break;
    case KeyEntry::Violation:
      setColour(cr, e.colour);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

// The key in rows across the page; returns the height used.
double paintKey(cairo_t* cr, const std::vector<KeyEntry>& key, double left, double top,
                double width, double size) {
  const double swatch = size * 1.2, gap = size * 0.5, spacing = size * 1.6;
  double x = left, y = top;
  for (const KeyEntry& e : key) {
    const double entryWidth = swatch + gap + measureText(cr, e.text, size).width;
    if (x > left && x + entryWidth > left + width) {
      x = left;
      y += swatch + size * 0.8;
    }
    paintKeyMark(cr, e, {x, y, x + swatch, y + swatch});
    const TextSize t = measureText(cr, e.text, size);
    showText(cr, e.text, x + swatch + gap, y + swatch / 2 + t.ascent - t.height / 2, size,
             Weight::Regular, kMutedInk);
    x += entryWidth + spacing;
  }
  return key.empty() ? 0 : y - top + swatch;
}

// Feet with at most one decimal: 46, 36.5.
std::string feet(double value) {
  char text[32];
  std::snprintf(text, sizeof text, std::abs(value - std::round(value)) < 0.05 ? "%.0f" : "%.1f",
                value);
  return text;
}

// The building's size and the floor its rooms and halls take.
std::string sizeLine(const PlanContents& plan) {
  int rooms = 0;
  double area = 0;
  std::string line;
  for (const PlanUnit& u : plan.units) {
    if (u.isBoundary()) {
      line = "Building " + feet(u.box.length()) + " ft \xC3\x97 " + feet(u.box.width()) + " ft";
    } else if (u.kind != Accessway && u.kind != Enclosure) {
      ++rooms;
      area += u.area;
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "%d rooms and halls, %.0f sq. ft.", rooms, area);
  return line.empty() ? text : line + "   \xC2\xB7   " + text;
}

std::string objectiveLine(const PlanContents& plan) {
  if (isTopologyDiagram(plan)) return topologyCaption(plan);
  char text[160];
  std::snprintf(text, sizeof text, "Objective %.2f   \xC2\xB7   %zu constraints violated",
                plan.objective, plan.violations.size());
  return text;
}

// The list under the plan: the report's heading, one line per constraint,
// and its closing count. Returns the height used.
double paintViolations(cairo_t* cr, const PlanContents& plan, double left, double top, double width,
                       double size) {
  const double step = size * 1.45, smallest = size * 0.5;
  double baseline = top + size;
  showText(cr, "Constraint Violation Report:", left, baseline, size * 1.1, Weight::Bold, kViolated);
  baseline += step * 1.2;
  const std::size_t listed = std::min(plan.violations.size(), kListedViolations);
  for (std::size_t k = 0; k < listed; ++k) {
    const std::string& line = plan.violations[k];
    showText(cr, line, left + size, baseline, fittedSize(cr, line, size, smallest, width - size),
             Weight::Regular, kInk);
    baseline += step;
  }
  if (listed < plan.violations.size()) {
    const std::string more =
        "... and " + std::to_string(plan.violations.size() - listed) + " more.";
    showText(cr, more, left + size, baseline, size, Weight::Regular, kMutedInk);
    baseline += step;
  }
  const std::string count = std::to_string(plan.violations.size()) + " constraints violated.";
  showText(cr, count, left, baseline + step * 0.2, size, Weight::Bold, kInk);
  return baseline + step * 0.2 - top + size * 0.4;
}

}  // namespace

double paintDrawingPage(cairo_t* cr, const PlanContents& plan, const DrawingOptions& options) {
  const double width = options.size;
  const double u = width / kDefaultDrawingSize;
  const double margin = kMargin * u, inner = width - 2 * margin;

  // Title line: the file name on the left, the figures on the right, or
  // below it when both do not fit side by side.
  double y = margin;
  const double titleSize =
      fittedSize(cr, plan.title, kTitleSize * u, kMetaSize * u * 0.6, inner, Weight::Bold);
  const TextSize title = measureText(cr, plan.title, titleSize, Weight::Bold);
  const std::string meta = objectiveLine(plan);
  const double metaSize = fittedSize(cr, meta, kMetaSize * u, kMetaSize * u * 0.5, inner);
  const TextSize metaText = measureText(cr, meta, metaSize);
  showText(cr, plan.title, margin, y + title.ascent, titleSize, Weight::Bold, kInk);
  if (title.width + metaText.width + kMetaSize * u * 2 <= inner) {
    showText(cr, meta, margin + inner - metaText.width, y + title.ascent, metaSize, Weight::Regular,
             plan.violations.empty() ? kMutedInk : kViolated);
    y += title.height;
  } else {
    y += title.height;
    showText(cr, meta, margin, y + metaText.ascent, metaSize, Weight::Regular,
             plan.violations.empty() ? kMutedInk : kViolated);
    y += metaText.height;
  }
  const double sizeSize = kMetaSize * u * 0.9;
  const TextSize sizeText = measureText(cr, sizeLine(plan), sizeSize);
  y += 4 * u;
  showText(cr, sizeLine(plan), margin, y + sizeText.ascent,
           fittedSize(cr, sizeLine(plan), sizeSize, sizeSize * 0.5, inner), Weight::Regular,
           kMutedInk);
  y += sizeText.height + 8 * u;
  cairo_save(cr);
  setColour(cr, kMutedInk);
  cairo_set_line_width(cr, std::max(0.5, u));
  cairo_move_to(cr, margin, y);
  cairo_line_to(cr, margin + inner, y);
  cairo_stroke(cr);
  cairo_restore(cr);
  y += 24 * u;

  // The plan, as large as fits in a square as wide as the page allows.
  const PlanBox& e = plan.extent;
  const double scale = std::min(inner / e.length(), inner / e.width());
  const PageBox area{margin, y, margin + inner, y + e.width() * scale};
  const PlanFrame frame = fitPlan(e, area);
  PlanStyle style;
  style.labels = options.labels;
  style.markViolations = options.showViolations;
  const double smallest = std::max(6.5 * u, kSmallestLegibleLabel);
  style.labelSizes = {std::max(16 * u, smallest), smallest, 0.8, 3 * u};
  paintPlan(cr, plan, frame, style);
  y = area.bottom + 26 * u;

  // Scale bar on the left, north arrow on the right.
  paintScaleBar(cr, frame, margin, y + 8 * u, inner, kKeySize * u);
  paintNorthArrow(cr, margin + inner - kNorthArrowSize * u / 2, y, kNorthArrowSize * u);
  y += kNorthArrowSize * u + 18 * u;

  y += paintKey(cr, keyEntries(plan, options.showViolations), margin, y, inner, kKeySize * u);
  if (options.showViolations && !plan.violations.empty() && !isTopologyDiagram(plan)) {
    y += 24 * u;
    y += paintViolations(cr, plan, margin, y, inner, kListSize * u);
  }
  return y + margin;
}

}  // namespace planwright::drawing
