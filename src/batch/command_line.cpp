/*
 * Turns the argument list into a CommandLine, or into a usage error with a message, and builds the
 * help text from the constants that the commands and the parser use. A table gives the number of
 * positional arguments for a command; parseCommandLine looks up the first argument there, sets the
 * default objectives, walks the options and then checks the positionals. Options are tied to their
 * commands by the conditions of one long if chain, so an option given to the wrong command ends as
 * unknown. No file is opened here: names are passed on as given.
 */
#include "batch/command_line.h"

#include "batch/optimize_command.h"
#include "batch/optimize_starts.h"
#include "batch/start_schedule.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "drawing/contact_sheet.h"
#include "model/design_file.h"
#include "model/objective.h"
#include "optimizer/random_sequence.h"
#include "optimizer/strategies.h"
#include "topology/program_file.h"
#include "topology/topology_search.h"

namespace planwright::batch {

namespace {

// The range a count option takes. Each bound keeps a run within what a
// machine can hold and what an int can count (the iteration bound doubles).
struct CountRange {
  // Both ends are inclusive, and they are int so that a value accepted by parseCount fits its
  // target.
  int least;
  int most;
};

constexpr CountRange kIterationRange = {1, kMaxIterationBound};
// Zero is allowed here, unlike for passes or starts, because optimize with no rounds has a meaning
// of its own: the input is saved unchanged.
constexpr CountRange kRoundRange = {0, 100000};
constexpr CountRange kPassRange = {1, 100000};
constexpr CountRange kStartRange = {1, 64};
constexpr CountRange kJobRange = {1, 256};
constexpr CountRange kGenerationRange = {1, 10000000};
constexpr CountRange kPopulationRange = {topology::kMinPopulationSize,
                                         topology::kMaxPopulationSize};
// Stops at INT_MAX rather than the unsigned maximum because parseCount delivers an int; the seed
// is converted to unsigned afterwards.
constexpr CountRange kSeedRange = {0, INT_MAX};
constexpr CountRange kDrawingSizeRange = {drawing::kSmallestDrawingSize,
                                          drawing::kLargestDrawingSize};

std::string str(int n) {
  return std::to_string(n);
}

// Feet as the help writes them: 10, 1000000, 2.5.
std::string feet(double v) {
  char text[32];
  // Fifteen significant digits keep large limits out of exponent form: plain %g would write
  // 1000000 as 1e+06. Trailing zeros are still dropped, so 2.5 stays 2.5.
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// A fraction as a percentage the help writes: 1e-4 gives 0.01.
std::string percent(double fraction) {
  char text[32];
  // The default six significant digits hide the rounding noise of the multiplication by 100.
  std::snprintf(text, sizeof text, "%g", fraction * 100.0);
  return text;
}

std::string range(const CountRange& r) {
  return str(r.least) + " to " + str(r.most);
}

// The scales --scale takes, as the help and its refusal list them.
std::string scaleList() {
  std::string list;
  // Tries whole numbers up to the same 100000 that parseScale accepts, with the same
  // isStandardScale test, so the list printed and the scales taken agree. Raise both limits
  // together if a larger standard scale is added.
  for (int s = 1; s <= 100000; ++s) {
    if (drawing::isStandardScale(s)) list += (list.empty() ? "1:" : ", 1:") + std::to_string(s);
  }
  return list;
}

// The help text, its defaults and limits taken from where the commands get
// them.
std::string usageText() {
  // Values that appear several times in the text are formatted once here. Most other numbers are
  // formatted where they stand, so a changed constant reaches the help without an edit, but the
  // line breaks are fixed by hand and a longer number can push a line out of shape.
  const std::string margin = feet(kBoundaryMargin) + "'";
  const std::string rounds = str(kReformulationRounds);
  const std::string iterations = str(kDefaultMaxIterations);
  return "Usage: planwright-batch COMMAND [OPTIONS]\n"
         "\n"
         "Commands:\n"
         "  report DESIGN [--objectives LIST]\n"
         "      Load the design file DESIGN and print the objective report, the\n"
         "      constraint violation report and the constraint list.\n"
         "      LIST defaults to all five objectives.\n"
         "  optimize IN OUT [--objectives LIST] [--iterations N] [--rounds R]\n"
         "                  [--auto-perturb] [--auto-iterations] [--starts K] [--jobs J]\n"
         "      Optimize the design IN and save the result as OUT: fit the boundary\n"
         "      with a margin of " +
         margin + ", then up to R optimizer steps (default " + rounds +
         ") of\n"
         "      at most N iterations each (default " +
         iterations +
         "). R = 0 saves IN unchanged.\n"
         "      The steps end early once " +
         str(kBatchSettle.rounds) +
         " run(s) in a row have ended on their\n"
         "      limit at a feasible design with the objective down by at most\n"
         "      " +
         percent(kBatchSettle.relative) +
         " % over them.\n"
         "      --auto-perturb perturbs a stuck design and retries; --auto-iterations\n"
         "      doubles N after an iteration limit. LIST defaults to 0,1.\n"
         "      K starts (default: one per core, " +
         str(kLeastDefaultStarts) + " to " + str(kMostDefaultStarts) +
         "): IN as it is and K - 1 copies\n"
         "      of it scrambled, each optimized for " +
         str(kFirstStageRounds) + " step(s) of at most " + str(kFirstStageIterations) +
         "\n"
         "      iterations, J at a time (default: one per core), in processes of\n"
         "      their own; the best " +
         str(kSecondStageStarts) +
         " (the fewest violated constraints, then the lowest\n"
         "      objective, then the earliest start) for " +
         str(kSecondStageRounds) +
         " more, and the best of those\n"
         "      goes on alone with the steps left; the same whatever J. The runs\n"
         "      printed are the first start's, the best's. Without --iterations\n"
         "      and --rounds, a design of more than " +
         str(kScheduleReferenceVariables) +
         " variables ranks its starts\n"
         "      as restored and gives the best at most " +
         str(static_cast<int>(kLargeDesignIterations)) +
         " iterations times the\n"
         "      cube of " +
         str(kScheduleReferenceVariables) +
         " over its variables, the cost of an iteration.\n"
         "      Prints the objective and violation reports and a summary line:\n"
         "        status=       how the last solver run that ran ended, even when\n"
         "                      the optimizer halted after it: LocalOptimum (it\n"
         "                      converged), MaxIterationsReached, LineSearchFailed,\n"
         "                      IteratesEqual, Infeasible or Stopped; NotRun only\n"
         "                      when no run was made (R = 0)\n"
         "        feasibility=  the solver's own word on that run: FeasibleReached\n"
         "                      when it converged, or when a run that started\n"
         "                      infeasible reached a feasible point; Infeasible\n"
         "                      otherwise, also for a design feasible all along;\n"
         "                      NotRun only when no run was made\n"
         "        violated=     the constraints the violation report finds violated\n"
         "                      beyond 0.0001: 0 means every constraint holds,\n"
         "                      whatever feasibility says, and sets the exit status\n"
         "      Every run also saves CurrentLayout and FinalLayout.\n"
         "  explore IN --passes K [--objectives LIST] [--iterations N] [--rounds R]\n"
         "                        [--seed S] [--out DIR]\n"
         "      K passes of the strategic exploration from IN. A pass fits the\n"
         "      boundary with a margin of " +
         margin +
         ", then takes up to R optimizer steps\n"
         "      (default " +
         rounds + ") of at most N iterations each (default " + iterations +
         "), each from\n"
         "      where the one before ended; each local optimum of a layout not\n"
         "      saved before is saved as auto1, auto2, ... in DIR (default: the\n"
         "      working directory, created if missing; an optimum whose rooms lie\n"
         "      the same way round as a saved one is not saved: the pass scrambles\n"
         "      harder and searches again, " +
         std::to_string(kExploreTriesPerPass) +
         " tries in all, before it is RepeatedLayout),\n"
         "      and each pass adds a line to DIR/summary.csv. --seed starts the\n"
         "      random sequence of the search from S (default " +
         std::to_string(RandomSequence{}.state) +
         ") and, for another seed,\n"
         "      scrambles IN with it first; the same seed gives the same files.\n"
         "  topology [--generations G] [--population P] [--seed S] [--out DIR]\n"
         "           [--objectives LIST] [--as-specified | --program FILE]\n"
         "      The genetic topology search for the 23-room example (the program\n"
         "      file examples/apartments.program), or with --program for the rooms\n"
         "      of FILE (up to " +
         str(topology::kMaxProgramRooms) +
         "): a program file, whose first line is\n"
         "      \"" +
         topology::kProgramFileFirstLine +
         "\", or a design (its accessways\n"
         "      required, rooms with windows and bedrooms on an outside wall, its\n"
         "      first hall as the Entryway) (defaults " +
         str(topology::kDefaultGenerations) +
         " generations,\n"
         "      population " +
         str(topology::kDefaultPopulationSize) +
         ", seed 0: chosen by the library). Writes\n"
         "      GA0.top ... GA9.top (topologies: point rooms), GA0.plan ... (their\n"
         "      layouts, ranked by the objective total of LIST, default 0,1: GA0.plan\n"
         "      the lowest), gasoln, bog.dat and summary.csv in DIR (default: the\n"
         "      working directory). Ends early once no generation can change the\n"
         "      results. --as-specified runs the original search: every generation,\n"
         "      no repair or restart, topology files only. The same seed gives the\n"
         "      same outputs.\n"
         "  render DESIGN OUT [--size PIXELS] [--labels names|numbers|none]\n"
         "                    [--no-violations] [--schedule] [--objectives LIST]\n"
         "                    [--sheet A4|A3|A2|A1|A0] [--scale 1:N]\n"
         "      Draw the plan of DESIGN as OUT, an .svg, .png or .pdf file by its\n"
         "      extension: rooms in their kinds' colours with names (or numbers),\n"
         "      length by width and areas, openings, windows (a tick for a window\n"
         "      of no length), a scale bar, a north arrow, the objective, and red\n"
         "      outlines and a list for violated constraints (unless\n"
         "      --no-violations). --schedule adds the area schedule. PIXELS is the\n"
         "      page width (default " +
         str(drawing::kDefaultDrawingSize) +
         "; points for SVG and PDF). LIST defaults\n"
         "      to 0,1. For a PDF, --sheet sets the plan on a landscape sheet of\n"
         "      that size at the scale --scale states, one of\n"
         "      " +
         scaleList() +
         ",\n"
         "      with a title block (file, size, objective, scale, date); without\n"
         "      --scale the largest that fits, without --sheet the smallest sheet\n"
         "      that holds the plan at the scale.\n"
         "  export DESIGN OUT.dxf\n"
         "      Write the plan as a DXF drawing in feet for CAD programs: one layer\n"
         "      per kind, each unit a closed polyline, windows and doorways as\n"
         "      lines, names as text.\n"
         "  contact-sheet OUT DESIGN... [--size PIXELS] [--objectives LIST]\n"
         "      Up to " +
         str(drawing::kMostContactSheetPlans) +
         " plans side by side in OUT (.svg, .png or .pdf), in the\n"
         "      order given, each under its path as given and its objective, all\n"
         "      at one scale under one scale bar (default width " +
         str(drawing::kDefaultContactSheetSize) +
         ").\n"
         "  schedule DESIGN OUT.csv|OUT.json [--objectives LIST]\n"
         "      Write the area schedule: each room's unit number, name, kind,\n"
         "      length and width (feet) and area (sq. ft.), then the total of the\n"
         "      rooms and halls and the building's size and area.\n"
         "\n"
         "Limits: N " +
         range(kIterationRange) + ", R " + range(kRoundRange) + ", K " + range(kPassRange) +
         " (optimize: " + range(kStartRange) + "),\n  J " + range(kJobRange) + ", G " +
         range(kGenerationRange) + ", P " + range(kPopulationRange) + " (about 120 MB),\n  S " +
         range(kSeedRange) + ". A design file is read only from a regular file or a\n" +
         "  pipe of at most " + str(static_cast<int>(kMaxDesignFileBytes >> 20)) +
         " MB, with no position, extent, height or window\n  length beyond " +
         feet(kMaxCoordinate) +
         " feet.\n"
         "\n"
         "LIST: comma-separated objective numbers, each activated with weight 1:\n"
         "  0 Minimize Heating Cost   1 Minimize Wasted Space   2 Minimize Hall Size\n"
         "  3 Minimize Cooling Cost   4 Minimize Lighting Cost\n"
         "\n"
         "Options:\n"
         "  -h, --help   Print this help and exit.\n"
         "\n"
         "Solver progress goes to standard error, one line per run.\n"
         "Exit status: 0 success (optimize: no violated constraint), 1 optimize\n"
         "ended with violated constraints, 2 bad command line or unreadable design,\n"
         "3 a file the command was to write could not be written, or a drawing\n"
         "could not be written (standard error says which and why; an earlier file\n"
         "of that name is left as it was), 4 explore's DIR is in use by another\n"
         "explore run (each holds DIR/.planwright.lock while it runs).\n";
}

const std::string& usage() {
  // Built on the first call and kept until the program ends. The static storage is what keeps the
  // pointer in kUsage valid; returning a temporary string would leave it dangling.
  static const std::string text = usageText();
  return text;
}

}  // namespace

// Set during dynamic initialization, before main. Static initializers in other source files must
// not read it, since their order relative to this one is not fixed, and the constants used in
// usageText must be ready by then too.
const char* const kUsage = usage().c_str();

// Cuts the text at commas and converts one item per turn. For "0,2" the first comma is at 1,
// giving "0"; start becomes 2, no further comma is found, and "2" ends the loop with out = {0, 2}.
// On failure, error is set and out keeps the items read before the bad one, so callers should not
// use it then.
bool parseObjectiveList(const std::string& text, int catalogueSize, std::vector<int>& out,
                        std::string& error) {
  // Clearing makes the list replace the defaults that parseCommandLine put there, and makes a
  // second --objectives replace the first.
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // Without a comma, the count passed is npos, which takes the rest of the text. After a
    // trailing comma, as in "1,", start equals the length; substr allows that and yields an empty
    // item, which is refused below.
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    const long v = std::strtol(item.c_str(), &end, 10);
    // The empty test is needed because strtol turns "" into 0 with end at the terminator, which
    // would pass as objective 0. The test on *end refuses trailing text such as "1x". Leading
    // spaces and a plus sign are accepted by strtol.
    if (item.empty() || errno != 0 || *end != '\0' || v < 0 || v >= catalogueSize) {
      error = "--objectives: \"" + item + "\" is not an objective number 0 to " +
              std::to_string(catalogueSize - 1);
      return false;
    }
    // Repeats are kept, so "0,0" gives two entries; activateObjectives copes with them when the
    // design is loaded.
    out.push_back(static_cast<int>(v));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

namespace {

// Starts from a fresh result, so whatever the parser had already filled in is dropped and the
// caller gets just the status and the message.
ParseResult usageError(const std::string& message) {
  ParseResult r;
  r.status = ParseStatus::Usage;
  r.message = message;
  return r;
}

// Accepts a decimal number with nothing after it, within the inclusive range. On failure out keeps
// its old value, so a target holding a default is not disturbed.
bool parseCount(const std::string& text, CountRange range, int& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The range is checked while the value is still a long; narrowing first could wrap a large
  // number into the range. Overflow of long itself shows up in errno.
  if (text.empty() || errno != 0 || *end != '\0' || v < range.least || v > range.most) {
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

std::string countNeeded(const std::string& option, CountRange range) {
  return option + " needs a whole number from " + std::to_string(range.least) + " to " +
         std::to_string(range.most);
}

// One row per command. The positional count drives the check at the end of parseCommandLine, and
// positionalNames completes its message "<name> needs ...".
struct CommandEntry {
  const char* name;
  Command command;
  int positionals;  // design files; kListOfDesigns for an output and a list
  const char* positionalNames;
};

// Negative, so it cannot equal a real number of arguments. Rows using it must be handled before
// the exact count comparison, which would refuse them whatever was given.
constexpr int kListOfDesigns = -1;

// The lookup does not stop at a match, so with duplicate names the last row would win; keep names
// unique. A new command also needs its text in usageText. The 12 for contact-sheet is written by
// hand, while the check uses kMostContactSheetPlans, so the two must be changed together.
const CommandEntry kCommands[] = {
    {"report", Command::Report, 1, "a design file"},
    {"optimize", Command::Optimize, 2, "an input and an output design file"},
    {"explore", Command::Explore, 1, "a design file"},
    {"topology", Command::Topology, 0, "no file"},
    {"render", Command::Render, 2, "a design file and a drawing to write"},
    {"export", Command::Export, 2, "a design file and a .dxf file to write"},
    {"contact-sheet", Command::ContactSheet, kListOfDesigns,
     "a sheet to write and 1 to 12 design files"},
    {"schedule", Command::Schedule, 2, "a design file and a .csv or .json file to write"},
};

// Matches whole lower-case words and leaves out alone for anything else.
bool parseLabelMode(const std::string& text, drawing::LabelMode& out) {
  if (text == "names")
    out = drawing::LabelMode::Names;
  else if (text == "numbers")
    out = drawing::LabelMode::Numbers;
  else if (text == "none")
    out = drawing::LabelMode::None;
  else
    return false;
  return true;
}

// "1:100" -> 100, for the scales architects draw at.
bool parseScale(const std::string& text, int& out) {
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test.
  if (text.rfind("1:", 0) != 0) return false;
  int scale = 0;
  // For "1:100" the text after the prefix is "100", parsed to 100 and then looked up among the
  // standard scales. "1:" leaves an empty text, which parseCount refuses. The local variable keeps
  // out unchanged when either test fails.
  if (!parseCount(text.substr(2), {1, 100000}, scale) || !drawing::isStandardScale(scale)) {
    return false;
  }
  out = scale;
  return true;
}

}  // namespace

// Works in a fixed order: help, command name, default objectives, options, then positionals. The
// first problem found is the one reported. Options and positionals may be mixed freely after the
// command, and for a repeated value option the last one counts.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  if (args.empty()) return usageError("no command given");
  for (const std::string& a : args) {
    // Scanned before anything is checked, so help wins over an unknown command or a bad option,
    // and even over its use as the value of another option. It relies on a default ParseResult
    // meaning a successful parse of Command::Help.
    if (a == "-h" || a == "--help") return result;  // Command::Help
  }
  const CommandEntry* entry = nullptr;
  for (const CommandEntry& c : kCommands) {
    if (args[0] == c.name) entry = &c;
  }
  if (entry == nullptr) return usageError("unknown command \"" + args[0] + "\"");

  // A reference into result, so what the loop stores is what the final return hands back.
  CommandLine& line = result.commandLine;
  line.command = entry->command;
  if (entry->command == Command::Report) {
    // Defaults go in before the options are read, so that --objectives can overwrite them. Report
    // shows the whole catalogue; the other commands start with heating cost and wasted space.
    for (int k = 0; k < kCatalogueObjectiveCount; ++k) line.objectives.push_back(k);
  } else {
    line.objectives = {kHeatingCostObjective, kWastedSpaceObjective};
  }
  // Gates --iterations and --rounds. For a command outside these two, they fall through the chain
  // and are refused as unknown.
  const bool optimizing = entry->command == Command::Optimize || entry->command == Command::Explore;
  // The commands a sweep runs many of, one seed and one folder each.
  const bool fansOut = entry->command == Command::Explore || entry->command == Command::Topology;
  std::vector<std::string> positionals;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Must be tested before args[++i] in each branch that takes a value, since the short circuit
    // is what prevents reading past the end. The value is taken even if it begins with a dash, so
    // "--rounds -5" is reported as out of range and not as an unknown option.
    const bool hasValue = i + 1 < args.size();
    if (a == "--objectives") {
      if (!hasValue) return usageError("--objectives needs a list such as 0,1");
      std::string error;
      if (!parseObjectiveList(args[++i], kCatalogueObjectiveCount, line.objectives, error)) {
        return usageError(error);
      }
    } else if (optimizing && (a == "--iterations" || a == "--rounds")) {
      // The two options share a branch; range and target are picked by the same test and must stay
      // paired.
      const CountRange range = a == "--iterations" ? kIterationRange : kRoundRange;
      int& target = a == "--iterations" ? line.iterations : line.rounds;
      if (!hasValue || !parseCount(args[++i], range, target)) {
        return usageError(countNeeded(a, range));
      }
      // Records that the user chose the schedule, even if the number equals the default. The help
      // promises large designs a different schedule when neither option is given, and the values
      // alone could not tell the cases apart.
      line.scheduleGiven = true;
    } else if (entry->command == Command::Explore && a == "--passes") {
      if (!hasValue || !parseCount(args[++i], kPassRange, line.passes)) {
        return usageError(countNeeded(a, kPassRange));
      }
    } else if (entry->command == Command::Topology && a == "--generations") {
      if (!hasValue || !parseCount(args[++i], kGenerationRange, line.generations)) {
        return usageError(countNeeded(a, kGenerationRange));
      }
    } else if (entry->command == Command::Topology && a == "--population") {
      if (!hasValue || !parseCount(args[++i], kPopulationRange, line.population)) {
        return usageError(countNeeded(a, kPopulationRange));
      }
    } else if (entry->command == Command::Topology && a == "--as-specified") {
      line.asSpecified = true;
    } else if (entry->command == Command::Topology && a == "--program") {
      if (!hasValue || args[i + 1].empty())
        return usageError("--program needs a program or design file");
      // Shares the design field with the other commands' first positional. Topology takes no
      // positionals, so the assignment after the loop does not overwrite it.
      line.design = args[++i];
    } else if (fansOut && a == "--seed") {
      int seed = 0;
      if (!hasValue || !parseCount(args[++i], kSeedRange, seed)) {
        return usageError(countNeeded(a, kSeedRange));
      }
      line.seed = static_cast<unsigned>(seed);
      // Kept apart from the value so that an explicit "--seed 0" can be told from no seed at all.
      line.seeded = true;
    } else if (fansOut && a == "--out") {
      if (!hasValue || args[i + 1].empty()) return usageError("--out needs a folder");
      line.outDir = args[++i];
    } else if (entry->command == Command::Optimize && (a == "--starts" || a == "--jobs")) {
      const CountRange range = a == "--starts" ? kStartRange : kJobRange;
      int& target = a == "--starts" ? line.starts : line.jobs;
      if (!hasValue || !parseCount(args[++i], range, target)) {
        return usageError(countNeeded(a, range));
      }
    } else if (entry->command == Command::Optimize && a == "--auto-perturb") {
      line.autoPerturb = true;
    } else if (entry->command == Command::Optimize && a == "--auto-iterations") {
      line.autoIterations = true;
    } else if ((entry->command == Command::Render || entry->command == Command::ContactSheet) &&
               a == "--size") {
      if (!hasValue || !parseCount(args[++i], kDrawingSizeRange, line.drawing.size)) {
        return usageError("--size needs a whole number of pixels from " +
                          std::to_string(drawing::kSmallestDrawingSize) + " to " +
                          std::to_string(drawing::kLargestDrawingSize));
      }
    } else if (entry->command == Command::Render && a == "--labels") {
      if (!hasValue || !parseLabelMode(args[++i], line.drawing.labels)) {
        return usageError("--labels needs names, numbers or none");
      }
    } else if (entry->command == Command::Render && a == "--no-violations") {
      line.drawing.showViolations = false;
    } else if (entry->command == Command::Render && a == "--schedule") {
      line.drawing.schedule = true;
    } else if (entry->command == Command::Render && a == "--sheet") {
      if (!hasValue ||
          (line.drawing.sheet = drawing::sheetNamed(args[++i])) == drawing::Sheet::None) {
        // Sheet::None doubles as the answer for an unknown name. The assignment inside the
        // condition has then already changed the sheet, which does no harm because usageError
        // returns a fresh result.
        return usageError("--sheet needs A4, A3, A2, A1 or A0");
      }
    } else if (entry->command == Command::Render && a == "--scale") {
      if (!hasValue || !parseScale(args[++i], line.drawing.scale)) {
        return usageError("--scale needs one of " + scaleList());
      }
    } else if (!a.empty() && a[0] == '-') {
      // Also reached by options that belong to another command, such as "report plan --starts 3",
      // hence the command name in the message. A file whose name starts with a dash must be given
      // with a path, such as "./-plan".
      return usageError("unknown option \"" + a + "\" for " + entry->name);
    } else {
      positionals.push_back(a);
    }
  }
  if (entry->positionals == kListOfDesigns) {
    // One output plus at least one design, and at most kMostContactSheetPlans of them. With
    // "contact-sheet out.svg a b" there are three positionals: out.svg becomes the output, and a
    // and b the designs in that order.
    if (positionals.size() < 2 ||
        positionals.size() > 1 + static_cast<std::size_t>(drawing::kMostContactSheetPlans)) {
      return usageError(std::string(entry->name) + " needs " + entry->positionalNames);
    }
    line.output = positionals[0];
    line.designs.assign(positionals.begin() + 1, positionals.end());
    return result;
  }
  // Both too few and too many are refused: "optimize in" has one positional against two expected,
  // and "topology plan" has one against none.
  if (static_cast<int>(positionals.size()) != entry->positionals) {
    return usageError(std::string(entry->name) + " needs " + entry->positionalNames);
  }
  // Skipped for a command without positionals, which protects the file given by --program.
  if (entry->positionals > 0) line.design = positionals[0];
  if (entry->positionals > 1) line.output = positionals[1];
  // Zero serves as the mark for a missing option: kPassRange starts at 1, so a parsed value cannot
  // be zero. If that range ever admits 0, a separate flag is needed.
  if (entry->command == Command::Explore && line.passes == 0) {
    return usageError("explore needs --passes K");
  }
  return result;
}

}  // namespace planwright::batch
