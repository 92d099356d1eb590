// The window's display modes as named values: how the floor plan draws a
// body, how halls and accessways show, what a label says. Keys f, h and n
// each step one of them on, back to the first after the last. What each
// mode draws is in drawing_rules.h; the counts follow from the enums.
#pragma once

namespace planwright::gui {

// How the floor plan draws a body (key f).
enum class FloorplanMode {
  Outlines,        // its outline on the ground: the plan in 2D
  Floors,          // a filled floor
  Walls,           // its four walls standing
  FloorsAndWalls,  // a floor and the walls
  Boxes,           // floor, walls and a ceiling: closed boxes
};
constexpr int kFloorplanModeCount = static_cast<int>(FloorplanMode::Boxes) + 1;

// How halls and accessways show (key h).
enum class HallDisplayMode {
  LinesAndAllUnits,              // grey lines join the units each accessway joins
  LinesInPlaceOfAccessways,      // those lines, the accessways left out
  AllUnits,                      // every unit, no lines
  OpeningsWithoutHallsOrLiving,  // accessways cut openings; halls and living rooms left out
  RoomsOnly,                     // halls and accessways left out, and their labels
  RoomsWithoutLiving,            // living rooms left out as well; halls keep their labels
  RoomsAndOpenings,              // accessways cut openings; halls and accessways left out
};
constexpr int kHallDisplayModeCount = static_cast<int>(HallDisplayMode::RoomsAndOpenings) + 1;

// What a unit's label says (key n).
enum class NameMode {
  None,          // no labels
  NameAndIndex,  // "Bedroom 3"
  NameOnly,      // "Bedroom"
};
constexpr int kNameModeCount = static_cast<int>(NameMode::NameOnly) + 1;

namespace detail {

template <typename Mode>
constexpr Mode cycled(Mode mode, int count) {
  const int following = static_cast<int>(mode) + 1;
  return static_cast<Mode>(following < count ? following : 0);
}

}  // namespace detail

// The mode a key press steps to: the following one, the first after the last.
constexpr FloorplanMode next(FloorplanMode mode) {
  return detail::cycled(mode, kFloorplanModeCount);
}
constexpr HallDisplayMode next(HallDisplayMode mode) {
  return detail::cycled(mode, kHallDisplayModeCount);
}
constexpr NameMode next(NameMode mode) {
  return detail::cycled(mode, kNameModeCount);
}

}  // namespace planwright::gui
