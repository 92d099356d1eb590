// Runs that fan out: explore's seed and output folder, and the summary.csv
// that explore and topology leave for a sweep to merge, whose lines a reader
// sees whole even while they are being written.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "batch/optimize_command.h"
#include "batch/run_summary.h"
#include "batch_runner.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"
#include "topology/program_generator.h"

namespace planwright {
namespace {

using testing::BatchRun;
using testing::readFile;
using testing::runBatch;
using testing::ScratchDir;

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;
const std::string kHeader = "pass,seed,status,objective,violated,file";

// Four passes at a bound that reaches several optima on the example.
std::vector<std::string> exploreArgs(std::vector<std::string> more) {
  std::vector<std::string> args = {"explore", kExample, "--passes", "4", "--iterations", "10"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every file in dir by name, with its text.
std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    files[e.path().filename().string()] = readFile(e.path().string());
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

struct Measured {
  double objective = 0.0;
  int violated = 0;
};

// The design's weighted objective with heating and wasted space active (the
// batch tool's default list), and its violated constraints.
Measured measure(const std::string& design) {
  auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  const bool loaded = loadDesign(design.c_str(), *b).loaded();
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loaded) << design;
  b->activateObjective(b->objectives[0].get());
  b->activateObjective(b->objectives[1].get());
  Measured m;
  m.objective = b->weightedObjective();
  b->forEachConstraint([&](const Constraint& c) { m.violated += b->isViolated(c); });
  return m;
}

TEST(BatchExploreSeedTest, TheSameSeedGivesTheSameFiles) {
  ScratchDir a;
  ScratchDir b;
  const BatchRun first = runBatch(exploreArgs({"--seed", "5", "--out", a.file("run")}));
  const BatchRun second = runBatch(exploreArgs({"--seed", "5", "--out", b.file("run")}));
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  const auto files = filesIn(a.path() / "run");
  EXPECT_EQ(files, filesIn(b.path() / "run"));
  for (const char* name : {"auto1", "CurrentLayout", "FinalLayout", "summary.csv"}) {
    EXPECT_EQ(files.count(name), 1u) << name;
  }
  EXPECT_EQ(first.out, second.out);
}

TEST(BatchExploreSeedTest, DifferentSeedsGiveDifferentSequences) {
  ScratchDir dir;
  const BatchRun five = runBatch(exploreArgs({"--seed", "5", "--out", dir.file("5")}));
  const BatchRun six = runBatch(exploreArgs({"--seed", "6", "--out", dir.file("6")}));
  ASSERT_EQ(five.status, 0) << five.err;
  ASSERT_EQ(six.status, 0) << six.err;
  // The first pass draws no number before its optimum is saved; the designs
  // that the random moves lead to differ.
  EXPECT_NE(readFile(dir.file("5/FinalLayout")), readFile(dir.file("6/FinalLayout")));
  EXPECT_NE(five.err, six.err);  // the solver runs of the later passes
}

// The sequence starts from state 1 as it always has: a run without --seed is
// the run of seed 1, file for file, in the working directory.
TEST(BatchExploreSeedTest, APlainRunIsTheRunOfSeedOne) {
  ScratchDir plain;
  ScratchDir seeded;
  const BatchRun a = runBatch(exploreArgs({}), plain.path().string());
  const BatchRun b = runBatch(exploreArgs({"--seed", "1", "--out", seeded.file("run")}));
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(filesIn(plain.path()), filesIn(seeded.path() / "run"));
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.err, b.err);
}

TEST(BatchExploreSummaryTest, OneLinePerPassNamingEachSavedDesignWithItsObjective) {
  ScratchDir dir;
  std::filesystem::copy_file(kExample, dir.file("in"));
  const BatchRun run = runBatch(
      {"explore", "in", "--passes", "6", "--iterations", "10", "--seed", "3", "--out", "x/y"},
      dir.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  // The input is read where the command starts; everything else goes to x/y.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"in", "x"}));
  const std::filesystem::path out = dir.path() / "x" / "y";
  const std::string text = readFile((out / "summary.csv").string());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_EQ(lines.size(), 7u) << text;
  EXPECT_EQ(lines[0], kHeader);
  int saved = 0;
  for (int pass = 1; pass <= 6; ++pass) {
    const std::vector<std::string> f = fieldsOf(lines[pass]);
    ASSERT_EQ(f.size(), 6u) << lines[pass];
    EXPECT_EQ(f[0], std::to_string(pass));
    EXPECT_EQ(f[1], "3");
    if (f[2] == "LocalOptimum") {
      ++saved;
      EXPECT_EQ(f[5], "auto" + std::to_string(saved));
      const Measured m = measure((out / f[5]).string());
      EXPECT_NEAR(std::stod(f[3]), m.objective, 1e-6 * m.objective) << lines[pass];
      EXPECT_EQ(f[4], std::to_string(m.violated));
      EXPECT_NE(run.out.find("\npass " + f[0] + ": local optimum saved as " + f[5] + "\n"),
                std::string::npos);
    } else if (f[2] == "RepeatedLayout") {
      // An optimum of a layout saved before: said, not saved, not ranked.
      EXPECT_EQ(f[3] + f[4] + f[5], "") << lines[pass];
      EXPECT_NE(run.out.find("\npass " + f[0] + ": local optimum of the layout of auto"),
                std::string::npos);
    } else {
      EXPECT_TRUE(f[2] == "NoFeasibleDesign" || f[2] == "NoOptimum") << lines[pass];
      EXPECT_EQ(f[3] + f[4] + f[5], "") << lines[pass];
    }
  }
  EXPECT_GE(saved, 2);  // seed 3 reaches four optima in these six passes
  EXPECT_FALSE(std::filesystem::exists(out / ("auto" + std::to_string(saved + 1))));
}

// A pass that lands on a saved layout searches again before it gives up:
// each repeat of a pass is told, a pass counts as RepeatedLayout only after
// its last try, and one that found a new layout on a later try saves it.
TEST(BatchExploreSummaryTest, APassTriesAgainAfterASavedLayoutBeforeItCountsAsARepeat) {
  ScratchDir dir;
  const BatchRun run =
      runBatch({"explore", kExample, "--passes", "20", "--seed", "12", "--out", dir.file("run")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(readFile(dir.file("run/summary.csv")));
  ASSERT_EQ(lines.size(), 21u);
  const std::string repeatLine = "Same layout as auto";
  int savedAfterARepeat = 0;
  int saved = 0;
  std::size_t from = 0;
  for (int pass = 1; pass <= 20; ++pass) {
    const std::size_t end = run.out.find("\npass " + std::to_string(pass) + ": ", from);
    ASSERT_NE(end, std::string::npos) << pass;
    int repeats = 0;
    for (std::size_t at = run.out.find(repeatLine, from); at < end;
         at = run.out.find(repeatLine, at + 1)) {
      ++repeats;
    }
    from = end + 1;
    const std::string status = fieldsOf(lines[static_cast<std::size_t>(pass)])[2];
    if (status == "RepeatedLayout") {
      EXPECT_EQ(repeats, batch::kExploreTriesPerPass) << "pass " << pass;
    } else {
      EXPECT_LT(repeats, batch::kExploreTriesPerPass) << "pass " << pass;
    }
    if (status == "LocalOptimum") {
      ++saved;
      savedAfterARepeat += repeats > 0;
    }
  }
  EXPECT_GT(savedAfterARepeat, 0);  // seed 12 finds new layouts on a second try
  EXPECT_NE(run.out.find("distinct-layouts=" + std::to_string(saved) + "\n"), std::string::npos);
}

// The designs of a run again in the same folder are numbered from auto1
// again, so its summary starts afresh rather than name files of the last run.
TEST(BatchExploreSummaryTest, ARunAgainInItsFolderStartsItsSummaryAfresh) {
  ScratchDir dir;
  ASSERT_EQ(runBatch(exploreArgs({"--seed", "2", "--out", dir.file("run")})).status, 0);
  const BatchRun again = runBatch({"explore", kExample, "--passes", "1", "--out", dir.file("run")});
  ASSERT_EQ(again.status, 0) << again.err;
  const std::vector<std::string> lines = linesOf(readFile(dir.file("run/summary.csv")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("1,1,LocalOptimum,", 0), 0u) << lines[1];
}

// A reader that looks again and again while rows are added: every look ends
// at the end of a line, and in the end every row is there once, in order.
TEST(BatchSummaryFileTest, AReaderNeverSeesHalfALine) {
  ScratchDir dir;
  const std::string path = dir.file(batch::kSummaryFile);
  batch::Summary summary;
  ASSERT_TRUE(batch::startSummary(summary, path));
  constexpr int kRows = 200;
  // Each line longer than a 4096-byte page of the file: a line appended in
  // place becomes visible a page at a time, so a reader can see it cut (this
  // catches that now and then, not every time: the moment is short).
  const std::string longName(5000, 'd');
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int k = 1; k <= kRows; ++k) {
      const batch::SummaryRow row{k, 9, "LocalOptimum", 1.5 * k, 0, longName};
      if (!batch::addSummaryRow(summary, row)) ADD_FAILURE() << "row " << k;
    }
    writing = false;
  });
  int looks = 0;
  int cut = 0;
  while (writing) {
    ++looks;
    const std::string look = readFile(path);
    cut += look.empty() || look.back() != '\n';
  }
  writer.join();
  EXPECT_EQ(cut, 0) << "of " << looks << " looks";
  const std::vector<std::string> lines = linesOf(readFile(path));
  ASSERT_EQ(lines.size(), 1u + kRows);
  EXPECT_EQ(lines[0], kHeader);
  for (int k = 1; k <= kRows; ++k) {
    const std::vector<std::string> f = fieldsOf(lines[static_cast<std::size_t>(k)]);
    ASSERT_EQ(f.size(), 6u) << lines[static_cast<std::size_t>(k)];
    EXPECT_EQ(f[0], std::to_string(k));
    EXPECT_EQ(f[5], longName);
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{batch::kSummaryFile});
}

TEST(BatchTopologySummaryTest, TheOutFolderGetsEveryOutputAndTheTenBestRanked) {
  ScratchDir dir;
  const BatchRun run = runBatch({"topology", "--generations", "5", "--population", "10", "--seed",
                                 "3", "--out", "out", "--as-specified"},
                                dir.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out"});
  const std::filesystem::path out = dir.path() / "out";
  for (const char* name : {"gasoln", "bog.dat", "GA0.top", "GA9.top"}) {
    EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  }
  const std::vector<std::string> lines = linesOf(readFile((out / "summary.csv").string()));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], kHeader);
  double previous = INFINITY;
  for (int rank = 1; rank <= 10; ++rank) {
    const std::vector<std::string> f = fieldsOf(lines[rank]);
    ASSERT_EQ(f.size(), 6u) << lines[rank];
    EXPECT_EQ(f[0], std::to_string(rank));
    EXPECT_EQ(f[1], "3");
    EXPECT_EQ(f[5], "GA" + std::to_string(rank - 1) + ".top");
    const double score = std::stod(f[3]);
    EXPECT_LE(score, previous) << "ranked best first";
    previous = score;
    EXPECT_EQ(f[2], score > 0 ? "LaidOut" : score == 0 ? "NotLaidOut" : "Unacceptable");
    if (score < 0) {
      EXPECT_GT(std::stoi(f[4]), 0) << lines[rank];
    }
  }
  // The best row's score is the one the report gives.
  const std::string report = readFile((out / "gasoln").string());
  const std::string label = "Objective Function Value : ";
  const auto at = report.find(label);
  ASSERT_NE(at, std::string::npos);
  EXPECT_DOUBLE_EQ(std::stod(report.substr(at + label.size())), std::stod(fieldsOf(lines[1])[3]));
}

// --program: the design is read from the working directory (not the output
// folder), and its own rooms come back as plans, named as in the design.
TEST(BatchTopologySummaryTest, AProgramsRoomsComeBackAsRankedPlansInTheOutFolder) {
  ScratchDir dir;
  const auto program = topology::generateProgram(6, 11);
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(saveDesign((dir.path() / "six.plan").string().c_str(), *program));
  const BatchRun run = runBatch({"topology", "--program", "six.plan", "--generations", "3000",
                                 "--population", "10", "--seed", "5", "--out", "out"},
                                dir.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::filesystem::path out = dir.path() / "out";
  const std::vector<std::string> lines = linesOf(readFile((out / "summary.csv").string()));
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> best = fieldsOf(lines[1]);
  ASSERT_GE(best.size(), 6u) << lines[1];
  EXPECT_EQ(best[2], "Planned");
  EXPECT_EQ(best[5], "GA0.plan");
  auto plan = makeStartupBuilding();
  ASSERT_TRUE(loadDesign((out / "GA0.plan").string().c_str(), *plan).loaded());
  // The design's rooms (its accessways left out) are the plan's units 1 to 6.
  int room = 1;
  for (int u = 1; u < program->unitCount; ++u) {
    const Unit& drawn = *program->units[static_cast<std::size_t>(u)];
    if (drawn.kind == Accessway) continue;
    const Unit& planned = *plan->units[static_cast<std::size_t>(room++)];
    EXPECT_STREQ(planned.name, drawn.name);
    EXPECT_EQ(planned.kind, drawn.kind);
  }
  EXPECT_EQ(room, 7);
}

struct UnusableFolderCase {
  const char* label;
  std::vector<std::string> args;  // the folder follows
};
void PrintTo(const UnusableFolderCase& c, std::ostream* os) {
  *os << c.label;
}

class BatchUnusableFolderTest : public ::testing::TestWithParam<UnusableFolderCase> {};

TEST_P(BatchUnusableFolderTest, IsRefusedWithStatusTwoAndWritesNothing) {
  ScratchDir dir;
  { std::ofstream(dir.file("taken")) << "a file, not a folder\n"; }
  std::vector<std::string> args = GetParam().args;
  args.push_back("taken/run");
  const BatchRun run = runBatch(args, dir.path().string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("planwright-batch: cannot use the folder \"taken/run\""),
            std::string::npos)
      << run.err;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"taken"});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchUnusableFolderTest,
    ::testing::Values(UnusableFolderCase{"Explore",
                                         {"explore", kExample, "--passes", "1", "--out"}},
                      UnusableFolderCase{"Topology", {"topology", "--generations", "1", "--out"}}),
    [](const ::testing::TestParamInfo<UnusableFolderCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

}  // namespace
}  // namespace planwright
