// The status line along the bottom of the window, as text: the design's
// file (marked when it has unsaved changes), the selected unit and the
// first constraint it violates, what a mouse drag does, the objective and the
// violations, and what the optimizer or the topology search is doing. The
// drawing code draws it; with PLANWRIGHT_STATUS_TRACE set the program also
// prints each new status on standard error, for tests and scripts (and with
// PLANWRIGHT_FRAME_TRACE one line per frame drawn).
#pragma once

#include <string>

#include "gui/front_end.h"

namespace planwright::gui {

// The status line's strip along the bottom: rows of GLUT's 12-point
// Helvetica from the bottom up.
constexpr int kStatusRowHeight = 14;
constexpr int kStatusRows = 3;
constexpr int kStatusMargin = 5;
constexpr int kStatusLineHeight = kStatusRows * kStatusRowHeight + kStatusMargin;

// Three rows, in UTF-8.
struct StatusText {
  std::string design;  // file, selected unit
  std::string state;   // mouse mode, objective and violations
  std::string work;    // the work running, if any
  // The design differs from its file (design carries the mark); the window's
  // title follows it, so a frame compares the design once.
  bool modified = false;
  bool operator==(const StatusText& o) const {
    return design == o.design && state == o.state && work == o.work;
  }
  bool operator!=(const StatusText& o) const { return !(*this == o); }
};

StatusText statusText(const FrontEnd& ui);

// "3 Bedroom 1 · bedroom · 12.0 × 10.0 ft = 120 sq ft".
std::string unitStatus(const Unit& u);
// The first violated constraint naming u, in the constraint tables' order:
// "violates: must not intersect Kitchen (1.2 ft)"; empty when none is.
std::string violationStatus(const Building& b, const Unit& u);
// "move/resize", "zoom/pan", "rotate", or how to get one of them.
std::string mouseModeStatus(const FrontEnd& ui);
// "optimizing: run 12", "exploring: pass 3, 2 optima", "topology search:
// generation 4,100 of 50,000, best −5"; empty when nothing runs.
std::string workStatus(const FrontEnd& ui);

// "1 run", "2 runs": n with the word that fits it.
std::string counted(int n, const char* one, const char* many);
// 50000 as "50,000".
std::string withThousands(int n);
// The text as GLUT's bitmap fonts take it (Latin-1): a minus sign becomes
// a hyphen, what Latin-1 lacks a question mark.
std::string toLatin1(const std::string& utf8);

}  // namespace planwright::gui
