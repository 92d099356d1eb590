// Screenshots as images the tests can measure: parsed from binary PPM (what
// xwdtopnm writes), with counts and bounding boxes of the pixels that pass a
// test. Lighting scales the drawn colours, so pixels are told apart by hue
// rather than by exact bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace planwright::e2e {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }    // one past the last column
  int bottom() const { return y + height; }  // one past the last row
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  Rect grownBy(int margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, std::vector<std::uint8_t> rgb);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  Rgb at(int x, int y) const;
  // The pixels inside r (clipped to the image).
  Image cropped(Rect r) const;
  // Binary PPM, for keeping a screenshot to look at.
  std::string toPpm() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

// A binary PPM (P6, one- or two-byte samples); nullopt and *error set when it is not one.
std::optional<Image> parsePpm(const std::string& bytes, std::string* error);

using PixelTest = std::function<bool(Rgb)>;

// Every channel at most `level`.
PixelTest darkerThan(int level);
// Every channel at least `level`.
PixelTest brighterThan(int level);
// A saturated, lit pixel whose hue is within tolerance degrees of hue (0 red,
// 120 green, 240 blue).
PixelTest hueNear(double hue, double tolerance = 12);
// The hue (degrees) of a colour given as fractions, as drawn before lighting.
double hueOf(double r, double g, double b);

int countPixels(const Image& image, const PixelTest& test);
int countPixels(const Image& image, const PixelTest& test, Rect within);
// The smallest rectangle holding every pixel that passes; nullopt when none does.
std::optional<Rect> boundingBox(const Image& image, const PixelTest& test);
std::optional<Rect> boundingBox(const Image& image, const PixelTest& test, Rect within);
// The share of pixels (0..1) whose channels differ by more than tolerance
// between two images of one size (1 when the sizes differ).
double shareDiffering(const Image& a, const Image& b, int tolerance = 24);

// For failure messages.
std::string describe(Rect r);
std::string describe(Rgb c);
// The most common colours of an image, coarsely binned, most common first.
std::string colourSummary(const Image& image, int count = 8);

}  // namespace planwright::e2e
