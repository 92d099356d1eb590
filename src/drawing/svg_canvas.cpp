/*
 * Builds an SVG page as one growing string. Each drawing call turns its shape into an element and
 * appends it to body_, so elements stack in call order, later ones on top. Numbers, colours and
 * names pass through small formatters first, while a tiny Cairo context serves only to measure
 * text. document() wraps body_ in a header with a paper background and can be called at any point,
 * since it leaves the canvas as it was.
 */
#include "drawing/svg_canvas.h"

#include <cstdio>

#include "drawing/text_style.h"

namespace planwright::drawing {
namespace {

// Page units to a thousandth: finer than any screen or printer shows.
std::string num(double v) {
  char text[32];
  // The three decimals put a point in the text, where the stripping of zeros stops: 100.000
  // becomes 100, not 1. 12.500 gives 12.5, and -0.0001 prints as -0.000, shrinks to -0 and comes
  // out as 0.
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string colour(const Rgb& c) {
  char text[64];
  std::snprintf(text, sizeof text, "rgb(%.2f%%,%.2f%%,%.2f%%)", c.red * 100, c.green * 100,
                c.blue * 100);
  return text;
}

std::string fillStyle(const Rgb& c) {
  return "style=\"fill:" + colour(c) + ";stroke:none\"";
}

std::string strokeStyle(const Pen& pen) {
  std::string s = "style=\"fill:none;stroke:" + colour(pen.colour) +
                  ";stroke-width:" + num(pen.width) + ";stroke-linejoin:miter;stroke-linecap:butt";
  // A single number makes dashes and gaps equally long; zero leaves the line solid.
  if (pen.dash > 0) s += ";stroke-dasharray:" + num(pen.dash);
  return s + "\"";
}

std::string points(const std::vector<PagePoint>& corners) {
  std::string s;
  for (const PagePoint& p : corners) s += (s.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
  return s;
}

std::string rect(const PageBox& b) {
  return "<rect x=\"" + num(b.left) + "\" y=\"" + num(b.top) + "\" width=\"" + num(b.width()) +
         "\" height=\"" + num(b.height()) + "\" ";
}

}  // namespace

std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : validUtf8(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // char may be signed: without the cast, the bytes of a multi-byte character would be
        // negative, fall below 0x20 and turn into spaces.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
  }
  return out;
}

SvgCanvas::SvgCanvas()
    : scratch_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
      measurer_(cairo_create(scratch_)) {
  prepareText(measurer_);
}

SvgCanvas::~SvgCanvas() {
  // Copying is deleted in the class, so each of the two Cairo references is released just once.
  cairo_destroy(measurer_);
  cairo_surface_destroy(scratch_);
}

TextSize SvgCanvas::measure(const std::string& text, double size, Weight weight) {
  return measureText(measurer_, text, size, weight);
}

void SvgCanvas::fillBox(const PageBox& b, const Rgb& c) {
  body_ += rect(b) + fillStyle(c) + "/>\n";
}

void SvgCanvas::strokeBox(const PageBox& b, const Pen& pen) {
  body_ += rect(b) + strokeStyle(pen) + "/>\n";
}

void SvgCanvas::line(PagePoint from, PagePoint to, const Pen& pen) {
  body_ += "<line x1=\"" + num(from.x) + "\" y1=\"" + num(from.y) + "\" x2=\"" + num(to.x) +
           "\" y2=\"" + num(to.y) + "\" " + strokeStyle(pen) + "/>\n";
}

void SvgCanvas::fillPolygon(const std::vector<PagePoint>& corners, const Rgb& c) {
  body_ += "<polygon points=\"" + points(corners) + "\" " + fillStyle(c) + "/>\n";
}

void SvgCanvas::strokePolygon(const std::vector<PagePoint>& corners, const Pen& pen) {
  body_ += "<polygon points=\"" + points(corners) + "\" " + strokeStyle(pen) + "/>\n";
}

void SvgCanvas::text(const std::string& text, double x, double baselineY, double size,
                     Weight weight, const Rgb& c) {
  body_ += "<text x=\"" + num(x) + "\" y=\"" + num(baselineY) + "\" font-size=\"" + num(size) +
           "\"" + (weight == Weight::Bold ? " font-weight=\"bold\"" : "") + " " + fillStyle(c) +
           ">" + xmlText(text) + "</text>\n";
}

void SvgCanvas::beginGroup(const std::string& id, const std::string& kind) {
  body_ += "<g id=\"" + xmlText(id) + "\" class=\"" + xmlText(kind) + "\">\n";
  ++openGroups_;
}

void SvgCanvas::endGroup() {
  // A stray call is ignored, so that no closing tag is written without its opening one.
  if (openGroups_ == 0) return;
  body_ += "</g>\n";
  --openGroups_;
}

std::string SvgCanvas::document(double width, double height) const {
  // xml:space keeps runs of spaces in labels, which SVG would otherwise collapse into one.
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      num(width) + "px\" height=\"" + num(height) + "px\" viewBox=\"0 0 " + num(width) + " " +
      num(height) + "\" font-family=\"" + kFontFamily +
      ", sans-serif\" xml:space=\"preserve\">\n"
      "<rect width=\"100%\" height=\"100%\" " +
      fillStyle(kPaper) + "/>\n" + body_;
  // Groups still open are closed in the returned copy only, so drawing can go on inside them
  // afterwards.
  for (int k = 0; k < openGroups_; ++k) doc += "</g>\n";
  return doc + "</svg>\n";
}

}  // namespace planwright::drawing
