#include "drawing/label_placement.h"

#include <algorithm>
#include <optional>

namespace planwright::drawing {
namespace {

// Each try is this much smaller than the last.
constexpr double kShrinkStep = 0.9;
// Lines are set this far apart, as a share of their height.
constexpr double kLineGap = 0.15;

// The label with the given lines at a font size, centred on the room; none
// when it leaves the room or covers a label already placed.
std::optional<PlacedLabel> tryLabel(const LabelRequest& r, std::size_t lineCount, double fontSize,
                                    const MeasureText& measure, const LabelSizes& sizes,
                                    const std::vector<PlacedLabel>& placed) {
  std::vector<TextSize> measured;
  double width = 0, height = 0;
  for (std::size_t k = 0; k < lineCount; ++k) {
    const double size = k == 0 ? fontSize : fontSize * sizes.secondLineScale;
    measured.push_back(measure(r.lines[k], size));
    width = std::max(width, measured.back().width);
    height += measured.back().height * (k == 0 ? 1.0 : 1.0 + kLineGap);
  }
  PlacedLabel label;
  label.unit = r.unit;
  label.box = {r.room.centreX() - width / 2, r.room.centreY() - height / 2,
               r.room.centreX() + width / 2, r.room.centreY() + height / 2};
  if (!r.room.inset(sizes.padding).contains(label.box)) return std::nullopt;
  for (const PlacedLabel& other : placed) {
    if (other.box.overlaps(label.box)) return std::nullopt;
  }
  double top = label.box.top;
  for (std::size_t k = 0; k < lineCount; ++k) {
    if (k > 0) top += measured[k].height * kLineGap;
    const double size = k == 0 ? fontSize : fontSize * sizes.secondLineScale;
    label.lines.push_back(
        {r.lines[k], size, r.room.centreX() - measured[k].width / 2, top + measured[k].ascent});
    top += measured[k].height;
  }
  return label;
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests,
                                     const MeasureText& measure, const LabelSizes& sizes) {
  std::vector<PlacedLabel> placed;
  for (const LabelRequest& r : requests) {
    std::optional<PlacedLabel> label;
    for (std::size_t lines = r.lines.size(); lines > 0 && !label; --lines) {
      for (double size = sizes.largest; size >= sizes.smallest && !label; size *= kShrinkStep) {
        label = tryLabel(r, lines, size, measure, sizes, placed);
      }
    }
    if (label) placed.push_back(*label);
  }
  return placed;
}

}  // namespace planwright::drawing
