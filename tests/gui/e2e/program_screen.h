// What the program's window shows, as the end-to-end tests recognise it.
//
// Colours: lighting scales the colour a unit is drawn in (and clamps it), so
// pixels are recognised by hue. Measured in Xvfb with Mesa llvmpipe, black
// background:
//   boundary    (0.5, 0.2, 1.0)  ->  (178, 71, 255)   hue 275
//   plain unit  (0.2, 0.6, 0.6)  ->  (71, 214, 214)   hue 180
//   bedroom     (0.0, 0.2, 1.0)  ->  (0, 71, 255)     hue 223
//   living room (1.0, 0.0, 0.0)  ->  (255, 0, 0)      hue 0
//   service     (0.2, 1.0, 0.5)  ->  (71, 255, 177)   hue 155
//   labels, selection            ->  (255, 255, 255)
//   violations  (1.0, 0.35, 0.0) ->  (255, 127, 0)     hue 30
#pragma once

#include "gui/e2e/screen_image.h"

namespace planwright::e2e::screen {

inline PixelTest boundaryPurple() {
  return hueNear(275);
}
inline PixelTest plainTeal() {
  return hueNear(180);
}
inline PixelTest bedroomBlue() {
  return hueNear(223);
}
inline PixelTest livingRed() {
  return hueNear(0);
}
inline PixelTest serviceGreen() {
  return hueNear(155);
}
inline PixelTest violationOrange() {
  return hueNear(30);
}
inline PixelTest white() {
  return brighterThan(230);
}
inline PixelTest black() {
  return darkerThan(8);
}
inline PixelTest notBlack() {
  return [](Rgb c) { return c.r > 8 || c.g > 8 || c.b > 8; };
}

// The view from above at start-up: 80 ft away with a 40 degree field of view
// in a 600-pixel window, so one foot is 600 / (2 * 80 * tan 20deg), about
// 10.3 pixels, and the origin is at the window's centre.
inline constexpr double kPixelsPerFoot = 10.3;
inline constexpr Point kOrigin{300, 300};

// The status line's rows along the bottom of the window; the plan is what
// lies above them.
inline constexpr int kStatusLineHeight = 47;
inline constexpr Rect kPlanArea{0, 0, 600, 600 - kStatusLineHeight};
inline constexpr Rect kStatusLineArea{0, 600 - kStatusLineHeight, 600, kStatusLineHeight};

}  // namespace planwright::e2e::screen
