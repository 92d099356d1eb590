// One page of a drawing: a title line (the design's file name, its objective
// and how many constraints it violates), the plan, a scale bar and a north
// arrow, a key to the colours, and the violated constraints in the reports'
// words.
#pragma once

#include <cairo.h>

#include "drawing/plan_contents.h"
#include "drawing/plan_painter.h"

namespace planwright::drawing {

constexpr int kDefaultDrawingSize = 1200;  // page width in pixels (points for SVG and PDF)
constexpr int kSmallestDrawingSize = 200;
constexpr int kLargestDrawingSize = 8000;

struct DrawingOptions {
  int size = kDefaultDrawingSize;
  LabelMode labels = LabelMode::Names;
  bool showViolations = true;
};

// Paints the page from its top and returns its height; the caller has
// painted the paper already. Only text metrics are read from the context, so
// a pass over a scratch context tells the height before the real one.
double paintDrawingPage(cairo_t* cr, const PlanContents& plan, const DrawingOptions& options);

}  // namespace planwright::drawing
