/*
 * Turns the bytes of a binary PPM into an 8-bit RGB image and measures it, so that a test can ask
 * how many pixels have some colour and where they lie. Bytes go through parsePpm into an Image,
 * whose pixels the counting, bounding and comparing functions read one by one through at(). What
 * counts as a match is a PixelTest, a callable built here from a brightness limit or a hue, so the
 * scans themselves know nothing of colours. Rectangles are clipped to the image before a pixel is
 * read, because at() takes its coordinates unchecked.
 */
#include "gui/e2e/screen_image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

namespace planwright::e2e {

Image::Image(int width, int height, std::vector<std::uint8_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

// Rows are stored top to bottom, three bytes a pixel: in an image 600 wide, (2, 1) starts at byte
// (600 + 2) * 3 = 1806. The caller keeps x and y inside the image.
Rgb Image::at(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

Image Image::cropped(Rect r) const {
  const int x0 = std::clamp(r.x, 0, width_);
  const int y0 = std::clamp(r.y, 0, height_);
  // Using x0 as the lower limit keeps the width from going negative, so a rectangle wholly outside
  // gives an empty image. In a 600-wide image, x 590 and width 20 leave columns 590 to 599.
  const int x1 = std::clamp(r.right(), x0, width_);
  const int y1 = std::clamp(r.bottom(), y0, height_);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 3);
  for (int y = y0; y < y1; ++y) {
    const auto row = rgb_.begin() + (static_cast<std::ptrdiff_t>(y) * width_ + x0) * 3;
    rgb.insert(rgb.end(), row, row + static_cast<std::ptrdiff_t>(x1 - x0) * 3);
  }
  return Image(x1 - x0, y1 - y0, std::move(rgb));
}

// With maxval 255, parsePpm reads the samples back unchanged; an empty image does not make the
// round trip, since parsePpm refuses a zero size.
std::string Image::toPpm() const {
  std::string text = "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
  text.append(rgb_.begin(), rgb_.end());
  return text;
}

std::optional<Image> parsePpm(const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return fail("not a binary PPM");
  std::size_t pos = 2;
  // Width, height and maxval, separated by white space and comments.
  auto nextNumber = [&](long& value) {
    // White space may follow a comment and another comment may follow that, so both are skipped
    // until neither is left.
    for (;;) {
      while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
      if (pos < bytes.size() && bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
        continue;
      }
      break;
    }
    const std::size_t start = pos;
    while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos]))) ++pos;
    // No digit here means a bad header; a minus sign ends up here too.
    if (pos == start) return false;
    value = std::strtol(bytes.substr(start, pos - start).c_str(), nullptr, 10);
    return true;
  };
  long width = 0;
  long height = 0;
  long maxval = 0;
  if (!nextNumber(width) || !nextNumber(height) || !nextNumber(maxval))
    return fail("bad PPM header");
  if (maxval <= 0 || maxval > 65535) return fail("PPM maxval " + std::to_string(maxval));
  // Checked before the raster size is worked out: the largest image allowed has 20000 * 20000 * 3
  // = 1.2 billion samples.
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000)
    return fail("PPM size out of range");
  // Exactly one is skipped, since the first sample may itself have the value of a white-space
  // character.
  ++pos;  // the single white-space character before the raster
  // Samples are one byte each up to maxval 255, else two (most significant
  // first); either way they are scaled to 0..255.
  const std::size_t sampleSize = maxval > 255 ? 2 : 1;
  const std::size_t samples = static_cast<std::size_t>(width) * height * 3;
  // Tested before allocating and reading; bytes after the raster are ignored.
  if (bytes.size() < pos + samples * sampleSize) return fail("PPM raster cut short");
  std::vector<std::uint8_t> rgb(samples);
  const auto* raster = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
  for (std::size_t i = 0; i < samples; ++i) {
    const long sample = sampleSize == 2 ? raster[2 * i] * 256L + raster[2 * i + 1] : raster[i];
    // Adding maxval / 2 rounds to the nearest: with maxval 65535, sample 32768 (127.5 when scaled)
    // becomes 128, not 127.
    rgb[i] = static_cast<std::uint8_t>((sample * 255 + maxval / 2) / maxval);
  }
  return Image(static_cast<int>(width), static_cast<int>(height), std::move(rgb));
}

PixelTest darkerThan(int level) {
  return [level](Rgb c) { return c.r <= level && c.g <= level && c.b <= level; };
}

PixelTest brighterThan(int level) {
  return [level](Rgb c) { return c.r >= level && c.g >= level && c.b >= level; };
}

// Only ratios between the channels matter, so fractions and 0..255 values both work. The boundary
// as drawn, (0.5, 0.2, 1.0), gives 60 * (0.3 / 0.8 + 4) = 262.5, while its lit and clamped pixel
// (178, 71, 255) gives about 275; tests on screen pixels need the latter.
double hueOf(double r, double g, double b) {
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  const double range = high - low;
  // Greys have no hue and share 0 with red; hueNear turns them away before asking.
  if (range <= 0) return 0;
  double hue;
  if (high == r) {
    hue = 60 * std::fmod((g - b) / range, 6.0);
  } else if (high == g) {
    hue = 60 * ((b - r) / range + 2);
  } else {
    hue = 60 * ((r - g) / range + 4);
  }
  // Reds with more blue than green come out negative: (255, 0, 51) gives -12, returned as 348.
  return hue < 0 ? hue + 360 : hue;
}

PixelTest hueNear(double hue, double tolerance) {
  return [hue, tolerance](Rgb c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    if (high < 60) return false;                  // too dark to judge
    if (high - low < high * 2 / 5) return false;  // too grey to judge
    double d = std::fabs(hueOf(c.r, c.g, c.b) - hue);
    // Hue is a circle, so the shorter way round counts: 350 is 10 degrees from 0, not 350.
    d = std::min(d, 360 - d);
    return d <= tolerance;
  };
}

int countPixels(const Image& image, const PixelTest& test) {
  return countPixels(image, test, image.bounds());
}

int countPixels(const Image& image, const PixelTest& test, Rect within) {
  int count = 0;
  const int x0 = std::max(within.x, 0);
  const int y0 = std::max(within.y, 0);
  const int x1 = std::min(within.right(), image.width());
  const int y1 = std::min(within.bottom(), image.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(image.at(x, y))) ++count;
  return count;
}

std::optional<Rect> boundingBox(const Image& image, const PixelTest& test) {
  return boundingBox(image, test, image.bounds());
}

std::optional<Rect> boundingBox(const Image& image, const PixelTest& test, Rect within) {
  // The edges start inside out, so the first passing pixel sets all four, and right stays -1 if
  // none passes.
  int left = image.width();
  int top = image.height();
  int right = -1;
  int bottom = -1;
  const int x0 = std::max(within.x, 0);
  const int y0 = std::max(within.y, 0);
  const int x1 = std::min(within.right(), image.width());
  const int y1 = std::min(within.bottom(), image.height());
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!test(image.at(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  // right and bottom are the last matching column and row, hence the + 1: a single pixel gives a
  // 1x1 box.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

double shareDiffering(const Image& a, const Image& b, int tolerance) {
  // Empty images also count as wholly different, which keeps the division below from being by
  // zero.
  if (a.width() != b.width() || a.height() != b.height() || a.empty()) return 1;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.at(x, y);
      const Rgb q = b.at(x, y);
      // One channel beyond the tolerance is enough, and a difference equal to it still matches;
      // tolerance 0 therefore demands identical pixels.
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
          std::abs(p.b - q.b) > tolerance)
        ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

std::string describe(Rect r) {
  std::ostringstream text;
  text << r.width << "x" << r.height << " at (" << r.x << "," << r.y << ")";
  return text.str();
}

std::string describe(Rgb c) {
  std::ostringstream text;
  text << "(" << c.r << "," << c.g << "," << c.b << ")";
  return text.str();
}

std::string colourSummary(const Image& image, int count) {
  std::map<int, std::pair<long, Rgb>> bins;  // binned colour -> pixels, an example
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.at(x, y);
      // Each channel falls into one of 8 steps of 32, giving keys 0 to 511: (178, 71, 255) becomes
      // 5 * 64 + 2 * 8 + 7 = 343.
      auto& bin = bins[(c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32];
      // The example is the bin's first pixel in scan order, a colour really in the image rather
      // than an average.
      if (bin.first++ == 0) bin.second = c;
    }
  }
  std::vector<std::pair<long, Rgb>> sorted;
  for (const auto& [key, bin] : bins) sorted.push_back(bin);
  // Bins with equal counts may come out in either order.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& p, const auto& q) { return p.first > q.first; });
  std::ostringstream text;
  for (int i = 0; i < count && i < static_cast<int>(sorted.size()); ++i)
    text << (i > 0 ? ", " : "") << sorted[i].first << " px like " << describe(sorted[i].second);
  return text.str();
}

}  // namespace planwright::e2e
