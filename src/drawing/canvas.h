// What the painters draw on: rectangles, lines, polygons and text in page
// units, with named groups. One painter serves every format: Cairo's
// surfaces for PNG and PDF, an SVG writer of our own for SVG (so that the
// file keeps its text as text and its rooms as groups).
#pragma once

#include <string>
#include <vector>

#include "drawing/label_placement.h"
#include "drawing/page_box.h"
#include "drawing/plan_palette.h"

namespace planwright::drawing {

enum class Weight { Regular, Bold };

struct PagePoint {
  double x = 0, y = 0;
};

struct Pen {
  Rgb colour{};
  double width = 1;
  double dash = 0;  // length of each dash and gap; 0 for a solid line
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual TextSize measure(const std::string& text, double size, Weight weight) = 0;
  virtual void fillBox(const PageBox& b, const Rgb& colour) = 0;
  // Mitred corners.
  virtual void strokeBox(const PageBox& b, const Pen& pen) = 0;
  // Square ends at the points (butt caps).
  virtual void line(PagePoint from, PagePoint to, const Pen& pen) = 0;
  virtual void fillPolygon(const std::vector<PagePoint>& corners, const Rgb& colour) = 0;
  virtual void strokePolygon(const std::vector<PagePoint>& corners, const Pen& pen) = 0;
  // The left end of the text's baseline at (x, baselineY).
  virtual void text(const std::string& text, double x, double baselineY, double size, Weight weight,
                    const Rgb& colour) = 0;
  // What is drawn until the matching endGroup belongs to one thing of the
  // drawing: id unique on the page, kind a class name. Formats without
  // groups ignore them.
  virtual void beginGroup(const std::string& id, const std::string& kind) = 0;
  virtual void endGroup() = 0;
};

// The largest size up to `size` (and at least `smallest`) at which text is
// no wider than width.
double fittedSize(Canvas& canvas, const std::string& text, double size, double smallest,
                  double width, Weight weight = Weight::Regular);

}  // namespace planwright::drawing
