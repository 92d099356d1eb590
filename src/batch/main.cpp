// planwright-batch: the headless command-line tool over the layout model and
// the optimizer.
#include <cstdio>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "batch/drawing_commands.h"
#include "batch/exit_status.h"
#include "batch/optimize_command.h"
#include "batch/report_command.h"
#include "batch/schedule_command.h"
#include "batch/topology_command.h"

int main(int argc, char** argv) {
  using namespace planwright::batch;
  // The program's own name, argv[0], is left out, so a run without arguments parses an empty list.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = parseCommandLine(args);
  // A refused command line gets the reason and the usage on standard error with status 2; asking
  // for help prints the same usage on standard output with status 0.
  if (parsed.status == ParseStatus::Usage) {
    std::fprintf(stderr, "planwright-batch: %s\n\n%s", parsed.message.c_str(), kUsage);
    return kExitBadInput;
  }
  switch (parsed.commandLine.command) {
    case Command::Help:
      std::fputs(kUsage, stdout);
      return kExitOk;
    case Command::Report:
      return runReport(parsed.commandLine);
    case Command::Optimize:
      return runOptimize(parsed.commandLine);
    case Command::Explore:
      return runExplore(parsed.commandLine);
    case Command::Topology: {
      const CommandLine& line = parsed.commandLine;
      // These values are matched by position, so their order must follow the members of the type
      // runTopology takes.
      return runTopology({line.generations, line.population, line.seed, line.outDir,
                          line.objectives, line.asSpecified, line.design});
    }
    case Command::Render:
      return runRender(parsed.commandLine);
    case Command::Export:
      return runExport(parsed.commandLine);
    case Command::ContactSheet:
      return runContactSheet(parsed.commandLine);
    case Command::Schedule:
      return runSchedule(parsed.commandLine);
  }
  // Every Command has a case that returns, so only a value outside the enumeration comes here.
  // Leaving out a default lets compilers warn when a new command has no case.
  return kExitBadInput;
}
