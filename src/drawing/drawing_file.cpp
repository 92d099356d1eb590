#include "drawing/drawing_file.h"

#include "drawing/atomic_file.h"
#include "drawing/drawing_surface.h"
#include "drawing/dxf_export.h"

namespace planwright::drawing {

DrawingStatus writeDrawing(const Building& b, const std::string& title, const std::string& path,
                           const DrawingOptions& options) {
  const DrawingFormat format = formatOf(path);
  if (format == DrawingFormat::Unknown) return DrawingStatus::UnknownFormat;
  const PlanContents plan = describePlan(b, title);
  const bool written = replaceFile(path, [&](const std::string& temporary) {
    if (format == DrawingFormat::Dxf) return writeDxf(plan, temporary);
    return paintPageFile(temporary, format, options.size,
                         [&](cairo_t* cr) { return paintDrawingPage(cr, plan, options); });
  });
  return written ? DrawingStatus::Written : DrawingStatus::WriteFailed;
}

const char* drawingStatusText(DrawingStatus status) {
  switch (status) {
    case DrawingStatus::Written:
      return "";
    case DrawingStatus::UnknownFormat:
      return "the name must end in .svg, .png, .pdf or .dxf";
    case DrawingStatus::WriteFailed:
      return "the file could not be written";
  }
  return "";
}

}  // namespace planwright::drawing
