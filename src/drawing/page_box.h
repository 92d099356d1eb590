// A rectangle on the page, in points (pixels for a PNG), y growing downwards.
#pragma once

namespace planwright::drawing {

struct PageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centreX() const { return (left + right) / 2; }
  double centreY() const { return (top + bottom) / 2; }
  bool contains(const PageBox& b) const {
    return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom;
  }
  bool overlaps(const PageBox& b) const {
    return b.left < right && left < b.right && b.top < bottom && top < b.bottom;
  }
  PageBox inset(double by) const { return {left + by, top + by, right - by, bottom - by}; }
};

struct PageSize {
  double width = 0;
  double height = 0;  // 0: as tall as what is drawn on it needs
};

}  // namespace planwright::drawing
