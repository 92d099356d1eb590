// Where the room labels go: each inside its own room, never over another
// label. A label that does not fit at its full size is shrunk; one that does
// not fit at the smallest size drops its second line, then is left out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/page_box.h"

namespace planwright::drawing {

struct TextSize {
  double width = 0, height = 0;
  double ascent = 0;  // from the top of the line to its baseline
};
// The size of a line of text at a font size (Cairo's measure in a drawing,
// a fixed-width stand-in in the tests).
using MeasureText = std::function<TextSize(const std::string& text, double fontSize)>;

struct LabelRequest {
  int unit = 0;
  PageBox room;                    // the room on the page
  std::vector<std::string> lines;  // the first is the name; the rest are set smaller
};

struct LabelSizes {
  double largest = 12;           // font size of the first line when it fits
  double smallest = 6;           // below this a label is not shrunk further
  double secondLineScale = 0.8;  // later lines are this much smaller
  double padding = 2;            // kept clear inside the room's outline
};

struct PlacedLine {
  std::string text;
  double fontSize = 0;
  double baselineX = 0, baselineY = 0;  // where the line starts, left end of its baseline
};

struct PlacedLabel {
  int unit = 0;
  PageBox box;  // around all its lines
  std::vector<PlacedLine> lines;
};

// Requests are placed in order, so earlier ones win where rooms overlap.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const MeasureText& measure, const LabelSizes& sizes);

}  // namespace planwright::drawing
