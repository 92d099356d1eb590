#include "gui/floorplan_drawing.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/camera.h"
#include "gui/drawing_rules.h"
#include "gui/status_line.h"

namespace planwright::gui {
namespace {

constexpr float kLift = 0.01f;  // what sits just off a floor or a wall
constexpr float kConnectionLineHeight = 0.1f;
constexpr float kLabelScale = 0.008f;
constexpr float kLabelLetterSpacing = 0.65f;  // stroke units per character
constexpr Colour kConnectionLineColour = {0.5f, 0.5f, 0.5f};
constexpr Colour kHighlightColour = {1, 1, 1};
// Glass: light blue shows on the black background and on the white one,
// and no kind has it.
constexpr Colour kWindowColour = {0.6f, 0.85f, 1.0f};

void setColour(const Colour& c) {
  glColor3f(c.red, c.green, c.blue);
}

void setPolygonMode(GLenum mode) {
  glPolygonMode(GL_FRONT_AND_BACK, mode);
}

float f(double v) {
  return static_cast<float>(v);
}

void drawConnectionLine(const Unit& accessway) {
  if (accessway.endA == nullptr || accessway.endB == nullptr) return;
  const float ax = f(accessway.endA->centerX()), ay = f(accessway.endA->centerY());
  const float bx = f(accessway.endB->centerX()), by = f(accessway.endB->centerY());
  setPolygonMode(GL_LINE);
  setColour(kConnectionLineColour);
  glBegin(GL_POLYGON);
  glVertex3f(ax, ay, 0);
  glVertex3f(bx, by, 0);
  glVertex3f(bx, by, kConnectionLineHeight);
  glVertex3f(ax, ay, kConnectionLineHeight);
  glEnd();
}

void drawOpening(const Unit& u, bool whiteBackground) {
  setColour(backgroundColour(whiteBackground));
  setPolygonMode(GL_FILL);
  glBegin(GL_POLYGON);
  glVertex3f(f(u.westEdge()), f(u.southEdge()), kLift);
  glVertex3f(f(u.eastEdge()), f(u.southEdge()), kLift);
  glVertex3f(f(u.eastEdge()), f(u.northEdge()), kLift);
  glVertex3f(f(u.westEdge()), f(u.northEdge()), kLift);
  glEnd();
}

float labelWidth(const std::string& text) {
  float width = 0;
  for (unsigned char c : text) width += glutStrokeWidth(GLUT_STROKE_ROMAN, c) + kLabelLetterSpacing;
  return width;
}

// `down`: feet below the unit's centre, where another label would overprint.
void drawLabel(const FrontEnd& ui, const Unit& u, float down) {
  const std::string text = unitLabel(u, ui.nameMode);
  const float width = labelWidth(text);
  const float z = floorplanRule(ui.floorplanMode).raisedLabels ? f(u.wallHeight) + kLift : kLift;
  glPushMatrix();
  glTranslatef(f(u.centerX()), f(u.centerY()) + down, z);
  glScalef(kLabelScale, kLabelScale, kLabelScale);
  glTranslatef(-width / 2, 0, 0);
  for (unsigned char c : text) glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
  glPopMatrix();
}

bool hides(const bool (&byKind)[kLastUnitKind + 1], int kind) {
  return kind >= 0 && kind <= kLastUnitKind && byKind[kind];
}

bool labelShown(const FrontEnd& ui, const Unit& u) {
  return nameRule(ui.nameMode).labels &&
         !hides(hallDisplayRule(ui.hallDisplayMode).hidesLabel, u.kind);
}

// Per unit, how far down its label goes so that labels do not overprint.
std::vector<double> labelShifts(const FrontEnd& ui, const Building& b) {
  std::vector<LabelBox> boxes;
  std::vector<int> owners;
  const double height = glutStrokeHeight(GLUT_STROKE_ROMAN) * kLabelScale;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (!labelShown(ui, u)) continue;
    const std::string text = unitLabel(u, ui.nameMode);
    if (text.empty()) continue;
    boxes.push_back({u.centerX(), u.centerY(), labelWidth(text) * kLabelScale, height});
    owners.push_back(i);
  }
  const std::vector<double> offsets = labelOffsets(boxes);
  std::vector<double> shifts(b.unitCount, 0.0);
  for (std::size_t k = 0; k < owners.size(); ++k) shifts[owners[k]] = offsets[k];
  return shifts;
}

// What a label is seen against: its unit's filled floor or ceiling, or the
// background.
Colour behindLabel(const FrontEnd& ui, const Unit& u, bool bodyDrawn) {
  const FloorplanRule& rule = floorplanRule(ui.floorplanMode);
  const bool filled =
      bodyDrawn && u.kind != Enclosure && u.wallHeight != 0 && (rule.floor || rule.ceiling);
  return filled ? unitColour(u, ui.whiteBackground) : backgroundColour(ui.whiteBackground);
}

// A window pane standing just outside a wall at wallAt, `length` long about
// `centre` along the wall, from `bottom` to `top`.
void drawWindowPane(bool eastWest, float wallAt, float centre, float length, float bottom,
                    float top) {
  const float from = centre - length / 2, to = centre + length / 2;
  glBegin(GL_POLYGON);
  if (eastWest) {  // a north or south wall: the pane runs along x
    glVertex3f(from, wallAt, bottom);
    glVertex3f(to, wallAt, bottom);
    glVertex3f(to, wallAt, top);
    glVertex3f(from, wallAt, top);
  } else {
    glVertex3f(wallAt, from, bottom);
    glVertex3f(wallAt, to, bottom);
    glVertex3f(wallAt, to, top);
    glVertex3f(wallAt, from, top);
  }
  glEnd();
}

void drawWindows(const Unit& u) {
  setPolygonMode(GL_FILL);
  setColour(kWindowColour);
  const float bottom = f(u.wallHeight / 2 - u.windowHeight / 2);
  const float top = f(u.wallHeight / 2 + u.windowHeight / 2);
  if (u.windowFlags[North]) {
    drawWindowPane(true, f(u.northEdge()) + kLift, f(u.centerX()), f(u.northWindow), bottom, top);
  }
  if (u.windowFlags[South]) {
    drawWindowPane(true, f(u.southEdge()) - kLift, f(u.centerX()), f(u.southWindow), bottom, top);
  }
  if (u.windowFlags[West]) {
    drawWindowPane(false, f(u.westEdge()) - kLift, f(u.centerY()), f(u.westWindow), bottom, top);
  }
  if (u.windowFlags[East]) {
    drawWindowPane(false, f(u.eastEdge()) + kLift, f(u.centerY()), f(u.eastWindow), bottom, top);
  }
}

void drawOutlineOver(const FrontEnd& ui, const Unit& u) {
  drawUnitBox(ui, f(u.westEdge()), f(u.southEdge()), f(u.eastEdge()), f(u.northEdge()),
              f(u.wallHeight) + kLift);
}

// White outlines over the selected unit and, in group mode, its group. In
// the flat modes an outline lies exactly on the unit's own, so it must win
// the depth test at equal depth.
void drawHighlights(const FrontEnd& ui) {
  const Building& b = shownBuilding(ui);
  if (ui.selectedUnit >= b.unitCount) return;
  Unit* selected = b.units[ui.selectedUnit].get();
  glDepthFunc(GL_LEQUAL);
  setPolygonMode(GL_LINE);
  setColour(kHighlightColour);
  drawOutlineOver(ui, *selected);
  if (ui.groupMode) {
    for (int i = 0; i < b.unitCount; ++i) {
      if (isGrouped(b.units[i].get(), selected)) drawOutlineOver(ui, *b.units[i]);
    }
  }
  glDepthFunc(GL_LESS);
}

// Outlines over the units a violated constraint names, over the selection's
// white (a selected unit's fault must show), and a line between the centres
// of each pair of units a violated constraint names.
void drawViolations(const FrontEnd& ui) {
  const Building& b = shownBuilding(ui);
  const std::vector<bool> violated = unitsWithViolations(b);
  glDepthFunc(GL_LEQUAL);
  setPolygonMode(GL_LINE);
  setColour(kViolationColour);
  for (int i = 0; i < b.unitCount; ++i) {
    if (violated[i]) drawOutlineOver(ui, *b.units[i]);
  }
  glBegin(GL_LINES);
  for (const auto& [first, second] : violatedPairs(b)) {
    const Unit& a = *b.units[first];
    const Unit& c = *b.units[second];
    glVertex3f(f(a.centerX()), f(a.centerY()), kConnectionLineHeight);
    glVertex3f(f(c.centerX()), f(c.centerY()), kConnectionLineHeight);
  }
  glEnd();
  glDepthFunc(GL_LESS);
}

// Each new status on standard error when the trace is on.
void traceStatus(DrawTrace& trace, const StatusText& text) {
  if (!trace.statusOn) return;
  const std::string line = "status: " + text.design + " | " + text.state + " | " + text.work + "\n";
  if (line == trace.lastStatus) return;
  trace.lastStatus = line;
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// One line per frame on standard error when the trace is on: how often the
// window draws, for tests and measurements.
void traceFrame(DrawTrace& trace) {
  ++trace.frames;
  if (!trace.framesOn) return;
  std::fprintf(stderr, "frame %ld\n", trace.frames);
  std::fflush(stderr);
}

void drawStatusRow(int row, const std::string& text) {
  glRasterPos2i(kStatusMargin, kStatusMargin + 3 + (kStatusRows - 1 - row) * kStatusRowHeight);
  const std::string latin1 = toLatin1(text);
  glutBitmapString(GLUT_BITMAP_HELVETICA_12,
                   reinterpret_cast<const unsigned char*>(latin1.c_str()));
}

// Along the bottom, over a strip of the background, in the labels' colour;
// lighting and depth are left as they were.
StatusText drawStatusLine(FrontEnd& ui) {
  const StatusText text = statusText(ui);
  traceStatus(ui.trace, text);
  if (!ui.statusLineShown) return text;
  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, ui.windowWidth, 0, ui.windowHeight);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  setPolygonMode(GL_FILL);
  setColour(backgroundColour(ui.whiteBackground));
  glRecti(0, 0, ui.windowWidth, kStatusLineHeight);
  setColour(labelColour(ui.whiteBackground));
  drawStatusRow(0, text.design);
  drawStatusRow(1, text.state);
  drawStatusRow(2, text.work);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
  return text;
}

void drawQuad(float x0, float y0, float z0, float x1, float y1, float z1, float x2, float y2,
              float z2, float x3, float y3, float z3) {
  glBegin(GL_POLYGON);
  glVertex3f(x0, y0, z0);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  glVertex3f(x3, y3, z3);
  glEnd();
}

}  // namespace

StatusText displayFrame(FrontEnd& ui) {
  GLfloat clearedWith[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearedWith);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  setupCamera(ui);
  drawFloorplan(ui);
  const StatusText status = drawStatusLine(ui);
  glutSwapBuffers();
  traceFrame(ui.trace);
  // The frame sets the clear colour of the next one (the first frame is
  // cleared white): a new background needs that next frame, or a window at
  // rest would keep the old one.
  const Colour next = backgroundColour(ui.whiteBackground);
  if (clearedWith[0] != next.red || clearedWith[1] != next.green || clearedWith[2] != next.blue) {
    ui.postRedisplay();
  }
  return status;
}

void drawFloorplan(FrontEnd& ui) {
  ui.frameDrawn = true;
  // The frame has been cleared already: a background change shows from the
  // next frame on.
  const Colour background = backgroundColour(ui.whiteBackground);
  glClearColor(background.red, background.green, background.blue, ui.whiteBackground ? 1 : 0);

  const Building& b = shownBuilding(ui);
  const HallDisplayRule& rule = hallDisplayRule(ui.hallDisplayMode);
  const std::vector<double> shifts = labelShifts(ui, b);
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    setPolygonMode(u.kind == Enclosure ? GL_LINE : GL_FILL);
    if (rule.connectionLines && u.kind == Accessway) drawConnectionLine(u);
    setColour(unitColour(u, ui.whiteBackground));
    const bool bodyDrawn = !hides(rule.hidesBody, u.kind);
    if (bodyDrawn) {
      drawUnitBox(ui, f(u.westEdge()), f(u.southEdge()), f(u.eastEdge()), f(u.northEdge()),
                  f(u.wallHeight));
    } else {
      // A body left out still shows where it is.
      drawOutline(f(u.westEdge()), f(u.southEdge()), f(u.eastEdge()), f(u.northEdge()));
    }
    if (rule.paintOpenings && u.kind == Accessway) drawOpening(u, ui.whiteBackground);
    setColour(labelColourOn(behindLabel(ui, u, bodyDrawn)));
    if (labelShown(ui, u)) drawLabel(ui, u, f(shifts[i]));
    drawWindows(u);
  }

  if (hasSelection(ui)) drawHighlights(ui);
  if (ui.violationsShown) drawViolations(ui);
}

void drawUnitBox(const FrontEnd& ui, float w, float s, float e, float n, float h) {
  const FloorplanRule& rule = floorplanRule(ui.floorplanMode);
  if (h == 0 || rule.outlineOnly()) {
    drawOutline(w, s, e, n);
    return;
  }
  if (rule.floor) drawQuad(w, s, 0, e, s, 0, e, n, 0, w, n, 0);
  if (rule.ceiling) drawQuad(w, s, h, e, s, h, e, n, h, w, n, h);
  if (rule.walls) {
    drawQuad(w, s, 0, e, s, 0, e, s, h, w, s, h);  // south
    drawQuad(w, n, h, e, n, h, e, n, 0, w, n, 0);  // north
    drawQuad(w, n, 0, w, s, 0, w, s, h, w, n, h);  // west
    drawQuad(e, s, 0, e, n, 0, e, n, h, e, s, h);  // east
  }
}

void drawOutline(float w, float s, float e, float n) {
  setPolygonMode(GL_LINE);
  drawQuad(w, s, 0, e, s, 0, e, n, 0, w, n, 0);
}

}  // namespace planwright::gui
