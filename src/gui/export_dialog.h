// Key E and the menu's "Export Drawing": the plan written as an SVG, PNG,
// PDF or DXF file, by the extension of the name typed on the console, with
// the batch tool's own drawing code.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

// An empty answer cancels; an unknown extension or a failed write is
// reported and leaves every file as it was.
void exportDrawingDialog(FrontEnd& ui);

}  // namespace planwright::gui
