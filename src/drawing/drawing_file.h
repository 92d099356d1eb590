// Writing a design's drawing to a file: SVG, PNG or PDF through Cairo, or
// DXF through dxflib, chosen by the file's extension. The batch tool and the
// window both write drawings through here. The file is replaced whole or
// not at all.
#pragma once

#include <string>

#include "drawing/drawing_page.h"
#include "model/building.h"

namespace planwright::drawing {

enum class DrawingStatus { Written, UnknownFormat, WriteFailed };

// title names the design on the drawing (its file name).
DrawingStatus writeDrawing(const Building& b, const std::string& title, const std::string& path,
                           const DrawingOptions& options = {});

// The words for a status, for messages: "" when written.
const char* drawingStatusText(DrawingStatus status);

}  // namespace planwright::drawing
