// The plan as a DXF file for CAD programs, through dxflib: drawing units in
// feet, one layer per kind of thing (the boundary, rooms of each kind, halls,
// accessways, openings, windows, labels), each unit a closed polyline
// through its exact corners, each window a line on its wall, each doorway a
// line on the wall it opens, each name a text fitted to its room.
#pragma once

#include <string>

#include "drawing/plan_contents.h"

namespace planwright::drawing {

// The layer a unit's outline goes on.
std::string dxfLayerOf(const PlanUnit& u);

// A name as DXF text in code page 1252: line breaks and control characters
// as spaces (a raw one would end the value and start entities of the
// name's making), %% as %%% per percent, a caret as "^ ", a backslash and
// letters outside the code page as \U+XXXX; trimmed.
std::string dxfText(const std::string& name);

// Writes the file at path (no temporary file: see replaceFile). False when
// it could not be written.
bool writeDxf(const PlanContents& plan, const std::string& path);

}  // namespace planwright::drawing
