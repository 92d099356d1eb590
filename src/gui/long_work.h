// Long work that the window can watch and stop: the optimizer's strategies
// and the topology search run in the callback that starts them, and between
// solver runs and generations they hand the window its waiting events (a
// redraw, key presses, the mouse). The design is only ever touched on the
// one thread, so no state is shared with anything but the next event. Esc
// asks the work to stop at its next safe point: a solver iteration, a
// restoration attempt, or a point between runs or generations.
#pragma once

#include <chrono>
#include <functional>

#include "gui/front_end.h"
#include "topology/topology_program.h"

namespace planwright::gui {

constexpr unsigned char kStopKey = 27;  // Esc
// Events are handled at most this often while work runs: a frame each time.
constexpr std::chrono::milliseconds kEventInterval{25};

// The optimizer has work running or waiting for the next idle pass.
bool workWaiting(const FrontEnd& ui);

// Esc: long work stops at its next safe point; work waiting between idle
// passes stops at once. Either way one line says what was kept.
void requestStop(FrontEnd& ui);
// Stops the optimizer's work now (between runs) and says so.
void stopWork(FrontEnd& ui);

// Runs `work` as long work of `kind`: input that would change the design is
// held off meanwhile. Afterwards a stop that was asked for is carried out
// and any undo or redo that waited for it is done.
void runAsLongWork(FrontEnd& ui, WorkKind kind, const std::function<void()>& work);

// Hands the window its waiting events, at most once per kEventInterval.
void handleEvents(FrontEnd& ui);

// Every solver run of the optimizer state counts for the status line and
// handles the window's events before and after; a run asked to stop before
// it began is not made.
void watchSolverRuns(FrontEnd& ui);
// The optimizer state's runs become the real solver runs, watched as above,
// that also handle the window's events during a run (between objective
// evaluations); one asked to stop during ends at the solver's next iteration.
void watchFeasibleSqpRuns(FrontEnd& ui);

// Key g: the topology search on the design, watched: the window shows the
// best topology laid out so far and the generation reached.
// With a program, the search is on its rooms instead of the example's.
void runWatchedTopologySearch(FrontEnd& ui, const topology::TopologyProgram* program = nullptr);

}  // namespace planwright::gui
