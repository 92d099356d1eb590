// What the window's traces on standard error keep from frame to frame. With
// PLANWRIGHT_STATUS_TRACE set the program prints each new status line, with
// PLANWRIGHT_FRAME_TRACE one line per frame drawn (for tests and scripts).
// The variables are read once, when the front end is made.
#pragma once

#include <cstdlib>
#include <string>

namespace planwright::gui {

constexpr const char* kStatusTraceVariable = "PLANWRIGHT_STATUS_TRACE";
constexpr const char* kFrameTraceVariable = "PLANWRIGHT_FRAME_TRACE";

struct DrawTrace {
  bool statusOn = std::getenv(kStatusTraceVariable) != nullptr;
  bool framesOn = std::getenv(kFrameTraceVariable) != nullptr;
  std::string lastStatus;  // the status line printed last
  long frames = 0;         // frames drawn, traced or not
};

}  // namespace planwright::gui
