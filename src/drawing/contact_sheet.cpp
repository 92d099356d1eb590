/*
 * Paints up to twelve plans in a grid on one page, each cell with a caption above its plan.
 * paintSheet goes over the plans three times: first for the cell height, then for the one scale
 * that suits them all, and last to draw. It returns the page height it used, which writePageFile
 * gets as the painter's result because the page is opened with a width only.
 */
#include "drawing/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "drawing/drawing_surface.h"
#include "drawing/plan_painter.h"

namespace planwright::drawing {
namespace {

// Sizes at the default width; a sheet of another width scales them.
constexpr double kMargin = 30;
constexpr double kGap = 24;
constexpr double kNameSize = 15;
constexpr double kFigureSize = 12;
// A cell's plan area is between this flat and this tall (height over width).
constexpr double kFlattestCell = 0.4;
constexpr double kTallestCell = 1.25;

// Four plans make two rows of two, seven take three columns, and ten or more take four. No plans
// still count as one column, so the cell width never divides by 0.
int columnsFor(std::size_t plans) {
  if (plans <= 3) return static_cast<int>(std::max<std::size_t>(plans, 1));
  if (plans <= 4) return 2;
  if (plans <= 9) return 3;
  return 4;
}

std::string figures(const PlanContents& plan) {
  char text[160];
  std::snprintf(text, sizeof text, "Objective %.2f   \xC2\xB7   %zu constraints violated",
                plan.objective, plan.violations.size());
  return text;
}

double paintSheet(Canvas& canvas, const std::vector<PlanContents>& plans, int size) {
  const double u = size / static_cast<double>(kDefaultContactSheetSize);
  const double margin = kMargin * u, gap = kGap * u;
  const int columns = columnsFor(plans.size());
  // At the default width of 1600, four columns leave cells of (1600 - 60 - 72) / 4 = 367.
  const double cell = (size - 2 * margin - (columns - 1) * gap) / columns;
  const double caption = (kNameSize + kFigureSize) * u * 1.5;
  const double pad = 10 * u;
  // Cells as tall as the tallest plan needs, so wide plans leave no band
  // of empty paper.
  double aspect = kFlattestCell;
  // The extent's length runs across the page and its width down it, so width over length is height
  // over width on paper.
  for (const PlanContents& plan : plans) {
    aspect = std::max(aspect, plan.extent.width() / plan.extent.length());
  }
  // In a cell of 367 with a tallest aspect of 0.75, the plan area is 347 * 0.75 + 20 = 280.25
  // high. Plans taller than kTallestCell are held to it and then limited by height in the scale
  // below.
  const double planHeight = (cell - 2 * pad) * std::min(aspect, kTallestCell) + 2 * pad;
  // One scale for every cell, the largest at which every plan fits, so that
  // a larger building looks larger.
  const double width = cell - 2 * pad;
  // 0 means no plan has been looked at yet; the first one sets the scale and later ones can only
  // lower it.
  double scale = 0;
  for (const PlanContents& plan : plans) {
    const double fits =
        std::min(width / plan.extent.length(), (planHeight - 2 * pad) / plan.extent.width());
    scale = scale == 0 ? fits : std::min(scale, fits);
  }
  double bottom = margin;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const PlanContents& plan = plans[k];
    const int row = static_cast<int>(k) / columns, column = static_cast<int>(k) % columns;
    const double left = margin + column * (cell + gap);
    const double top = margin + row * (caption + planHeight + gap);
    // Group ids must be unique on the page, so each plan's carry its number, counted from 1.
    const std::string prefix = "plan-" + std::to_string(k + 1) + "-";

    canvas.beginGroup(prefix + "caption", "caption");
    const double nameSize =
        fittedSize(canvas, plan.title, kNameSize * u, kNameSize * u * 0.5, width, Weight::Bold);
    const TextSize name = canvas.measure(plan.title, nameSize, Weight::Bold);
    canvas.text(plan.title, left + pad, top + pad + name.ascent, nameSize, Weight::Bold, kInk);
    const std::string line = figures(plan);
    const double figureSize =
        fittedSize(canvas, line, kFigureSize * u, kFigureSize * u * 0.5, width);
    const TextSize figure = canvas.measure(line, figureSize, Weight::Regular);
    canvas.text(line, left + pad, top + pad + name.height + figure.ascent, figureSize,
                Weight::Regular, plan.violations.empty() ? kMutedInk : kViolated);
    canvas.strokeBox({left, top, left + cell, top + caption + planHeight},
                     {{0.8, 0.8, 0.82}, std::max(0.5, u), 0});
    canvas.endGroup();

    const PageBox area{left + pad, top + caption + pad, left + cell - pad,
                       top + caption + planHeight - pad};
    PlanStyle style;
    // On a narrow sheet the legible size is larger than 5 * u and takes over; the larger label
    // size is then raised to match.
    const double smallest = std::max(5 * u, kSmallestLegibleLabel);
    style.labelSizes = {std::max(10 * u, smallest), smallest, 0.8, 2 * u};
    style.lineScale = u;
    style.groupPrefix = prefix;
    style.dimensions = false;  // cells are for comparing; the drawing has the sizes
    paintPlan(canvas, plan, centrePlan(plan.extent, area, scale), style);
    bottom = std::max(bottom, top + caption + planHeight);
  }
  // The bar belongs to no single plan, and the cells share only their scale, so that is all this
  // frame carries.
  PlanFrame common;
  common.scale = scale;
  const double bar =
      paintScaleBar(canvas, common, margin, bottom + gap, size - 2 * margin, kFigureSize * u);
  return bottom + gap + bar + margin;
}

}  // namespace

DrawingResult writeContactSheet(const std::vector<PlanContents>& plans, const std::string& path,
                                int size) {
  const DrawingFormat format = formatOf(path);
  if (format == DrawingFormat::Unknown || format == DrawingFormat::Dxf) {
    return {DrawingStatus::UnknownFormat, {}};
  }
  // Plans past the limit are dropped from the end, so the caller's order decides which are shown.
  const std::vector<PlanContents> shown(
      plans.begin(), plans.begin() + std::min<std::size_t>(plans.size(), kMostContactSheetPlans));
  return writePageFile(path, {static_cast<double>(size), 0},
                       [&](Canvas& canvas) { return paintSheet(canvas, shown, size); });
}

}  // namespace planwright::drawing
