/*
 * Turns a painter callback into an SVG, PNG or PDF file. writePageFile picks the format from the
 * name, settles the page height and gives replaceFile a callback that runs writePage on the open
 * stream. Cairo's output and the finished SVG text both pass through sinkWrite into one Sink,
 * whose record sinkComplete then compares with the file. A page counts as written only when
 * painting and storage both succeed; otherwise writePage returns false with the cause in errno.
 * writeWholeFile shares the replacing step's result handling but leaves the content to its
 * caller's function.
 */
#include "drawing/drawing_surface.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "drawing/cairo_canvas.h"
#include "drawing/svg_canvas.h"
#include "drawing/text_style.h"

namespace planwright::drawing {
namespace {

// Cairo does not always pass a failed write on as its status (a PDF cut
// short by a file-size limit finishes "successfully"), so every byte goes
// through here, and the file is checked against what was sent.
struct Sink {
  std::FILE* file = nullptr;
  long long bytes = 0;
  std::string tail;  // the last bytes sent
  int error = 0;     // errno of the first failed write
};

// Longer than the five characters of "%%EOF" and a line ending, so the marker is still held when
// the last bytes arrive.
constexpr std::size_t kTailKept = 16;

cairo_status_t sinkWrite(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  // After one failure nothing more is written, which keeps the first cause.
  if (sink.error != 0) return CAIRO_STATUS_WRITE_ERROR;
  // fwrite need not set errno, so a stale value is cleared and a failure that leaves 0 becomes
  // EIO.
  errno = 0;
  if (std::fwrite(data, 1, length, sink.file) != length) {
    sink.error = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  sink.bytes += length;
  sink.tail.append(reinterpret_cast<const char*>(data), length);
  // Trimming after the append joins a marker split between calls: "%%E" then "OF" is still found.
  // With 16 bytes held and 10 added, the oldest 10 go.
  if (sink.tail.size() > kTailKept) sink.tail.erase(0, sink.tail.size() - kTailKept);
  return CAIRO_STATUS_SUCCESS;
}

// The file holds every byte sent (read back from the file system after the
// flush), and for a PDF ends with its trailer.
bool sinkComplete(Sink& sink, DrawingFormat format) {
  // The flush must precede fstat, which cannot see bytes still in stdio's buffer. Each later check
  // runs only while no error is recorded.
  if (sink.error == 0 && std::fflush(sink.file) != 0) sink.error = errno != 0 ? errno : EIO;
  struct stat st {};
  if (sink.error == 0 && fstat(fileno(sink.file), &st) != 0) sink.error = errno;
  if (sink.error == 0 && st.st_size != sink.bytes) sink.error = EIO;
  if (sink.error == 0 && format == DrawingFormat::Pdf &&
      sink.tail.find("%%EOF") == std::string::npos) {
    sink.error = EIO;
  }
  errno = sink.error;
  return sink.error == 0;
}

// Only the returned height matters here, so a one-pixel surface will do. Text is prepared as in
// paintCairo, and SVG pages take their height from this Cairo pass too.
double measuredHeight(const PagePainter& painter) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  prepareText(cr);
  CairoCanvas canvas(cr);
  const double height = painter(canvas);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return height;
}

bool paintCairo(cairo_surface_t* surface, const PagePainter& painter) {
  cairo_t* cr = cairo_create(surface);
  prepareText(cr);
  // An RGB24 image starts out black, so the paper is laid before the painter runs.
  setColour(cr, kPaper);
  cairo_paint(cr);
  CairoCanvas canvas(cr);
  painter(canvas);
  // Cairo's errors stick to the context, so one check covers all the painting, and a surface that
  // could not be created. It must come before the destroy.
  const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  return painted;
}

bool writePage(std::FILE* file, DrawingFormat format, double width, double height,
               const PagePainter& painter) {
  Sink sink;
  sink.file = file;
  bool written = false;
  if (format == DrawingFormat::Svg) {
    SvgCanvas canvas;
    painter(canvas);
    const std::string doc = canvas.document(width, height);
    written = sinkWrite(&sink, reinterpret_cast<const unsigned char*>(doc.data()),
                        static_cast<unsigned>(doc.size())) == CAIRO_STATUS_SUCCESS;
  } else if (format == DrawingFormat::Png) {
    // Images need whole pixels; rounding up keeps a partial last row or column, so 841.9 becomes
    // 842.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width)),
                                   static_cast<int>(std::ceil(height)));
    written = paintCairo(surface, painter) &&
              cairo_surface_write_to_png_stream(surface, sinkWrite, &sink) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  } else if (format == DrawingFormat::Pdf) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(sinkWrite, &sink, width, height);
    written = paintCairo(surface, painter);
    // Finishing sends the rest of the PDF, trailer included, through the sink, so it must come
    // before the status check and sinkComplete.
    cairo_surface_finish(surface);
    written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  }
  const bool complete = sinkComplete(sink, format);
  // A painting failure leaves no sink error, and errno would otherwise be 0 beside a false result.
  if (sink.error == 0 && !written) errno = EIO;
  return written && complete;
}

}  // namespace

DrawingFormat formatOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: "plans.v2/house" has no extension.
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

std::string drawingFailureReason(const DrawingResult& r) {
  switch (r.status) {
    case DrawingStatus::Written:
      return "";
    case DrawingStatus::UnknownFormat:
      return "the name must end in .svg, .png, .pdf or .dxf";
    case DrawingStatus::DoesNotFit:
      return "the plan does not fit the sheet at that scale (try a larger --sheet or a smaller "
             "--scale)";
    case DrawingStatus::WriteFailed:
      break;
  }
  // The save's own words, less its "Could not save NAME: ".
  const std::string text = saveFailureText("", r.save);
  const std::size_t colon = text.find(": ");
  // Cuts at the first ": " only, so later colons in the reason survive.
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

DrawingResult writePageFile(const std::string& path, const PageSize& size,
                            const PagePainter& painter) {
  const DrawingFormat format = formatOf(path);
  if (format == DrawingFormat::Unknown || format == DrawingFormat::Dxf) {
    return {DrawingStatus::UnknownFormat, {}};
  }
  // A measured height is rounded up so the page's foot is not cut: 843.2 gives 844.
  const double height = size.height > 0 ? size.height : std::ceil(measuredHeight(painter));
  DrawingResult result;
  result.save = replaceFile(path.c_str(), [&](std::FILE* file) {
    return writePage(file, format, size.width, height, painter);
  });
  releaseFontCaches();
  if (!result.save.saved()) result.status = DrawingStatus::WriteFailed;
  return result;
}

DrawingResult writeWholeFile(const std::string& path,
                             const std::function<bool(const std::string&)>& write) {
  DrawingResult result;
  result.save = replaceFileByName(path.c_str(), write);
  if (!result.save.saved()) result.status = DrawingStatus::WriteFailed;
  return result;
}

}  // namespace planwright::drawing
