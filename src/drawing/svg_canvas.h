// A canvas that writes SVG itself: rectangles as <rect>, text as <text>
// in the drawing's font, and each group as a <g> with its id and class, so
// that another editor can select, restyle and retype what it finds. Text is
// measured with Cairo, as on the other surfaces, so labels sit alike.
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/canvas.h"

namespace planwright::drawing {

class SvgCanvas : public Canvas {
 public:
  SvgCanvas();
  ~SvgCanvas() override;
  SvgCanvas(const SvgCanvas&) = delete;
  SvgCanvas& operator=(const SvgCanvas&) = delete;

  TextSize measure(const std::string& text, double size, Weight weight) override;
  void fillBox(const PageBox& b, const Rgb& colour) override;
  void strokeBox(const PageBox& b, const Pen& pen) override;
  void line(PagePoint from, PagePoint to, const Pen& pen) override;
  void fillPolygon(const std::vector<PagePoint>& corners, const Rgb& colour) override;
  void strokePolygon(const std::vector<PagePoint>& corners, const Pen& pen) override;
  void text(const std::string& text, double x, double baselineY, double size, Weight weight,
            const Rgb& colour) override;
  void beginGroup(const std::string& id, const std::string& kind) override;
  void endGroup() override;

  // The whole document for a page of this size: what was drawn, on white.
  std::string document(double width, double height) const;

 private:
  cairo_surface_t* scratch_;  // for measuring text only
  cairo_t* measurer_;
  std::string body_;
  int openGroups_ = 0;
};

// Text as XML character data or an attribute value: the markup characters
// escaped, invalid UTF-8 replaced, and control characters (which XML 1.0
// does not allow) turned into spaces.
std::string xmlText(const std::string& text);

}  // namespace planwright::drawing
