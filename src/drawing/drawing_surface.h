// A page painted into a file through one of Cairo's surfaces: SVG, PNG
// (an image surface) or PDF, chosen by the file's extension.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace planwright::drawing {

enum class DrawingFormat { Svg, Png, Pdf, Dxf, Unknown };

// By the name's extension, in any case: .svg, .png, .pdf, .dxf.
DrawingFormat formatOf(const std::string& path);

// Paints the page and returns its height.
using PagePainter = std::function<double(cairo_t* cr)>;

// Runs painter once on a scratch context to learn the page's height, then
// on a white page of that size in the given format (not Dxf) at path. False
// when Cairo could not write the file.
bool paintPageFile(const std::string& path, DrawingFormat format, int width,
                   const PagePainter& painter);

}  // namespace planwright::drawing
