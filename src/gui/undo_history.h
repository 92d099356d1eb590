// The designer's undo and redo: a bounded list of design snapshots, one per
// change. A change that spans several callbacks (a drag from button down to
// up, an optimization from its key to the run's end) is opened with the
// design as it was and closed when it ends, so it is one step.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "model/design_snapshot.h"

namespace planwright::gui {

constexpr int kUndoLimit = 100;

struct UndoStep {
  DesignSnapshot design;  // the design to go back (or forward) to
  std::string what;       // what the change was, as the console names it
};

class UndoHistory {
 public:
  explicit UndoHistory(int limit = kUndoLimit) : limit_(limit) {}

  // A change named `what` took the design from `before` to where it is now.
  // Clears what could be redone; the oldest step goes beyond the limit.
  void record(DesignSnapshot before, std::string what);

  // The step back from `current` (kept to redo), or nothing to undo.
  std::optional<UndoStep> undo(DesignSnapshot current);
  // The step forward from `current` (kept to undo), or nothing to redo.
  std::optional<UndoStep> redo(DesignSnapshot current);

  // A change that spans callbacks: begin is ignored while one is open; end
  // records it when the design differs from its start, and says whether.
  void begin(DesignSnapshot before, std::string what);
  bool end(const DesignSnapshot& now);
  bool isOpen() const { return open_.has_value(); }

  int undoCount() const { return static_cast<int>(undo_.size()); }
  int redoCount() const { return static_cast<int>(redo_.size()); }

 private:
  std::deque<UndoStep> undo_, redo_;
  std::optional<UndoStep> open_;
  int limit_;
};

}  // namespace planwright::gui
