// A page painted into a file: PNG and PDF through Cairo's surfaces, SVG
// through our own writer, chosen by the file's extension. The file is
// written to a temporary name, checked and then renamed over the target, so
// a failed write of any kind is told and leaves the earlier file as it was.
#pragma once

#include <functional>
#include <string>

#include "drawing/canvas.h"
#include "drawing/page_box.h"
#include "model/file_replace.h"

namespace planwright::drawing {

enum class DrawingFormat { Svg, Png, Pdf, Dxf, Unknown };

// By the name's extension, in any case: .svg, .png, .pdf, .dxf.
DrawingFormat formatOf(const std::string& path);

enum class DrawingStatus {
  Written,
  UnknownFormat,  // the name's extension is not one the command writes
  DoesNotFit,     // the plan does not fit the sheet at the scale asked
  WriteFailed,
};

struct DrawingResult {
  DrawingStatus status = DrawingStatus::Written;
  SaveResult save;  // why a write failed
  bool written() const { return status == DrawingStatus::Written; }
};

// Why a drawing was not written, in one line without its name; "" when it
// was.
std::string drawingFailureReason(const DrawingResult& r);

// Paints the page from its top and returns its height.
using PagePainter = std::function<double(Canvas& canvas)>;

// Runs painter once on a scratch canvas to learn the page's height (unless
// the size fixes it), then on a white page of that size written to path in
// the format its extension names (not DXF).
DrawingResult writePageFile(const std::string& path, const PageSize& size,
                            const PagePainter& painter);

// Writes a file through `write` (which fills the temporary file at the path
// it is given and returns false when it failed), as writePageFile does.
DrawingResult writeWholeFile(const std::string& path,
                             const std::function<bool(const std::string&)>& write);

}  // namespace planwright::drawing
