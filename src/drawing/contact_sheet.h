// Several plans side by side on one page (SVG, PNG or PDF), each under its
// file name and objective, all at one scale with one scale bar: the way to
// browse the results of many starts.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing_file.h"
#include "drawing/plan_contents.h"

namespace planwright::drawing {

constexpr int kMostContactSheetPlans = 12;
constexpr int kDefaultContactSheetSize = 1600;  // page width

// Plans in the order given, at most kMostContactSheetPlans. DXF is not a
// contact-sheet format (UnknownFormat).
DrawingResult writeContactSheet(const std::vector<PlanContents>& plans, const std::string& path,
                                int size = kDefaultContactSheetSize);

}  // namespace planwright::drawing
