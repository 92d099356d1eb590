/*
 * Draws design files: one plan per output for render and export, several on one sheet for
 * contact-sheet. The output's name settles the format before a design is loaded, so a name of the
 * wrong kind costs no reading. A design that does not load ends the command with kExitBadInput,
 * and finish turns the writer's result into the exit status.
 */
#include "batch/drawing_commands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "batch/batch_design.h"
#include "batch/exit_status.h"
#include "drawing/contact_sheet.h"
#include "drawing/drawing_file.h"
#include "drawing/drawing_surface.h"

namespace planwright::batch {
namespace {

using drawing::DrawingFormat;
using drawing::DrawingStatus;

// A drawing names its design by the file's own name, without the folders.
std::string titleOf(const std::string& design) {
  return std::filesystem::path(design).filename().string();
}

// The title block's date, as ISO 8601 writes it.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char text[16] = "";
  // The date is UTC, so near midnight it can differ from the local one. If gmtime_r fails, text
  // stays empty and so does the date.
  if (gmtime_r(&now, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// Flushing stdout first keeps earlier output ahead of the message when both streams share a
// terminal or log. The status is returned so a caller can refuse and leave in one statement.
int refuse(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "planwright-batch: %s\n", message.c_str());
  return kExitBadInput;
}

int finish(const drawing::DrawingResult& result, const std::string& output) {
  if (!result.written()) {
    // The status refuse returns is dropped here, because it depends on the failure: WriteFailed
    // gives 3, any other reason 2.
    refuse("cannot write \"" + output + "\": " + drawing::drawingFailureReason(result));
    return result.status == DrawingStatus::WriteFailed ? kExitNotSaved : kExitBadInput;
  }
  std::printf("\nDrawing written to %s\n", output.c_str());
  std::fflush(stdout);
  return kExitOk;
}

int drawDesign(const CommandLine& line, bool dxf) {
  const DrawingFormat format = drawing::formatOf(line.output);
  if (dxf && format != DrawingFormat::Dxf) {
    return refuse("export writes a .dxf file; \"" + line.output + "\" is not one");
  }
  if (!dxf && format == DrawingFormat::Dxf) {
    return refuse("render draws .svg, .png or .pdf; use export for \"" + line.output + "\"");
  }
  // Only render gets this far with an unknown format; export has already refused everything but
  // Dxf.
  if (format == DrawingFormat::Unknown) {
    return refuse("\"" + line.output +
                  "\": " + drawing::drawingFailureReason({DrawingStatus::UnknownFormat, {}}));
  }
  // An export is Dxf by now, so the sheet options are refused for it as well as for .svg and .png.
  if (drawing::onSheet(line.drawing) && format != DrawingFormat::Pdf) {
    return refuse("--sheet and --scale are for .pdf drawings; \"" + line.output + "\" is not one");
  }
  const std::unique_ptr<Building> building = loadBatchDesign(line);
  if (building == nullptr) return kExitBadInput;
  drawing::DrawingOptions options = line.drawing;
  // Size 0 means none was asked for; it is replaced here because contact sheets have a different
  // default.
  if (options.size == 0) options.size = drawing::kDefaultDrawingSize;
  options.date = today();
  return finish(drawing::writeDrawing(*building, titleOf(line.design), line.output, options),
                line.output);
}

}  // namespace

int runRender(const CommandLine& line) {
  return drawDesign(line, false);
}

int runExport(const CommandLine& line) {
  return drawDesign(line, true);
}

int runContactSheet(const CommandLine& line) {
  const DrawingFormat format = drawing::formatOf(line.output);
  if (format != DrawingFormat::Svg && format != DrawingFormat::Png &&
      format != DrawingFormat::Pdf) {
    return refuse("a contact sheet is an .svg, .png or .pdf file; \"" + line.output +
                  "\" is not one");
  }
  // Every design is read before anything is written.
  std::vector<drawing::PlanContents> plans;
  for (const std::string& design : line.designs) {
    // loadBatchDesign takes a whole command line, so each design gets a copy of it with only the
    // design changed. One that fails to load ends the command with nothing written.
    CommandLine one = line;
    one.design = design;
    const std::unique_ptr<Building> building = loadBatchDesign(one);
    if (building == nullptr) return kExitBadInput;
    // Plans of many runs share file names (auto1 in every seed's folder):
    // a sheet names each by the path it was given.
    plans.push_back(drawing::describePlan(*building, design));
  }
  const int size = line.drawing.size == 0 ? drawing::kDefaultContactSheetSize : line.drawing.size;
  return finish(drawing::writeContactSheet(plans, line.output, size), line.output);
}

}  // namespace planwright::batch
