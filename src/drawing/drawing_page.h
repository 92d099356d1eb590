// One page of a drawing: a title line (the design's file name, its objective
// and how many constraints it violates), the plan, a scale bar and a north
// arrow, a key to the colours, an optional area schedule, and the violated
// constraints in the reports' words. On a standard sheet at a stated scale
// the title goes into a title block in the sheet's corner instead.
#pragma once

#include <string>

#include "drawing/canvas.h"
#include "drawing/page_box.h"
#include "drawing/plan_contents.h"
#include "drawing/plan_painter.h"

namespace planwright::drawing {

constexpr int kDefaultDrawingSize = 1200;  // page width in pixels (points for SVG and PDF)
constexpr int kSmallestDrawingSize = 200;
constexpr int kLargestDrawingSize = 8000;

// ISO 216 A sizes, drawn landscape.
enum class Sheet { None, A4, A3, A2, A1, A0 };

struct DrawingOptions {
  int size = kDefaultDrawingSize;
  LabelMode labels = LabelMode::Names;
  bool showViolations = true;
  bool schedule = false;  // the area schedule beside the plan
  Sheet sheet = Sheet::None;
  int scale = 0;     // 1:scale on the sheet; 0 for none stated
  std::string date;  // for the title block, as written there
};

// The sheet's name ("A3") and its size in points, landscape.
const char* sheetName(Sheet s);
PageSize sheetSize(Sheet s);
// "A3" -> Sheet::A3 (any case); None when it names no sheet.
Sheet sheetNamed(const std::string& name);

// Scales architects draw plans at: 1:20 ... 1:1000.
bool isStandardScale(int scale);

// The sheet and scale a drawing is set at: as asked where given, else the
// largest standard scale that fits the sheet, or the smallest sheet that
// holds the plan at the scale. Sheet None when it cannot fit.
struct SheetLayout {
  Sheet sheet = Sheet::None;
  int scale = 0;
};
SheetLayout chooseSheet(const PlanContents& plan, const DrawingOptions& options);

// Paints the page from its top and returns its height.
double paintDrawingPage(Canvas& canvas, const PlanContents& plan, const DrawingOptions& options);

// Whether the options ask for a standard sheet or a stated scale.
bool onSheet(const DrawingOptions& options);
// The page a drawing is painted on: the options' width (as tall as the
// drawing needs), or the sheet chosen (a size of 0 when none fits).
PageSize drawingPageSize(const PlanContents& plan, const DrawingOptions& options);

}  // namespace planwright::drawing
