#include "drawing/dxf_export.h"

#include <dl_dxf.h>

#include <fstream>
#include <memory>
#include <vector>

namespace planwright::drawing {
namespace {

// $INSUNITS code for feet.
constexpr int kFeet = 2;
constexpr double kTextHeight = 0.75;  // feet
constexpr const char* kTextStyle = "Standard";

struct Layer {
  const char* name;
  int colour;  // AutoCAD colour index
};

constexpr Layer kBoundaryLayer = {"BOUNDARY", 6};
constexpr Layer kHallLayer = {"HALLS", 8};
constexpr Layer kAccesswayLayer = {"ACCESSWAYS", 9};
constexpr Layer kWindowLayer = {"WINDOWS", 140};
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
  for (const Layer& l : {kOtherRoomLayer, kWindowLayer, kLabelLayer}) layers.push_back(l);
  return layers;
}

DL_Attributes onLayer(const std::string& layer) {
  return DL_Attributes(layer, DL_Codes::bylayer, -1, "BYLAYER", 1.0);
}

void writeHeader(DL_Dxf& dxf, DL_WriterA& dw, const PlanBox& extent) {
  dxf.writeHeader(dw);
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

void writeWindows(DL_Dxf& dxf, DL_WriterA& dw, const PlanUnit& u) {
  const PlanBox& b = u.box;
  const double cx = (b.west + b.east) / 2, cy = (b.south + b.north) / 2;
  const double* w = u.windows;
  const DL_Attributes layer = onLayer(kWindowLayer.name);
  if (w[North] > 0)
    dxf.writeLine(dw, DL_LineData(cx - w[North] / 2, b.north, 0, cx + w[North] / 2, b.north, 0),
                  layer);
  if (w[South] > 0)
    dxf.writeLine(dw, DL_LineData(cx - w[South] / 2, b.south, 0, cx + w[South] / 2, b.south, 0),
                  layer);
  if (w[East] > 0)
    dxf.writeLine(dw, DL_LineData(b.east, cy - w[East] / 2, 0, b.east, cy + w[East] / 2, 0), layer);
  if (w[West] > 0)
    dxf.writeLine(dw, DL_LineData(b.west, cy - w[West] / 2, 0, b.west, cy + w[West] / 2, 0), layer);
}

void writeName(DL_Dxf& dxf, DL_WriterA& dw, const PlanUnit& u) {
  if (u.name.empty() || u.kind == Accessway) return;
  const double cx = (u.box.west + u.box.east) / 2, cy = (u.box.south + u.box.north) / 2;
  constexpr int kCentred = 1, kMiddle = 2;
  dxf.writeText(dw,
                DL_TextData(cx, cy, 0, cx, cy, 0, kTextHeight, 1.0, 0, kCentred, kMiddle, u.name,
                            kTextStyle, 0.0),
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
