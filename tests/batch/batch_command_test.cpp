// planwright-batch run as a separate process: what it prints on standard
// output and standard error, and its exit status, for the report command,
// help, bad command lines and designs that cannot be loaded.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/command_line.h"
#include "batch_runner.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::BatchRun;
using testing::readFile;
using testing::runBatch;
using testing::ScratchDir;

// What the model itself prints for the design with the given objectives
// active: the load message, then the three reports.
std::string modelReport(const std::string& design, const std::vector<int>& objectives) {
  // The expected text is built in the test's own process with the same path string as the command
  // gets, so a full comparison covers order and wording without a second copy of either here.
  auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  // Standard output is already captured when the load starts, so anything the loader prints there
  // becomes part of the expected text too.
  const LoadResult loaded = loadDesign(design.c_str(), *b);
  std::fputs(loadReportText(design.c_str(), loaded).c_str(), stdout);
  // Activation follows the order of the caller's list, so {4, 0} activates position 4 first.
  // Positions index the building's objectives directly, so a caller must pass ones that exist,
  // here 0 to 4.
  for (int position : objectives) b->activateObjective(b->objectives[position].get());
  b->reportObjectives();
  b->reportViolations();
  b->listConstraints();
  // Empties the stdio buffer into the captured stream before the text is taken back.
  std::fflush(stdout);
  const std::string text = ::testing::internal::GetCapturedStdout();
  // Checked only after the capture has ended, so that a failure message reaches the real output
  // instead of the expected text. The check is not fatal: the text is returned either way, and the
  // caller's comparison still runs.
  EXPECT_TRUE(loaded.loaded());
  return text;
}

// The build must define the macro as the path of a design that loads. The path is passed to the
// command unchanged and expected again in its "loaded" line.
const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

// The text between two markers of the output (to the end without the second).
std::string section(const std::string& text, const std::string& from, const std::string& to) {
  // The result keeps the first marker and leaves out the second. With text "aXbYc" and markers "X"
  // and "Y", start is 1 and end is 3, so two characters from position 1 are returned: "Xb".
  const auto start = text.find(from);
  if (start == std::string::npos) return "";
  // The search begins at the first marker, so an earlier occurrence of the second one is ignored.
  const auto end = text.find(to, start);
  // substr takes a length and not an end position, hence the subtraction.
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(BatchReportTest, PrintsTheObjectiveAndViolationReportsThenTheConstraintList) {
  const BatchRun run = runBatch({"report", kExample});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const auto loaded = run.out.find(kExample + " loaded\n");
  const auto objectives = run.out.find("\nObjective Report");
  const auto violations = run.out.find("\n\nConstraint Violation Report:");
  const auto list = run.out.find("\n\nConstraint List:");
  // These four must be fatal. npos is the largest size_t, so if the list were missing, the order
  // check "violations < list" further down would still pass.
  ASSERT_NE(loaded, std::string::npos) << run.out;
  ASSERT_NE(objectives, std::string::npos) << run.out;
  ASSERT_NE(violations, std::string::npos) << run.out;
  ASSERT_NE(list, std::string::npos) << run.out;
  EXPECT_LT(loaded, objectives);
  EXPECT_LT(objectives, violations);
  EXPECT_LT(violations, list);
  // Relies on the example design violating no constraint. An example that does would fail here,
  // even with a correct report.
  EXPECT_NE(run.out.find("\n\t0 constraints violated.\n"), std::string::npos);
  // By default every catalogue objective is active, in catalogue order.
  EXPECT_EQ(run.out, modelReport(kExample, {0, 1, 2, 3, 4}));
}

// One value for --objectives with the catalogue positions it should activate. The list is the raw
// argument text, and active is what modelReport gets, in the order the reports should follow.
struct ObjectivesCase {
  const char* label;
  std::string list;
  std::vector<int> active;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const ObjectivesCase& c, std::ostream* os) {
  *os << c.label;
}

class BatchObjectivesTest : public ::testing::TestWithParam<ObjectivesCase> {};

TEST_P(BatchObjectivesTest, ReportsOnlyTheListedObjectivesInTheirOrder) {
  const BatchRun run = runBatch({"report", kExample, "--objectives", GetParam().list});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Compares the whole output, so an extra objective, a missing one or a different order all fail.
  EXPECT_EQ(run.out, modelReport(kExample, GetParam().active));
}

// "4,0" shows that the order comes from the list and not from the catalogue. "3,3" expects {3}, so
// an objective named twice is reported once.
INSTANTIATE_TEST_SUITE_P(Lists, BatchObjectivesTest,
                         ::testing::Values(ObjectivesCase{"HallSize", "2", {2}},
                                           ObjectivesCase{"TwoReversed", "4,0", {4, 0}},
                                           ObjectivesCase{"AllFive", "0,1,2,3,4", {0, 1, 2, 3, 4}},
                                           ObjectivesCase{"Repeated", "3,3", {3}}),
                         [](const ::testing::TestParamInfo<ObjectivesCase>& caseInfo) {
                           // The label becomes part of the test's name. GoogleTest accepts only
                           // letters, digits and underscores there, and the names within one
                           // instantiation must differ, so new labels must keep to both.
                           return std::string(caseInfo.param.label);
                         });

// Uses literal names on purpose: a comparison with modelReport would also pass if position 2 stood
// for another objective, since both sides would then change together.
TEST(BatchReportTest, ObjectivesTwoShowsOnlyTheHallSize) {
  const BatchRun run = runBatch({"report", kExample, "--objectives", "2"});
  ASSERT_EQ(run.status, 0);
  // Only the text from the objective heading to the violation heading is searched, so a name that
  // occurs elsewhere in the output neither satisfies nor breaks the checks.
  const std::string report =
      section(run.out, "\nObjective Report", "\n\nConstraint Violation Report:");
  EXPECT_NE(report.find("\tMinimize Hall Size\n"), std::string::npos) << report;
  for (const char* other : {"Heating", "Wasted", "Cooling", "Lighting"}) {
    EXPECT_EQ(report.find(other), std::string::npos) << other;
  }
}

// The options can come before the design too.
TEST(BatchReportTest, TheObjectivesMayComeBeforeTheDesign) {
  // Also shows that "1" is taken as the option's value, leaving the path after it as the design.
  const BatchRun run = runBatch({"report", "--objectives", "1", kExample});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, modelReport(kExample, {1}));
}

struct HelpCase {
  const char* label;
  std::vector<std::string> args;
};
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.label;
}

class BatchHelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(BatchHelpTest, PrintsTheUsageOnStandardOutput) {
  const BatchRun run = runBatch(GetParam().args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // rfind with position 0 can match only at the very start, so this is a "starts with" test: the
  // usage must come before any other output.
  EXPECT_EQ(run.out.rfind("Usage: planwright-batch COMMAND [OPTIONS]\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("  report DESIGN [--objectives LIST]\n"), std::string::npos);
  EXPECT_NE(run.out.find("  -h, --help"), std::string::npos);
  // The limits of the counts, and what each field of the summary line means.
  EXPECT_NE(run.out.find("P 10 to 10000 (about 120 MB)"), std::string::npos) << run.out;
  // The eight spaces belong to the match, so a field name that merely occurs inside a sentence of
  // the help is not enough.
  for (const char* field : {"status=", "feasibility=", "violated="}) {
    EXPECT_NE(run.out.find(std::string("        ") + field), std::string::npos) << field;
  }
  EXPECT_NE(run.out.find("0 means every constraint holds,\n"), std::string::npos);
}

// Help wins over the rest of the line. "report --help" succeeds although "report" alone is refused
// for its missing design, and "-h" after a complete command prints the usage instead of the
// report.
INSTANTIATE_TEST_SUITE_P(Flags, BatchHelpTest,
                         ::testing::Values(HelpCase{"Long", {"--help"}}, HelpCase{"Short", {"-h"}},
                                           HelpCase{"AfterTheCommand", {"report", kExample, "-h"}},
                                           HelpCase{"InsteadOfADesign", {"report", "--help"}}),
                         [](const ::testing::TestParamInfo<HelpCase>& caseInfo) {
                           return std::string(caseInfo.param.label);
                         });

// A command line that names no count leaves it where the search and the
// optimizer themselves start.
TEST(BatchCommandLine, CountsNotGivenAreTheSearchesOwnDefaults) {
  // Calls the parser directly, as the values it settles on cannot be read off the output of a run.
  const batch::ParseResult topology = batch::parseCommandLine({"topology"});
  ASSERT_EQ(topology.status, batch::ParseStatus::Ok) << topology.message;
  // The expected counts come from default-constructed objects, not from numbers written here, so a
  // changed default is followed without editing the test, while a copy of the old number in the
  // parser would fail.
  const topology::TopologySearchOptions search;
  EXPECT_EQ(topology.commandLine.generations, search.generations);
  EXPECT_EQ(topology.commandLine.population, search.populationSize);
  const batch::ParseResult optimize = batch::parseCommandLine({"optimize", "in", "out"});
  ASSERT_EQ(optimize.status, batch::ParseStatus::Ok) << optimize.message;
  EXPECT_EQ(optimize.commandLine.iterations, OptimizerState().maxIterations);
}

struct UsageCase {
  const char* label;
  std::vector<std::string> args;
  std::string reason;  // a part of the first line on standard error
};
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.label;
}

class BatchUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BatchUsageTest, IsRefusedOnStandardErrorWithStatusTwo) {
  const BatchRun run = runBatch(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // With no newline in the text, find gives npos and substr takes all of it, so a lone message
  // without a line end is still examined.
  const std::string firstLine = run.err.substr(0, run.err.find('\n'));
  EXPECT_EQ(firstLine.rfind("planwright-batch: ", 0), 0u) << firstLine;
  EXPECT_NE(firstLine.find(GetParam().reason), std::string::npos) << firstLine;
  // The leading newline requires the usage to start on a line after the message, so the reason for
  // the refusal is what a user reads first.
  EXPECT_NE(run.err.find("\nUsage: planwright-batch COMMAND [OPTIONS]\n"), std::string::npos)
      << run.err;
}

// Begins with the closing quote of the entry it follows: "\"7" + kNotAnObjective gives "7" is not
// an objective number 0 to 4, with the 7 in quotes. It has to be a std::string, since two plain
// literals cannot be joined with +.
const std::string kNotAnObjective = "\" is not an objective number 0 to 4";

// The limit cases mostly sit one step outside the range: population 9 and 10001 around 10 to
// 10000, and seed 2147483648, one more than a 32-bit int holds. 99999999999 must give the same
// range message as 100001, so a number too big to convert may not slip through as some other
// value. For "0,5" the message must name the 5, the entry at fault, not the whole list.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BatchUsageTest,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "no command given"},
        UsageCase{"UnknownCommand", {"frobnicate", kExample}, "unknown command \"frobnicate\""},
        UsageCase{
            "UnknownOption", {"report", "--verbose", kExample}, "unknown option \"--verbose\""},
        UsageCase{"MissingDesign", {"report"}, "report needs"},
        UsageCase{"SeedWithoutANumber",
                  {"explore", kExample, "--passes", "1", "--seed", "x"},
                  "--seed needs a whole number"},
        UsageCase{"OutWithoutAFolder", {"topology", "--out"}, "--out needs a folder"},
        UsageCase{"SeedForOptimize",
                  {"optimize", kExample, "out", "--seed", "1"},
                  "unknown option \"--seed\" for optimize"},
        UsageCase{"OutForReport",
                  {"report", kExample, "--out", "here"},
                  "unknown option \"--out\" for report"},
        UsageCase{"TwoDesigns", {"report", kExample, kExample}, ""},
        UsageCase{"ObjectivesWithoutAList",
                  {"report", kExample, "--objectives"},
                  "--objectives needs a list"},
        UsageCase{
            "ObjectiveSeven", {"report", kExample, "--objectives", "7"}, "\"7" + kNotAnObjective},
        UsageCase{
            "ObjectiveFive", {"report", kExample, "--objectives", "0,5"}, "\"5" + kNotAnObjective},
        UsageCase{"ObjectiveNotANumber",
                  {"report", kExample, "--objectives", "a"},
                  "\"a" + kNotAnObjective},
        UsageCase{
            "EmptyEntry", {"report", kExample, "--objectives", "1,,2"}, "\"" + kNotAnObjective},
        UsageCase{
            "TrailingComma", {"report", kExample, "--objectives", "1,"}, "\"" + kNotAnObjective},
        UsageCase{"NegativeObjective",
                  {"report", kExample, "--objectives", "-1"},
                  "\"-1" + kNotAnObjective},
        UsageCase{"EmptyList", {"report", kExample, "--objectives", ""}, "\"" + kNotAnObjective},
        // Every count has an upper limit: beyond it a run would take more
        // memory than a machine has, or overflow.
        UsageCase{"PopulationOverTheMost",
                  {"topology", "--population", "10001"},
                  "--population needs a whole number from 10 to 10000"},
        UsageCase{"PopulationOfAHundredMillion",
                  {"topology", "--population", "100000000"},
                  "--population needs a whole number from 10 to 10000"},
        UsageCase{"PopulationBelowTheLeast",
                  {"topology", "--population", "9"},
                  "--population needs a whole number from 10 to 10000"},
        UsageCase{"GenerationsOverTheMost",
                  {"topology", "--generations", "10000001"},
                  "--generations needs a whole number from 1 to 10000000"},
        UsageCase{"SeedBeyondAnInt",
                  {"topology", "--seed", "2147483648"},
                  "--seed needs a whole number from 0 to 2147483647"},
        UsageCase{"IterationsOverTheMost",
                  {"optimize", kExample, "out", "--iterations", "100001"},
                  "--iterations needs a whole number from 1 to 100000"},
        UsageCase{"IterationsBeyondAnInt",
                  {"optimize", kExample, "out", "--iterations", "99999999999"},
                  "--iterations needs a whole number from 1 to 100000"},
        UsageCase{"RoundsOverTheMost",
                  {"explore", kExample, "--passes", "1", "--rounds", "100001"},
                  "--rounds needs a whole number from 0 to 100000"},
        UsageCase{"PassesOverTheMost",
                  {"explore", kExample, "--passes", "100001"},
                  "--passes needs a whole number from 1 to 100000"}),
    [](const ::testing::TestParamInfo<UsageCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

// A design that fails to load and a part of what the loader says about it. That message is looked
// for on standard output, while the command's own line goes to standard error.
struct UnloadableCase {
  const char* label;
  const char* fileText;  // null: no file at all
  std::string loaderMessage;
};
void PrintTo(const UnloadableCase& c, std::ostream* os) {
  *os << c.label;
}

class BatchUnloadableTest : public ::testing::TestWithParam<UnloadableCase> {};

TEST_P(BatchUnloadableTest, ShowsTheLoadersMessageAndExitsWithStatusTwo) {
  ScratchDir dir;
  const std::string design = dir.file("design");
  // A null text leaves the path without a file, which is the "Missing" case. Otherwise the
  // temporary stream is destroyed at the end of the statement, so the file is flushed and closed
  // before the command opens it.
  if (GetParam().fileText != nullptr)
    std::ofstream(design, std::ios::binary) << GetParam().fileText;
  const BatchRun run = runBatch({"report", design});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find(GetParam().loaderMessage), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Objective Report"), std::string::npos) << run.out;
  // Status 2 is shared with bad command lines, but the exact comparison shows the difference: no
  // usage text follows, because the command line itself was fine.
  EXPECT_EQ(run.err, "planwright-batch: cannot load design \"" + design + "\"\n");
}

// "CutShort" announces one unit and stops after the 0.0, its x, so the loader must name y of unit
// 0 as the first value it lacks. "NoUnitBlock" starts with a number where the "#" line belongs.
INSTANTIATE_TEST_SUITE_P(
    Designs, BatchUnloadableTest,
    ::testing::Values(UnloadableCase{"Missing", nullptr, "\nFILE READ ERROR\t"},
                      UnloadableCase{"ZeroUnits", "# 0\n", "\nERROR: Invalid number of units\n"},
                      UnloadableCase{"NoUnitBlock", "16\t0\t0\t8.000000\n", "begins with \"#\""},
                      UnloadableCase{"CutShort", "# 1\nSite <ENDNAME>\n1\n0.0\n",
                                     "the file ends early, before y of unit 0"}),
    [](const ::testing::TestParamInfo<UnloadableCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

// Only a regular file or a pipe is read, and only up to 64 MB: a device that
// never ends or a huge file is refused at once, not read into memory.
TEST(BatchBoundedReadTest, ADeviceOrAHugeFileIsRefusedWithStatusTwo) {
  ScratchDir dir;
  const std::string huge = dir.file("huge");
  std::ofstream(huge) << "# 1\n";
  // The suffix matters: 3 << 30 is 3221225472, too large for a 32-bit int. Only the file's length
  // grows, so on a file system with holes the test does not fill the disk. The length is 48 times
  // the limit of 67108864 bytes.
  fs::resize_file(huge, 3ull << 30);  // 3 GB, sparse
  struct Case {
    std::string design;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file or a pipe; only those are read\n"},
      {dir.path().string(), ": not a regular file or a pipe"},
      {huge, ": larger than 64 MB (67108864 bytes), the most a design file may hold\n"},
  };
  for (const Case& c : cases) {
    // Adds the path to each failure message in the loop, which would otherwise not tell the three
    // cases apart.
    SCOPED_TRACE(c.design);
    const BatchRun run = runBatch({"report", c.design});
    EXPECT_EQ(run.status, 2);
    // The output must begin with the error, so nothing of the design may be reported before the
    // refusal.
    EXPECT_EQ(run.out.rfind("\nFILE READ ERROR\t", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "planwright-batch: cannot load design \"" + c.design + "\"\n");
  }
}

TEST(BatchBoundedReadTest, ADesignFromAPipeIsRead) {
  ScratchDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The trailing "&" is essential: opening a pipe for writing blocks until a reader opens it, and
  // the reader is started only after this shell returns. In the foreground, cat would wait
  // forever. Both paths are quoted because the shell parses the line.
  const std::string feed =
      "cat " + testing::shellQuoted(kExample) + " > " + testing::shellQuoted(pipe) + " &";
  // A status of 0 says only that the shell put the job in the background, not that cat succeeded.
  // That shows later, when the design loads.
  ASSERT_EQ(std::system(feed.c_str()), 0);
  const BatchRun run = runBatch({"report", pipe});
  // Should the program not have read the pipe, the writer still waits for a
  // reader: give it one, so it ends.
  const int unblock = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK makes the open return at once even when cat has already finished and no writer is
  // left. A cat released by this open loses its reader again at the close and is ended by its next
  // write.
  if (unblock >= 0) close(unblock);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(pipe + " loaded\n"), std::string::npos) << run.out;
}

// Opening a pipe waits for a writer: with none, the command would never end.
TEST(BatchBoundedReadTest, APipeNobodyWritesIsGivenUpWithStatusTwo) {
  ScratchDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The time limit lies in the command, not in the test, so this run takes about two seconds when
  // it passes.
  const BatchRun run = runBatch({"report", pipe});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out,
            "\nFILE READ ERROR\t" + pipe + ": no data arrived from the pipe within 2 seconds\n");
  EXPECT_EQ(run.err, "planwright-batch: cannot load design \"" + pipe + "\"\n");
}

// As an editor does: a file its owner made read-only is kept, though the
// folder would let the save's rename replace it.
TEST(BatchSaveTest, AReadOnlyOutputIsKeptAndTheSaveSaysSo) {
  ScratchDir dir;
  const std::string out = dir.file("out");
  std::ofstream(out) << "an older design\n";
  // Mode 0444 bars writing to the file, but a rename over it needs only write permission on the
  // folder, which is still there. The refusal must therefore come from the save's own look at the
  // file.
  ASSERT_EQ(chmod(out.c_str(), 0444), 0);
  const BatchRun run = runBatch({"optimize", kExample, out, "--rounds", "0"});
  EXPECT_EQ(readFile(out), "an older design\n");
  EXPECT_NE(run.status, 0);
  // Two messages in a fixed order: first the save's reason, then the command's own line naming the
  // output.
  EXPECT_EQ(run.err, "\nERROR: Could not save " + out +
                         ": it is read-only, so it is not replaced\nplanwright-batch: cannot "
                         "write \"" +
                         out + "\"\n");
  // The folder holds nothing but the old file, so the refused save leaves no temporary file
  // behind.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out"});
  // Makes the file writable again before the scratch folder goes out of scope. The checks since
  // the first chmod are not fatal, so this line is reached even when they fail.
  chmod(out.c_str(), 0644);
}

}  // namespace
}  // namespace planwright
