/*
 * Chooses the writer by the path's extension: DXF has its own exporter, and the other known
 * formats go through the page painter.
 */
#include "drawing/drawing_file.h"

#include "drawing/dxf_export.h"

namespace planwright::drawing {

DrawingResult writePlanDrawing(const PlanContents& plan, const std::string& path,
                               const DrawingOptions& options) {
  const DrawingFormat format = formatOf(path);
  if (format == DrawingFormat::Unknown) return {DrawingStatus::UnknownFormat, {}};
  if (format == DrawingFormat::Dxf) {
    return writeWholeFile(path,
                          [&](const std::string& temporary) { return writeDxf(plan, temporary); });
  }
  const PageSize page = drawingPageSize(plan, options);
  // An empty page size means that no allowed sheet and scale hold the plan, so nothing is painted
  // or written.
  if (page.width <= 0) return {DrawingStatus::DoesNotFit, {}};
  return writePageFile(path, page,
                       [&](Canvas& canvas) { return paintDrawingPage(canvas, plan, options); });
}

DrawingResult writeDrawing(const Building& b, const std::string& title, const std::string& path,
                           const DrawingOptions& options) {
  return writePlanDrawing(describePlan(b, title), path, options);
}

}  // namespace planwright::drawing
