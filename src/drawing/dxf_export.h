// The plan as a DXF file for CAD programs, through dxflib: drawing units in
// feet, one layer per kind of thing (the boundary, rooms of each kind, halls,
// accessways, windows, labels), each unit a closed polyline through its
// exact corners, each window a line on its wall, each name a text.
#pragma once

#include <string>

#include "drawing/plan_contents.h"

namespace planwright::drawing {

// The layer a unit's outline goes on.
std::string dxfLayerOf(const PlanUnit& u);

// Writes the file at path (no temporary file: see replaceFile). False when
// it could not be written.
bool writeDxf(const PlanContents& plan, const std::string& path);

}  // namespace planwright::drawing
