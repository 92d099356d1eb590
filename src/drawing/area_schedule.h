// The area schedule of a plan: each room's name, kind, length, width and
// area, with the totals a brief is checked against. The drawings set it on
// the sheet; planwright-batch schedule writes it as CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "drawing/plan_contents.h"

namespace planwright::drawing {

struct ScheduleRow {
  int unit = 0;
  std::string name;
  std::string kind;                        // the kind's name: "Bedroom", "Hall", ...
  double length = 0, width = 0, area = 0;  // feet, square feet
};

struct AreaSchedule {
  std::vector<ScheduleRow> rows;  // rooms, halls and enclosures in index order
  // Rooms and halls; an enclosure's area is its rooms' again and not added.
  double roomArea = 0;
  double buildingArea = 0;  // inside the boundary
  double buildingLength = 0, buildingWidth = 0;
};

AreaSchedule scheduleOf(const PlanContents& plan);

// RFC 4180 CSV: a header, one line per row, then the totals as rows named
// "Total rooms and halls" and "Building" with an empty kind.
std::string scheduleCsv(const AreaSchedule& s);
// {"rooms": [{"unit", "name", "kind", "length", "width", "area"}...],
//  "totals": {"rooms_and_halls", "building", "building_length",
//  "building_width"}}
std::string scheduleJson(const AreaSchedule& s);

}  // namespace planwright::drawing
