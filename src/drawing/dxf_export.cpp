#include "drawing/dxf_export.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "drawing/openings.h"
#include "drawing/text_style.h"

namespace planwright::drawing {
namespace {

// $INSUNITS code for feet.
constexpr int kFeet = 2;
// Names are set this high (feet) where the room allows, smaller where not.
constexpr double kTextHeight = 0.75;
constexpr double kSmallestTextHeight = 0.05;
// The width of a character of the txt font as a share of its height, a
// little over its widest letters' so a fitted name stays in its room.
constexpr double kCharacterWidth = 0.9;
constexpr const char* kTextStyle = "Standard";
constexpr double kTick = 0.5;  // feet across the wall, for a window of no length

struct Layer {
  const char* name;
  int colour;  // AutoCAD colour index
};

constexpr Layer kBoundaryLayer = {"BOUNDARY", 6};
constexpr Layer kHallLayer = {"HALLS", 8};
constexpr Layer kAccesswayLayer = {"ACCESSWAYS", 9};
constexpr Layer kWindowLayer = {"WINDOWS", 140};
constexpr Layer kOpeningLayer = {"OPENINGS", 30};
constexpr Layer kLabelLayer = {"LABELS", 7};
constexpr Layer kOtherRoomLayer = {"ROOMS-OTHER", 8};
// Indexed by kind; halls and accessways have layers of their own.
constexpr Layer kRoomLayers[kLastUnitKind + 1] = {
    kOtherRoomLayer, {"ROOMS-ENCLOSURE", 2}, {"ROOMS-PLAIN", 4},  kHallLayer,
    kAccesswayLayer, {"ROOMS-BEDROOM", 5},   {"ROOMS-LIVING", 1}, {"ROOMS-SERVICE", 3},
};

std::vector<Layer> allLayers() {
  std::vector<Layer> layers = {kBoundaryLayer};
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind)
    layers.push_back(kRoomLayers[kind]);
  for (const Layer& l : {kOtherRoomLayer, kWindowLayer, kOpeningLayer, kLabelLayer})
    layers.push_back(l);
  return layers;
}

DL_Attributes onLayer(const std::string& layer) {
  return DL_Attributes(layer, DL_Codes::bylayer, -1, "BYLAYER", 1.0);
}

void writeHeader(DL_Dxf& dxf, DL_WriterA& dw, const PlanBox& extent) {
  dxf.writeHeader(dw);
  // The code page the text's bytes are in (non-ASCII letters outside it are
  // written as \U+XXXX, which CAD programs read in any code page).
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_1252");
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, kFeet);
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 0);  // imperial
  dw.dxfString(9, "$EXTMIN");
  dw.coord(10, extent.west, extent.south);
  dw.dxfString(9, "$EXTMAX");
  dw.coord(10, extent.east, extent.north);
  dw.sectionEnd();
}

void writeTables(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  const std::vector<Layer> layers = allLayers();
  dw.tableLayers(static_cast<int>(layers.size()) + 1);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
  for (const Layer& l : layers) {
    dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, -1, "CONTINUOUS", 1.0));
  }
  dw.tableEnd();
  dw.tableStyle(1);
  // No fixed height: each text has its own, fitted to its room.
  dxf.writeStyle(dw, DL_StyleData(kTextStyle, 0, 0.0, 1.0, 0.0, 0, kTextHeight, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
  dw.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();
}

void writeOutline(DL_Dxf& dxf, DL_WriterA& dw, const PlanUnit& u) {
  constexpr int kClosed = 1;
  dxf.writePolyline(dw, DL_PolylineData(4, 0, 0, kClosed), onLayer(dxfLayerOf(u)));
  const PlanBox& b = u.box;
  for (const auto& [x, y] : {std::pair{b.west, b.south}, std::pair{b.east, b.south},
                             std::pair{b.east, b.north}, std::pair{b.west, b.north}}) {
    dxf.writeVertex(dw, DL_VertexData(x, y, 0.0));
  }
  dxf.writePolylineEnd(dw);
}

// Each window a line along its wall; a side marked for a window of no
// length a short line across its wall's middle, as the drawings tick it.
void writeWindows(DL_Dxf& dxf, DL_WriterA& dw, const PlanUnit& u) {
  const PlanBox& b = u.box;
  const double cx = (b.west + b.east) / 2, cy = (b.south + b.north) / 2;
  const DL_Attributes layer = onLayer(kWindowLayer.name);
  for (int side = 0; side < kSideCount; ++side) {
    if (!u.windowed[side]) continue;
    const bool eastWest = side == North || side == South;
    const double across = side == North   ? b.north
                          : side == South ? b.south
                          : side == East  ? b.east
                                          : b.west;
    const double middle = eastWest ? cx : cy;
    const double half = u.windows[side] / 2;
    if (half > 0 && eastWest) {
      dxf.writeLine(dw, DL_LineData(middle - half, across, 0, middle + half, across, 0), layer);
    } else if (half > 0) {
      dxf.writeLine(dw, DL_LineData(across, middle - half, 0, across, middle + half, 0), layer);
    } else if (eastWest) {
      dxf.writeLine(dw, DL_LineData(middle, across - kTick / 2, 0, middle, across + kTick / 2, 0),
                    layer);
    } else {
      dxf.writeLine(dw, DL_LineData(across - kTick / 2, middle, 0, across + kTick / 2, middle, 0),
                    layer);
    }
  }
}

void writeOpenings(DL_Dxf& dxf, DL_WriterA& dw, const PlanContents& plan) {
  const DL_Attributes layer = onLayer(kOpeningLayer.name);
  for (const Opening& o : findOpenings(plan)) {
    if (o.eastWest) {
      dxf.writeLine(dw, DL_LineData(o.from, o.across, 0, o.to, o.across, 0), layer);
    } else {
      dxf.writeLine(dw, DL_LineData(o.across, o.from, 0, o.across, o.to, 0), layer);
    }
  }
}

// The code points of UTF-8 text (invalid bytes already replaced).
std::vector<unsigned> codePoints(const std::string& utf8) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

int characterCount(const std::string& name) {
  return static_cast<int>(codePoints(validUtf8(name)).size());
}

// As high as kTextHeight, lower where the name would be wider than most
// of the room or taller than a third of it.
double fittedHeight(const PlanUnit& u) {
  const int chars = std::max(1, characterCount(u.name));
  const double byLength = u.box.length() * 0.9 / (chars * kCharacterWidth);
  const double byWidth = u.box.width() / 3;
  return std::max(kSmallestTextHeight, std::min({kTextHeight, byLength, byWidth}));
}

void writeName(DL_Dxf& dxf, DL_WriterA& dw, const PlanUnit& u) {
  const std::string text = dxfText(u.name);
  if (text.empty() || u.kind == Accessway) return;
  const double cx = (u.box.west + u.box.east) / 2, cy = (u.box.south + u.box.north) / 2;
  constexpr int kCentred = 1, kMiddle = 2;
  const double height = fittedHeight(u);
  dxf.writeText(
      dw,
      DL_TextData(cx, cy, 0, cx, cy, 0, height, 1.0, 0, kCentred, kMiddle, text, kTextStyle, 0.0),
      onLayer(kLabelLayer.name));
}

// dxflib's writer does not report a failed write; a whole file ends so.
bool endsWithEof(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  constexpr std::streamoff kTail = 4;
  if (!in || in.tellg() < kTail) return false;
  in.seekg(-kTail, std::ios::end);
  std::string tail(kTail, '\0');
  in.read(tail.data(), kTail);
  return in && tail == "EOF\n";
}

}  // namespace

std::string dxfText(const std::string& name) {
  std::string out;
  const std::vector<unsigned> text = codePoints(validUtf8(name));
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned c = text[k];
    const bool percentRun =
        c == '%' && ((k + 1 < text.size() && text[k + 1] == '%') || (k > 0 && text[k - 1] == '%'));
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      out += ' ';  // a line break or control character would end the value
    } else if (percentRun) {
      out += "%%%";  // a literal percent sign where %% would start a control code
    } else if (c == '^') {
      out += "^ ";  // caret notation's own caret
    } else if (c == '\\' || c > 0xFF) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\U+%04X", c > 0xFFFF ? 0xFFFDu : c);
      out += escaped;
    } else {
      out += static_cast<char>(c);  // ASCII, or Latin-1 as code page 1252 has it
    }
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string dxfLayerOf(const PlanUnit& u) {
  if (u.isBoundary()) return kBoundaryLayer.name;
  if (u.kind < kFirstUnitKind || u.kind > kLastUnitKind) return kOtherRoomLayer.name;
  return kRoomLayers[u.kind].name;
}

bool writeDxf(const PlanContents& plan, const std::string& path) {
  DL_Dxf dxf;
  const std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
  if (dw == nullptr || dw->openFailed()) return false;
  writeHeader(dxf, *dw, plan.extent);
  writeTables(dxf, *dw);
  dw->sectionEntities();
  for (const PlanUnit& u : plan.units) writeOutline(dxf, *dw, u);
  for (const PlanUnit& u : plan.units) writeWindows(dxf, *dw, u);
  writeOpenings(dxf, *dw, plan);
  for (const PlanUnit& u : plan.units) {
    if (!u.isBoundary()) writeName(dxf, *dw, u);
  }
  dw->sectionEnd();
  dxf.writeObjects(*dw);
  dxf.writeObjectsEnd(*dw);
  dw->dxfEOF();
  dw->close();
  return endsWithEof(path);
}

}  // namespace planwright::drawing
