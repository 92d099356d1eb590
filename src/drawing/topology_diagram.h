// A topology drawn as a bubble diagram: a design whose rooms have no size
// (as the topology search saves them, point rooms on its grid joined by
// accessways) has no plan to draw, so each room is a labelled dot at its
// position, each accessway a line between its rooms, and each window a tick
// towards the outside wall the room is tied to. Its caption counts the
// rooms, connections and wall ties and the faults that can be seen: rooms
// on one point, connection lines that cross, and rooms tied to a wall they
// are not outermost towards.
#pragma once

#include <string>

#include "drawing/canvas.h"
#include "drawing/plan_contents.h"
#include "drawing/plan_painter.h"

namespace planwright::drawing {

// Every unit but the boundary is a point, and there is at least one room.
bool isTopologyDiagram(const PlanContents& plan);

void paintTopologyDiagram(Canvas& canvas, const PlanContents& plan, const PlanFrame& frame,
                          const PlanStyle& style);

// "Topology: 23 rooms, 27 connections, 7 wall ties · faults: 0 overlaps,
// 1 crossing, 0 ties off their wall"
std::string topologyCaption(const PlanContents& plan);

}  // namespace planwright::drawing
