/*
 * Sets up, measures and shows text on a Cairo context. Measuring and showing both choose the font
 * through selectFont and pass the string through validUtf8, so a measured width belongs to the
 * same glyphs that are drawn. prepareText has to run on a context first, because it turns off the
 * hinting that would make widths depend on the surface.
 */
#include "drawing/text_style.h"

#include <fontconfig/fontconfig.h>

namespace planwright::drawing {
namespace {

void selectFont(cairo_t* cr, double size, Weight weight) {
  cairo_select_font_face(
      cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
      weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

// Cairo takes UTF-8 only, and a context that meets anything else stops
// drawing; names come from design files in whatever encoding.
std::string validUtf8(const std::string& text) {
  std::string out;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = byte(i);
    // The top bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110 for
    // four. A stray continuation byte gets 0.
    std::size_t length = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
    // The length is checked before the following bytes are read, which keeps byte() inside the
    // string.
    bool valid = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2);
    for (std::size_t k = 1; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
    if (valid && length == 3) {
      const unsigned next = byte(i + 1);
      valid = !(c == 0xE0 && next < 0xA0) && !(c == 0xED && next >= 0xA0);  // overlong, surrogate
    }
    if (valid && length == 4) {
      const unsigned next = byte(i + 1);
      valid = !(c == 0xF0 && next < 0x90) && !(c == 0xF4 && next >= 0x90) && c <= 0xF4;
    }
    if (valid) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Skipping a single byte keeps a good character right after a broken start: C3 41 gives
      // U+FFFD, then A.
      ++i;
    }
  }
  return out;
}

void prepareText(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

TextSize measureText(cairo_t* cr, const std::string& text, double size, Weight weight) {
  selectFont(cr, size, weight);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, validUtf8(text).c_str(), &extents);
  // The height comes from the font, not the letters, so labels of one size and weight are equally
  // high.
  return {extents.x_advance, font.ascent + font.descent, font.ascent};
}

void showText(cairo_t* cr, const std::string& text, double x, double baselineY, double size,
              Weight weight, const Rgb& colour) {
  selectFont(cr, size, weight);
  setColour(cr, colour);
  cairo_move_to(cr, x, baselineY);
  cairo_show_text(cr, validUtf8(text).c_str());
  // Showing text leaves a current point, from which a later path would otherwise continue.
  cairo_new_path(cr);
}

void setColour(cairo_t* cr, const Rgb& c) {
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
}

void releaseFontCaches() {
  // Cairo's caches hold fontconfig objects, so they must go first.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace planwright::drawing
