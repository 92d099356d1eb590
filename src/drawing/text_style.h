// Text on a Cairo context: one font family for every drawing, measured the
// same way on every surface (no hinting), so an SVG, a PNG and a PDF of one
// plan place their labels alike.
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/label_placement.h"
#include "drawing/plan_palette.h"

namespace planwright::drawing {

enum class Weight { Regular, Bold };

// Call once on a new context before measuring or showing text.
void prepareText(cairo_t* cr);
TextSize measureText(cairo_t* cr, const std::string& text, double size,
                     Weight weight = Weight::Regular);
// Draws text with the left end of its baseline at (x, baselineY).
void showText(cairo_t* cr, const std::string& text, double x, double baselineY, double size,
              Weight weight, const Rgb& colour);
// The largest size up to `size` (and at least `smallest`) at which text is
// no wider than width.
double fittedSize(cairo_t* cr, const std::string& text, double size, double smallest, double width,
                  Weight weight = Weight::Regular);

void setColour(cairo_t* cr, const Rgb& c);

// Cairo and fontconfig keep every font they load until the program ends.
// Once no Cairo object is left, this lets them go, so that a drawing costs
// no memory after it is written and a leak checker finds none.
void releaseFontCaches();

}  // namespace planwright::drawing
