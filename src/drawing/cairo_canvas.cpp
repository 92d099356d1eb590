/*
 * Draws the painters' shapes and text on a Cairo context that the caller owns. Each shape builds a
 * path, sets the colour or pen, then fills or strokes, which also clears the path for the next
 * shape.
 */
#include "drawing/cairo_canvas.h"

#include "drawing/text_style.h"

namespace planwright::drawing {

TextSize CairoCanvas::measure(const std::string& text, double size, Weight weight) {
  return measureText(cr_, text, size, weight);
}

// Sets every stroke property each time, because the context keeps the last pen's. One dash length
// serves for dashes and gaps alike, and a count of 0 turns dashing off again.
void CairoCanvas::setPen(const Pen& pen) {
  setColour(cr_, pen.colour);
  cairo_set_line_width(cr_, pen.width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  if (pen.dash > 0) {
    cairo_set_dash(cr_, &pen.dash, 1, 0);
  } else {
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
}

// Starting a new path leaves no current point, so the first cairo_line_to acts as a move to the
// first corner.
void CairoCanvas::path(const std::vector<PagePoint>& corners) {
  cairo_new_path(cr_);
  for (const PagePoint& p : corners) cairo_line_to(cr_, p.x, p.y);
  cairo_close_path(cr_);
}

void CairoCanvas::fillBox(const PageBox& b, const Rgb& colour) {
  cairo_rectangle(cr_, b.left, b.top, b.width(), b.height());
  setColour(cr_, colour);
  cairo_fill(cr_);
}

void CairoCanvas::strokeBox(const PageBox& b, const Pen& pen) {
  cairo_rectangle(cr_, b.left, b.top, b.width(), b.height());
  setPen(pen);
  cairo_stroke(cr_);
}

void CairoCanvas::line(PagePoint from, PagePoint to, const Pen& pen) {
  cairo_move_to(cr_, from.x, from.y);
  cairo_line_to(cr_, to.x, to.y);
  setPen(pen);
  cairo_stroke(cr_);
}

void CairoCanvas::fillPolygon(const std::vector<PagePoint>& corners, const Rgb& colour) {
  path(corners);
  setColour(cr_, colour);
  cairo_fill(cr_);
}

void CairoCanvas::strokePolygon(const std::vector<PagePoint>& corners, const Pen& pen) {
  path(corners);
  setPen(pen);
  cairo_stroke(cr_);
}

void CairoCanvas::text(const std::string& text, double x, double baselineY, double size,
                       Weight weight, const Rgb& colour) {
  showText(cr_, text, x, baselineY, size, weight, colour);
}

}  // namespace planwright::drawing
