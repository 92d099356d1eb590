#include "gui/export_dialog.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "drawing/drawing_file.h"
#include "gui/console_dialogs.h"

namespace planwright::gui {

void exportDrawingDialog(FrontEnd& ui) {
  ui.detachMenu();
  std::printf("\n\nExport drawing as (.svg, .png, .pdf or .dxf): ");
  std::string line;
  if (readAnswer(ui, line, "Export Drawing") && !line.empty()) {
    // The window does not keep the name of the design it loaded: the
    // drawing is titled with its own name.
    const std::string title = std::filesystem::path(line).stem().string();
    const drawing::DrawingResult r = drawing::writeDrawing(ui.building(), title, line);
    if (r.written()) {
      std::printf("%s%s", "\n\nDrawing written to ", line.c_str());
    } else if (r.status == drawing::DrawingStatus::UnknownFormat) {
      std::printf("%s%s%s", "\n\nERROR: ", line.c_str(),
                  ": a drawing's name must end in .svg, .png, .pdf or .dxf; nothing was "
                  "written.");
    } else {
      std::printf("%s%s: %s.", "\n\nERROR: Could not write the drawing ", line.c_str(),
                  drawing::drawingFailureReason(r).c_str());
    }
  }
  ui.rebuildMenus();
}

}  // namespace planwright::gui
