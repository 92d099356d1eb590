#include "drawing/drawing_surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "drawing/plan_palette.h"
#include "drawing/text_style.h"

namespace planwright::drawing {
namespace {

// Measuring needs a context, not a page: one pixel of image will do.
double measuredHeight(const PagePainter& painter) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  prepareText(cr);
  const double height = painter(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return height;
}

cairo_surface_t* createSurface(const std::string& path, DrawingFormat format, int width,
                               int height) {
  switch (format) {
    case DrawingFormat::Svg: {
      cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), width, height);
      // Pixels, so the numbers match the PNG's.
      cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
      return s;
    }
    case DrawingFormat::Pdf:
      return cairo_pdf_surface_create(path.c_str(), width, height);
    case DrawingFormat::Png:
      return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    case DrawingFormat::Dxf:
    case DrawingFormat::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace

DrawingFormat formatOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return DrawingFormat::Unknown;
  }
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "svg") return DrawingFormat::Svg;
  if (ext == "png") return DrawingFormat::Png;
  if (ext == "pdf") return DrawingFormat::Pdf;
  if (ext == "dxf") return DrawingFormat::Dxf;
  return DrawingFormat::Unknown;
}

bool paintPageFile(const std::string& path, DrawingFormat format, int width,
                   const PagePainter& painter) {
  const int height = static_cast<int>(std::ceil(measuredHeight(painter)));
  cairo_surface_t* surface = createSurface(path, format, width, height);
  if (surface == nullptr) {
    releaseFontCaches();
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  prepareText(cr);
  setColour(cr, kPaper);
  cairo_paint(cr);
  painter(cr);
  bool written = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (format == DrawingFormat::Png && written) {
    written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_finish(surface);
  written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  releaseFontCaches();
  return written;
}

}  // namespace planwright::drawing
