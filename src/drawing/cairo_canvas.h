// A canvas over a Cairo context: the PNG and PDF pages, and the scratch
// context that measures a page before it is drawn.
#pragma once

#include <cairo.h>

#include "drawing/canvas.h"

namespace planwright::drawing {

class CairoCanvas : public Canvas {
 public:
  // The context stays the caller's; prepareText has been called on it.
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  TextSize measure(const std::string& text, double size, Weight weight) override;
  void fillBox(const PageBox& b, const Rgb& colour) override;
  void strokeBox(const PageBox& b, const Pen& pen) override;
  void line(PagePoint from, PagePoint to, const Pen& pen) override;
  void fillPolygon(const std::vector<PagePoint>& corners, const Rgb& colour) override;
  void strokePolygon(const std::vector<PagePoint>& corners, const Pen& pen) override;
  void text(const std::string& text, double x, double baselineY, double size, Weight weight,
            const Rgb& colour) override;
  void beginGroup(const std::string&, const std::string&) override {}
  void endGroup() override {}

 private:
  void setPen(const Pen& pen);
  void path(const std::vector<PagePoint>& corners);
  cairo_t* cr_;
};

}  // namespace planwright::drawing
