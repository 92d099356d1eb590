/*
 * Builds three rows of UTF-8 text from the front end's state and can turn such text into Latin-1
 * for a bitmap font. statusText takes the building on show and passes it to the helpers for the
 * selected unit, its violation and the count of violations, while the mouse and work rows read the
 * front end's own modes. The functions keep nothing between calls and change nothing they are
 * given, so two results can be compared to see whether the line has changed.
 */
#include "gui/status_line.h"

#include <cstdio>

#include "gui/long_work.h"
#include "gui/work_kept.h"

namespace planwright::gui {
namespace {

constexpr const char* kSeparator = "  |  ";
constexpr const char* kDot = " \u00b7 ";
// U+2212 lies outside Latin-1, so toLatin1 has a case of its own for it; the dot above and the ×
// of unitStatus pass through as single bytes.
constexpr const char* kMinus = "\u2212";

const char* kindName(int kind) {
  switch (kind) {
    case Enclosure:
      return "enclosure";
    case Plain:
      return "plain";
    case Hall:
      return "hall";
    case Accessway:
      return "accessway";
    case Bedroom:
      return "bedroom";
    case Living:
      return "living";
    case Service:
      return "service";
    default:
      return "unknown kind";
  }
}

// The pattern must hold exactly one conversion for a double; text beyond 63 characters is cut off.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// A number with a true minus sign.
std::string signedNumber(const char* pattern, double value) {
  // Formatting the magnitude keeps printf from writing its own ASCII hyphen; the sign goes in
  // front afterwards, so -5 with "%g" becomes "5" and then "−5".
  const std::string text = format(pattern, value < 0 ? -value : value);
  return value < 0 ? kMinus + text : text;
}

int violatedCount(const Building& b) {
  int count = 0;
  // isViolated returns an int, so the comparison makes each violated constraint add exactly 1.
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c) != 0; });
  return count;
}

}  // namespace

// Only 1 takes the singular; 0 reads "0 runs".
std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string withThousands(int n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Commas go in from the right, so the positions still to come are not shifted: 1234567 gets one
  // at 4, then at 1, giving "1,234,567". Stopping at 0 keeps 100000 from starting with a comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return n < 0 ? kMinus + digits : digits;
}

std::string unitStatus(const Unit& u) {
  return std::to_string(u.index) + " " + u.name + kDot + kindName(u.kind) + kDot +
         signedNumber("%.1f", u.length()) + " \u00d7 " + signedNumber("%.1f", u.width()) +
         " ft = " + signedNumber("%.0f", u.area()) + " sq ft";
}

namespace {

// What a violated constraint's value measures.
const char* amountUnit(int code) {
  // Codes not listed read as feet, so a new constraint measured in anything else needs its own
  // case.
  switch (code) {
    case kMinArea:
      return " sq ft";
    case kLengthToWidthRatio:
    case kWidthToLengthRatio:
    case kMinNaturalLight:
      return "";
    default:
      return " ft";
  }
}

}  // namespace

std::string violationStatus(const Building& b, const Unit& u) {
  const Constraint* first = nullptr;
  b.forEachConstraint([&](const Constraint& c) {
    // forEachConstraint cannot be stopped early; testing first for null keeps the earliest match
    // and skips the costlier checks after it.
    if (first == nullptr && c.names(&u) && b.isViolated(c)) first = &c;
  });
  if (first == nullptr) return "";
  // A size limit names the same unit twice, and then other is u itself.
  const Unit* other = first->unitA == &u ? first->unitB : first->unitA;
  const std::string otherName = other->name[0] != '\0' ? std::string(other->name)
                                : other->index == kBoundary
                                    ? "the boundary"
                                    : "unit " + std::to_string(other->index);
  const double value = first->evaluate();
  const std::string amount =
      " (" + signedNumber("%.1f", value < 0 ? -value : value) + amountUnit(first->code) + ")";
  // Not intersecting goes both ways: said from the selected unit's side.
  if (first->code == kNotIntersect) return "violates: must not intersect " + otherName + amount;
  // The report's sentence, less its line breaks, its full stop and, when
  // it begins with it, the unit's own name.
  std::string text = first->description();
  while (!text.empty() && (text.front() == '\n')) text.erase(0, 1);
  while (!text.empty() && (text.back() == '\n' || text.back() == '.')) text.pop_back();
  // The trailing space makes the name match as a whole: "Bed " is not cut from "Bedroom 1".
  const std::string own = std::string(u.name) + " ";
  if (first->unitA == &u && text.compare(0, own.size(), own) == 0) text.erase(0, own.size());
  // A unit without a name (the boundary at start-up) still gets one.
  if (!text.empty() && text.back() == ' ') text += otherName;
  // For an unnamed u own is a single space, so the erase above already closes the gap at the
  // front; one that remains stands for the other unit.
  if (!text.empty() && text.front() == ' ') text = otherName + text;
  return "violates: " + text + amount;
}

std::string mouseModeStatus(const FrontEnd& ui) {
  // A selection outranks the navigation mode, whichever is set.
  if (hasSelection(ui)) return "move/resize";
  switch (ui.navigationMode) {
    case NavigationMode::ZoomPan:
      return "zoom/pan";
    case NavigationMode::Rotate:
      return "rotate";
    case NavigationMode::None:
      break;
  }
  return "press z to zoom and pan";
}

std::string workStatus(const FrontEnd& ui) {
  const LongWork& w = ui.work;
  const OptimizerState& s = ui.optimizer;
  // Esc takes effect at the solver's next iteration (the search's, when its
  // generation ends).
  const std::string stopping = s.stopRequested ? ", stopping" : "";
  switch (w.kind) {
    case WorkKind::Optimizing:
      return "optimizing: run " + std::to_string(w.runs) + stopping;
    case WorkKind::Tunneling:
      return "tunneling: run " + std::to_string(w.runs) + stopping;
    case WorkKind::Exploring:
      return "exploring: pass " + std::to_string(w.passes) + ", " +
             counted(w.optima, "optimum", "optima") + stopping;
    case WorkKind::Topology:
      // Here the text already says that the search stopped, so the stopping suffix is left out.
      if (w.stoppedSearch) {
        return "topology search: stopped at generation " + withThousands(w.generation) + " of " +
               withThousands(w.generations) + ", writing its outputs";
      }
      return "topology search: generation " + withThousands(w.generation) + " of " +
             withThousands(w.generations) + ", best " + signedNumber("%g", w.bestScore) +
             (s.stopRequested ? ", stopping" : "");
    case WorkKind::None:
      break;
  }
  // With no long work recorded, the optimizer's own state decides; a mode other than Optimizing or
  // Idle reads as tunneling.
  if (s.optimizationMode == OptimizationMode::Optimizing) return "optimizing";
  if (s.optimizationMode != OptimizationMode::Idle) return "tunneling";
  if (s.strategicExploration) return "exploring";
  return "";
}

StatusText statusText(const FrontEnd& ui) {
  // What the window shows: while the topology search runs, its best layout.
  const Building& b = shownBuilding(ui);
  StatusText text;
  text.design = ui.designName.empty() ? "untitled design" : ui.designName;
  text.modified = designModified(ui);
  if (text.modified) text.design += kModifiedMark;
  // The selection may have been made in a design with more units than the layout on show, so the
  // index is checked against b before it is used.
  if (hasSelection(ui) && ui.selectedUnit < b.unitCount) {
    const Unit& selected = *b.units[ui.selectedUnit];
    text.design += kSeparator + unitStatus(selected);
    const std::string violation = violationStatus(b, selected);
    if (!violation.empty()) text.design += kSeparator + violation;
  }
  const int violated = violatedCount(b);
  text.state = "mouse: " + mouseModeStatus(ui) + kSeparator + "objective " +
               signedNumber("%.1f", b.weightedObjective()) + ", " +
               counted(violated, "violated constraint", "violated constraints");
  text.work = workStatus(ui);
  return text;
}

std::string toLatin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Plain char may be signed, and bytes from 0x80 up would then fail the comparisons below.
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    int length = 1;
    if (c >= 0xf0) {
      length = 4;
      code = c & 0x07u;
    } else if (c >= 0xe0) {
      length = 3;
      code = c & 0x0fu;
    } else if (c >= 0xc0) {
      length = 2;
      code = c & 0x1fu;
    }
    // Each continuation byte adds six bits: e2 88 92 gives 2, then 0x88, then 0x2212, the minus
    // sign. The size check stops a sequence cut short at the end of the text from reading past it.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3fu);
    }
    i += length;
    if (code == 0x2212) {
      out += '-';
    } else if (code <= 0xff) {
      out += static_cast<char>(code);
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace planwright::gui
