/*
 * Saves a design's area schedule in the format that the output name's ending selects. The name is
 * checked before the design is loaded, so a wrong ending costs no loading, and the whole text is
 * built before the file is replaced.
 */
#include "batch/schedule_command.h"

#include <cstdio>
#include <string>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "drawing/area_schedule.h"
#include "optimizer/reported_save.h"

namespace planwright::batch {
namespace {

// Only the tail of text is lowered, so end must be given in lower case: "Plan.CSV" matches ".csv".
// The length test keeps the unsigned subtraction from wrapping on shorter names.
bool endsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  std::string tail = text.substr(text.size() - end.size());
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == end;
}

}  // namespace

int runSchedule(const CommandLine& line) {
  const bool csv = endsWith(line.output, ".csv"), json = endsWith(line.output, ".json");
  if (!csv && !json) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "planwright-batch: a schedule is a .csv or .json file; \"%s\" is not one\n",
                 line.output.c_str());
    return kExitBadInput;
  }
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  const drawing::AreaSchedule schedule =
      drawing::scheduleOf(drawing::describePlan(*building, line.design));
  const std::string text = csv ? drawing::scheduleCsv(schedule) : drawing::scheduleJson(schedule);
  const SaveResult saved = replaceFile(line.output.c_str(), [&](std::FILE* f) {
    // A short write makes the writer return false.
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  });
  if (!saved.saved()) {
    reportSaveFailure(line.output.c_str(), saved);
    return kExitNotSaved;
  }
  std::printf("\nSchedule written to %s\n", line.output.c_str());
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace planwright::batch
