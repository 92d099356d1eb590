/*
 * Moves steps between an undo and a redo list; the caller hands in the current design and puts the
 * returned one in place itself.
 */
#include "gui/undo_history.h"

#include <utility>

namespace planwright::gui {

void UndoHistory::record(DesignSnapshot before, std::string what) {
  undo_.push_back({std::move(before), std::move(what)});
  while (static_cast<int>(undo_.size()) > limit_) undo_.pop_front();
  redo_.clear();
}

std::optional<UndoStep> UndoHistory::undo(DesignSnapshot current) {
  if (undo_.empty()) return std::nullopt;
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  // Copies the name, since step is still to be returned.
  redo_.push_back({std::move(current), step.what});
  return step;
}

std::optional<UndoStep> UndoHistory::redo(DesignSnapshot current) {
  if (redo_.empty()) return std::nullopt;
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  // No trimming needed: this step came off undo_, so both lists together stay within limit_.
  undo_.push_back({std::move(current), step.what});
  return step;
}

void UndoHistory::begin(DesignSnapshot before, std::string what) {
  if (open_) return;
  open_ = UndoStep{std::move(before), std::move(what)};
}

bool UndoHistory::end(const DesignSnapshot& now) {
  if (!open_) return false;
  UndoStep step = std::move(*open_);
  open_.reset();
  // An unchanged design leaves the redo list intact.
  if (sameDesign(step.design, now)) return false;
  record(std::move(step.design), std::move(step.what));
  return true;
}

}  // namespace planwright::gui
