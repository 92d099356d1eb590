// The front end's state: selection, mouse navigation, display modes and the
// camera, beside the optimizer state it shares with the strategies. The
// decisions of keys, menus, mouse and dialogs are plain functions over this
// struct; what they need of the window system goes through WindowHooks, so
// tests run them without a window.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "gui/display_modes.h"
#include "gui/draw_trace.h"
#include "gui/plan_geometry.h"
#include "gui/undo_history.h"
#include "model/building.h"
#include "model/design_snapshot.h"
#include "optimizer/optimizer_state.h"

namespace planwright::topology {
struct TopologyProgram;
}

namespace planwright::gui {

// What a mouse drag does with no unit selected.
enum class NavigationMode { None, ZoomPan, Rotate };

constexpr float kStartCameraDistance = 80.0f;
constexpr HallDisplayMode kStartHallDisplayMode = HallDisplayMode::OpeningsWithoutHallsOrLiving;
constexpr NameMode kStartNameMode = NameMode::NameOnly;

// What the decisions ask of the window system. Every hook may be empty
// (tests leave out what they do not watch).
struct WindowHooks {
  std::function<void()> postRedisplay;
  std::function<void()> detachMenu;
  std::function<void()> rebuildMenus;
  std::function<void(bool)> setLighting;
  std::function<void(int)> exitProgram;  // must not return in the program
  std::function<void()> runTopologySearch;
  // The topology search on the rooms of the design as it is (its program).
  std::function<void(const topology::TopologyProgram&)> runProgramTopologySearch;
  // Handles the window's waiting events (input, redraws) and returns; long
  // work calls it between solver runs and generations.
  std::function<void()> processEvents;
  // After a menu choice or a menu closing: whether the window needs idle
  // passes may have changed.
  std::function<void()> workChanged;
  // Handles the input the window queued while a console dialog waited
  // (FrontEnd::droppingKeys is set meanwhile) and returns.
  std::function<void()> dropQueuedInput;
};

// What long work is running, for the status line and the stop message.
enum class WorkKind { None, Optimizing, Tunneling, Exploring, Topology };

// The exploration's best feasible optimum saved so far.
struct BestOptimum {
  std::string name;  // its auto file; empty for none yet
  double objective = 0.0;
};

struct LongWork {
  WorkKind kind = WorkKind::None;
  // Inside a callback that handles events while it works: input that would
  // change the design waits or is refused.
  bool busy = false;
  unsigned char afterStop = 0;  // a key (undo, redo) to run once the work has stopped
  int runs = 0;                 // solver runs of the current work
  unsigned evaluations = 0;     // the runs' evaluations, counted to space the clock reads
  int passes = 0;               // exploration passes
  int optima = 0;               // local optima the exploration's passes found
  BestOptimum bestOptimum;      // of the exploration running
  int generation = 0, generations = 0;
  float bestScore = 0.0f;
  bool stoppedSearch = false;  // the search has stopped and writes its outputs
  // While the topology search runs: the best topology laid out so far, which
  // the window shows in place of the building the search is working on.
  std::unique_ptr<Building> shown;
  double shownScore = 0.0;
  std::chrono::steady_clock::time_point lastEvents;
};

// A drag with Shift held, which works on the unit under the cursor.
enum class DirectDrag { None, Move, Resize };

struct DirectDragState {
  DirectDrag kind = DirectDrag::None;
  PlanPoint last;     // the plan point under the cursor at the last event
  PlanPoint pressed;  // where the drag began
  EdgeGrip grip;      // a resize: the edges taken hold of
  UnitEdges edges{};  // a resize: the unit's edges when the drag began
};

// Made by the program's main over the building and optimizer state it owns,
// which outlive it.
struct FrontEnd {
  FrontEnd(OptimizerState& optimizerState, Building& design);

  OptimizerState& optimizer;  // the switches and the strategies' state
  Building& building() const { return design_; }

  int selectedUnit = -1;
  NavigationMode navigationMode = NavigationMode::ZoomPan;
  bool groupMode = false;
  int accesswayMode = 0;  // 0: accessways follow a dragged unit; 1: they stay
  FloorplanMode floorplanMode = FloorplanMode::Outlines;
  bool whiteBackground = false;
  HallDisplayMode hallDisplayMode = kStartHallDisplayMode;
  NameMode nameMode = kStartNameMode;
  bool lightingOn = true;

  // Camera: the accumulated view and the increments not yet folded into it.
  double viewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float cameraDistance = kStartCameraDistance;
  float panX = 0, panY = 0;
  float spinX = 0, spinY = 0, spinZ = 0;

  int lastMouseX = 0, lastMouseY = 0;
  bool leftButtonDown = false, rightButtonDown = false;
  DirectDragState direct;
  bool frameDrawn = false;
  DrawTrace trace;  // the drawing's traces on standard error

  // Additions for the designer: the status line along the bottom, the red
  // outlines of units with a violated constraint, the window's size, the
  // file the design was last loaded from or saved to.
  bool statusLineShown = true;
  bool violationsShown = false;
  int windowWidth = 600, windowHeight = 600;
  std::string designName;
  // The design as its file holds it (as last loaded or saved), to tell
  // unsaved changes.
  DesignSnapshot savedDesign;

  UndoHistory history;
  LongWork work;

  // Where dialogs read their answers; ends of input met in a row.
  std::FILE* console = stdin;
  int endsOfInputInARow = 0;
  // Keys reaching the window while a dialog waited are dropped and counted.
  bool droppingKeys = false;
  int droppedKeys = 0;

  WindowHooks hooks;

  // The hooks, each a no-op when not set.
  void postRedisplay() const;
  void detachMenu() const;
  void rebuildMenus() const;
  void exitProgram(int status) const;
  void processEvents() const;

 private:
  Building& design_;  // the design being edited; never replaced (a load refills it)
};

void clearSelection(FrontEnd& ui);
// The camera as the last frame drew the window.
CameraView cameraView(const FrontEnd& ui);
// Back to the start-up view: plan from above at distance 80.
void planView(FrontEnd& ui);
bool hasSelection(const FrontEnd& ui);
// The building the window draws: the design, or while the topology search
// runs, the best topology laid out so far.
const Building& shownBuilding(const FrontEnd& ui);

}  // namespace planwright::gui
