/*
 * Shrinks text to a given width.
 */
#include "drawing/canvas.h"

namespace planwright::drawing {

double fittedSize(Canvas& canvas, const std::string& text, double size, double smallest,
                  double width, Weight weight) {
  const double natural = canvas.measure(text, size, weight).width;
  if (natural <= width || natural <= 0) return size;
  // Width is taken as proportional to size, so 12 at width 240 becomes 9 for 180.
  const double fitted = size * width / natural;
  return fitted < smallest ? smallest : fitted;
}

}  // namespace planwright::drawing
