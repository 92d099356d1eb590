// Text on a Cairo context: one font family for every drawing, measured the
// same way on every surface (no hinting), so an SVG, a PNG and a PDF of one
// plan place their labels alike.
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/canvas.h"

namespace planwright::drawing {

// Debian's fonts-dejavu-core; fontconfig substitutes a sans face without it.
constexpr const char* kFontFamily = "DejaVu Sans";

// Call once on a new context before measuring or showing text.
void prepareText(cairo_t* cr);
TextSize measureText(cairo_t* cr, const std::string& text, double size,
                     Weight weight = Weight::Regular);
// Draws text with the left end of its baseline at (x, baselineY).
void showText(cairo_t* cr, const std::string& text, double x, double baselineY, double size,
              Weight weight, const Rgb& colour);
// The text with every byte that does not begin a well-formed UTF-8
// sequence shown as U+FFFD.
std::string validUtf8(const std::string& text);

void setColour(cairo_t* cr, const Rgb& c);

// Cairo and fontconfig keep every font they load until the program ends.
// Once no Cairo object is left, this lets them go, so that a drawing costs
// no memory after it is written and a leak checker finds none.
void releaseFontCaches();

}  // namespace planwright::drawing
