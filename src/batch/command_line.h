// The command line of planwright-batch: which command to run and its options.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing_page.h"
#include "optimizer/optimizer_state.h"
#include "topology/topology_search.h"

namespace planwright::batch {

enum class Command {
  Help,
  Report,
  Optimize,
  Explore,
  Topology,
  Render,
  Export,
  ContactSheet,
  Schedule
};

// Drawing options whose size 0 stands for the command's default.
inline drawing::DrawingOptions unsizedDrawing() {
  drawing::DrawingOptions options;
  options.size = 0;
  return options;
}

struct CommandLine {
  Command command = Command::Help;
  std::string design;                      // the design file to read
  std::string output;                      // optimize: where the result goes
  std::vector<int> objectives;             // catalogue positions to activate, in order
  int iterations = kDefaultMaxIterations;  // iteration bound of each solver run
  int rounds = kReformulationRounds;       // optimizer steps per optimization
  bool scheduleGiven = false;              // optimize: --iterations or --rounds was given
  int passes = 0;                          // explore: passes of the exploration
  bool autoPerturb = false;
  bool autoIterations = false;
  int starts = 0;  // optimize: starts polished, the best kept; 0: defaultStarts()
  int jobs = 0;    // optimize: starts at a time; 0: one per core
  int generations = topology::kDefaultGenerations;    // topology: of the genetic search
  int population = topology::kDefaultPopulationSize;  // topology: genomes over all populations
  unsigned seed = 0;                                  // topology: 0 lets the genetic library choose
  bool seeded = false;       // explore: start the random sequence from seed
  bool asSpecified = false;  // topology: the search as it always ran, topologies only
  std::string outDir;        // explore, topology: where the outputs go (empty: here)
  // render, export, contact-sheet: the drawing; size 0 is the command's default.
  drawing::DrawingOptions drawing = unsizedDrawing();
  std::vector<std::string> designs;  // contact-sheet: the plans, in order
};

enum class ParseStatus { Ok, Usage };

struct ParseResult {
  ParseStatus status = ParseStatus::Ok;
  std::string message;  // why the command line was refused
  CommandLine commandLine;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// "0,1,4" -> {0, 1, 4}; false (with a reason) unless every entry is a
// catalogue position 0 to catalogueSize - 1.
bool parseObjectiveList(const std::string& text, int catalogueSize, std::vector<int>& out,
                        std::string& error);

extern const char* const kUsage;

}  // namespace planwright::batch
