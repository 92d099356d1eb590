// Running the programs that read drawings back in the tests (pdfinfo,
// pngtopnm, Debian's python3 with the reader scripts in readers/), none of
// them ours, and parsing what they print.
#pragma once

#include <string>
#include <vector>

#include "gui/e2e/screen_image.h"

namespace planwright::testing {

struct ToolRun {
  std::string out;  // standard output
  int status = -1;  // exit status, -1 when it did not exit normally
};

// Runs argv (no shell) with standard error appended to out.
ToolRun runTool(const std::vector<std::string>& argv);
// One of the reader scripts, by file name, on path.
ToolRun runReader(const std::string& script, const std::string& path);

// A PNG decoded by netpbm's pngtopnm; empty when it is not a PNG.
e2e::Image readPng(const std::string& path);

struct SvgRect {
  bool fill = false;  // a filled path, else a stroked one
  double red = 0, green = 0, blue = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string group;  // id of the nearest enclosing group, "-" for none
  double strokeWidth = 0;
};

struct SvgLine {
  double red = 0, green = 0, blue = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string group;
  double width = 0;
};

struct SvgText {
  std::string group, text;
};

struct SvgShapes {
  bool parsed = false;
  double width = 0, height = 0;
  std::vector<SvgRect> rects;
  std::vector<SvgLine> lines;
  std::vector<std::pair<std::string, std::string>> groups;  // id, class
  std::vector<SvgText> texts;
};

// The page, rectangles, lines, groups and texts of an SVG file, as Python's
// XML parser reads them.
SvgShapes readSvg(const std::string& path);

// What ezdxf reads in a DXF file, as the reader script dxf_contents.py
// prints it.
struct DxfContents {
  std::string version, insunits, codepage;
  int auditErrors = -1;
  std::vector<std::string> fixes, layers, others;  // others: entities of other types
  struct Polyline {
    std::string layer;
    bool closed = false;
    std::vector<double> xy;
  };
  std::vector<Polyline> polylines;
  struct Line {
    std::string layer;
    double x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  struct Text {
    std::string layer;
    double x = 0, y = 0, height = 0;
    std::string text;  // as a CAD program shows it
  };
  std::vector<Text> texts;
};
DxfContents readDxf(const std::string& path);

// A JSON string as a reader script prints it (json.dumps without
// ensure_ascii), unquoted.
std::string unquotedJson(const std::string& json);

struct PdfWord {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
};
std::vector<PdfWord> readPdfWords(const std::string& path);

}  // namespace planwright::testing
