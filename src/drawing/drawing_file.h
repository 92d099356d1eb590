// Writing a design's drawing to a file: SVG, PNG or PDF pages, or DXF
// through dxflib, chosen by the file's extension. The batch tool and the
// window both write drawings through here. The file is replaced whole or
// not at all, and a failed write says why.
#pragma once

#include <string>

#include "drawing/drawing_page.h"
#include "drawing/drawing_surface.h"
#include "model/building.h"

namespace planwright::drawing {

// title names the design on the drawing (its file name).
DrawingResult writeDrawing(const Building& b, const std::string& title, const std::string& path,
                           const DrawingOptions& options = {});

// The same for a plan already described.
DrawingResult writePlanDrawing(const PlanContents& plan, const std::string& path,
                               const DrawingOptions& options = {});

}  // namespace planwright::drawing
