// planwright-batch's optimizer and topology commands end to end: the files
// they leave in the working directory, their summary lines and exit status.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/optimize_starts.h"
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

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

int violatedIn(const std::string& design) {
  auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  const bool loaded = loadDesign(design.c_str(), *b).loaded();
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loaded) << design;
  int violated = 0;
  b->forEachConstraint([&](const Constraint& c) { violated += b->isViolated(c); });
  return violated;
}

TEST(BatchOptimizeTest, TheExampleEndsAtAFeasibleLocalOptimumBelowItsStart) {
  ScratchDir dir;
  const BatchRun run = runBatch({"optimize", kExample, "out"}, dir.path().string());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto summary = run.out.rfind("\nstatus=");
  ASSERT_NE(summary, std::string::npos) << run.out;
  const std::string line = run.out.substr(summary + 1);
  EXPECT_EQ(line.rfind("status=LocalOptimum feasibility=FeasibleReached objective=", 0), 0u)
      << line;
  EXPECT_NE(line.find(" violated=0 seconds="), std::string::npos) << line;
  const double objective = std::stod(line.substr(line.find("objective=") + 10));
  EXPECT_LT(objective, 14068.37);  // heating and wasted space of the example as shipped
  EXPECT_EQ(violatedIn(dir.file("out")), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("CurrentLayout")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("FinalLayout")));
  // One progress line per solver run, on standard error only.
  EXPECT_EQ(run.err.rfind("run 1: iterations ", 0), 0u) << run.err;
  EXPECT_EQ(run.out.find("run 1: iterations"), std::string::npos);
}

// Six bedrooms cannot fit a boundary of at most 20' by 20': the optimize
// says so with its figures, runs nothing and saves the input as it was.
TEST(BatchOptimizeTest, APlanlessProgramByAreasIsToldSoAndSavedAsItWas) {
  ScratchDir dir;
  auto b = makeStartupBuilding();
  Unit* site = b->boundary();
  b->setConstraintValue(kMaxLength, site, site, 20);
  b->setConstraintValue(kMaxWidth, site, site, 20);
  for (int k = 0; k < 6; ++k) b->units[b->addBedroom()]->x = k;
  ASSERT_EQ(saveDesign(dir.file("planless").c_str(), *b), 1);
  const BatchRun run = runBatch({"optimize", "planless", "out"}, dir.path().string());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("\n--no plan exists: 6 rooms that must keep "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("status=NotRun feasibility=NotRun "), std::string::npos) << run.out;
  EXPECT_EQ(readFile(dir.file("out")), readFile(dir.file("planless")));
}

// Two rooms of at most 10' North to South, with windows on the North and
// South walls and joined by one accessway, cannot span a boundary at least
// 29' deep; only the search of every arrangement finds it. The rounds run,
// find nothing, and the design saved breaks no more constraints than the
// input.
TEST(BatchOptimizeTest, AProgramWithNoArrangementIsToldSoAfterItsRounds) {
  ScratchDir dir;
  auto b = makeStartupBuilding();
  Unit* north = b->units[b->addRoom()].get();
  Unit* south = b->units[b->addRoom()].get();
  south->y = -3.0;
  b->addAccessway(north, south);
  b->placeAccessways();
  north->addWindow(North);
  south->addWindow(South);
  for (const Unit* u : {north, south}) b->setConstraintValue(kMaxWidth, u, u, 10.0);
  b->setConstraintValue(kMinWidth, b->boundary(), b->boundary(), 29.0);
  ASSERT_EQ(saveDesign(dir.file("chain").c_str(), *b), 1);
  const BatchRun run =
      runBatch({"optimize", "chain", "out", "--rounds", "2", "--starts", "1"}, dir.path().string());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("\n--no plan exists: in no arrangement can the constraints of Room (unit "
                         "1) and Room (unit 2), with their accessways, all hold"),
            std::string::npos)
      << run.out;
  EXPECT_LE(violatedIn(dir.file("out")), violatedIn(dir.file("chain")));
}

// The output without its timing: the summary line's seconds vary.
std::string withoutSeconds(const std::string& out) {
  const auto at = out.rfind(" seconds=");
  return at == std::string::npos ? out : out.substr(0, at);
}

// Several starts, run one at a time or all at once, keep the same best
// start: the same file, the same console text, every constraint met.
TEST(BatchOptimizeTest, TheStartsGiveTheSameResultWhateverTheJobs) {
  struct Case {
    const char* label;
    std::string design;
    const char* starts;
    std::vector<std::string> more;  // further options
  };
  const Case cases[] = {
      {"example, three starts", kExample, "3", {}},
      {"example, one start", kExample, "1", {}},
      // No start converges in its screening rounds: the kept one goes on.
      {"example, three starts of one-iteration rounds", kExample, "3", {"--iterations", "1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string file, out;
    for (const char* jobs : {"1", "2", "4"}) {
      ScratchDir dir;
      std::vector<std::string> args = {"optimize", c.design, "out", "--starts",
                                       c.starts,   "--jobs", jobs};
      args.insert(args.end(), c.more.begin(), c.more.end());
      const BatchRun run = runBatch(args, dir.path().string());
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      EXPECT_EQ(violatedIn(dir.file("out")), 0);
      if (file.empty()) {
        file = readFile(dir.file("out"));
        out = withoutSeconds(run.out);
        continue;
      }
      EXPECT_EQ(readFile(dir.file("out")), file) << jobs << " jobs";
      EXPECT_EQ(withoutSeconds(run.out), out) << jobs << " jobs";
    }
    if (std::string(c.starts) == "3") {
      EXPECT_NE(out.find("\n--Start 1 of 3 (the design as given): objective "), std::string::npos)
          << out;
      EXPECT_NE(out.find("kept.\n"), std::string::npos) << out;
    } else {
      EXPECT_EQ(out.find("--Start"), std::string::npos) << out;
    }
  }
}

int occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Several starts are screened: each runs one round, the best of them (here
// all three, of three layouts) two more, and the best of those goes on
// alone from where it ended, within the rounds left, ending no worse than
// it was when it was kept.
TEST(BatchOptimizeTest, ScreenedStartsNarrowDownToOneThatGoesOnWithTheRoundsLeft) {
  ScratchDir dir;
  const BatchRun run = runBatch({"optimize", kExample, "out", "--starts", "3", "--jobs", "3",
                                 "--iterations", "1", "--rounds", "6"},
                                dir.path().string());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::string& out = run.out;
  const auto firstStage = out.find("\n--Start 1 of 3 (the design as given): objective ");
  const auto secondStage = out.find(" go on for 2 more steps.\n");
  const auto keptAt = out.find(" kept.\n");
  const auto goesOn = out.find(" goes on from where it ended.\n");
  ASSERT_NE(firstStage, std::string::npos) << out;
  ASSERT_NE(secondStage, std::string::npos) << out;
  ASSERT_NE(keptAt, std::string::npos) << out;
  ASSERT_NE(goesOn, std::string::npos) << out;
  EXPECT_TRUE(firstStage < secondStage && secondStage < keptAt && keptAt < goesOn) << out;
  // The printed runs: start 1's one round, the best's two, then at most
  // the three rounds left.
  const std::string setUp = "\n--Setting up optimization.\n";
  EXPECT_EQ(occurrences(out.substr(0, firstStage), setUp), 1) << out;
  EXPECT_EQ(occurrences(out.substr(secondStage, keptAt - secondStage), setUp), 2) << out;
  const int after = occurrences(out.substr(goesOn), setUp);
  EXPECT_GE(after, 1) << out;
  EXPECT_LE(after, 3) << out;
  EXPECT_EQ(occurrences(out, "(after more steps): objective "), 3) << out;
  // The kept start's objective after the second stage, and at the end.
  const auto keptLine = out.rfind("\n--Start ", keptAt);
  const std::string number = out.substr(keptLine + 9, keptAt - keptLine - 9);
  const auto scoreLine = out.find("\n--Start " + number + " (after more steps): objective ");
  ASSERT_NE(scoreLine, std::string::npos) << out;
  const double screened = std::stod(out.substr(out.find("objective ", scoreLine) + 10));
  const double final = std::stod(out.substr(out.rfind("objective=") + 10));
  EXPECT_LE(final, screened + 1e-6) << out;
  EXPECT_EQ(violatedIn(dir.file("out")), 0);
}

// The screening round runs fewer iterations than the command allows the
// rounds after it: start 1's first run, the first printed, stops at the
// first stage's bound (on the example it takes more unbounded).
TEST(BatchOptimizeTest, TheScreeningRoundStopsAtTheFirstStagesIterations) {
  ScratchDir dir;
  const BatchRun run = runBatch({"optimize", kExample, "out", "--starts", "2", "--jobs", "2",
                                 "--iterations", "6", "--rounds", "4"},
                                dir.path().string());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_EQ(run.err.rfind("run 1: iterations ", 0), 0u) << run.err;
  const int first = std::stoi(run.err.substr(18));
  EXPECT_EQ(first, batch::kFirstStageIterations) << run.err;
  EXPECT_NE(run.out.find("\n--Start 1 of 2 (the design as given): objective "), std::string::npos)
      << run.out;
}

TEST(BatchOptimizeTest, NoRoundsSavesTheDesignAsLoaded) {
  ScratchDir dir;
  const BatchRun run =
      runBatch({"optimize", kExample, "same", "--rounds", "0"}, dir.path().string());
  EXPECT_EQ(run.status, 0) << run.err;
  // No run: neither the outcome nor the feasibility is the solver's.
  EXPECT_NE(run.out.find("\nstatus=NotRun feasibility=NotRun objective="), std::string::npos)
      << run.out;
  EXPECT_EQ(readFile(dir.file("same")), readFile(kExample));
  EXPECT_FALSE(std::filesystem::exists(dir.file("CurrentLayout")));
}

TEST(BatchOptimizeTest, AnUnwritableOutputIsSaidWithItsReasonAndStatusThree) {
  ScratchDir dir;
  const BatchRun run = runBatch({"optimize", kExample, dir.file("missing/out"), "--rounds", "0"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("\nERROR: Could not save " + dir.file("missing/out") +
                         ": no file can be made there (No such file or directory)\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

// --- Saves that cannot be made, and saves through links -----------------------

const std::string kNotAFile = ": it is not a regular file (a folder, a device or such)";

TEST(BatchSaveFailureTest, OptimizeSaysWhichLayoutsCouldNotBeSavedAndExitsWithThree) {
  ScratchDir dir;
  fs::create_directory(dir.file("CurrentLayout"));
  fs::create_directory(dir.file("FinalLayout"));
  const BatchRun run =
      runBatch({"optimize", kExample, "out", "--rounds", "1"}, dir.path().string());
  EXPECT_EQ(run.status, 3) << run.err;
  for (const char* layout : {"CurrentLayout", "FinalLayout"}) {
    EXPECT_NE(run.err.find(std::string("\nERROR: Could not save ") + layout + kNotAFile),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_directory(dir.file(layout)));
  }
  // The result itself was saved (it loads) and reported.
  EXPECT_GE(violatedIn(dir.file("out")), 0);
  EXPECT_NE(run.out.find("\nstatus="), std::string::npos) << run.out;
}

TEST(BatchSaveFailureTest, ExploreNeverCallsAnUnsavedOptimumSaved) {
  ScratchDir dir;
  fs::create_directory(dir.file("auto1"));
  const BatchRun run = runBatch({"explore", kExample, "--passes", "1"}, dir.path().string());
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.out.find("\n--Could not save auto1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\npass 1: local optimum found as auto1, but 1 file(s) of the pass "
                         "could not be saved\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("saved as auto1"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("\nERROR: Could not save auto1" + kNotAFile), std::string::npos)
      << run.err;
}

TEST(BatchSaveFailureTest, TopologySaysWhichOutputsCouldNotBeWritten) {
  ScratchDir dir;
  fs::create_directory(dir.file("GA0.top"));
  fs::create_directory(dir.file("gasoln"));
  const BatchRun run =
      runBatch({"topology", "--generations", "4", "--seed", "1"}, dir.path().string());
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("\nERROR: Could not save GA0.top" + kNotAFile), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\nERROR: Could not save gasoln" + kNotAFile), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("planwright-batch: 2 output file(s) could not be written\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(dir.file("GA1.top")));
}

// The summary names only files the run wrote: GA0.top of an older run is no
// result of this one. GAlib's score file on a full disk (/dev/full) loses its
// lines without a word from GAlib: the run says so and exits with 3. (The
// summary in its original form, whose last field is the file.)
TEST(BatchSaveFailureTest, TopologySummaryNamesOnlyWrittenFilesAndAFullScoreFileIsStatusThree) {
  ScratchDir dir;
  fs::create_directory(dir.file("GA0.top"));
  fs::create_symlink("/dev/full", dir.file("bog.dat"));
  const BatchRun run = runBatch({"topology", "--generations", "4", "--seed", "1", "--as-specified"},
                                dir.path().string());
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("\nERROR: Could not save bog.dat: it is not a regular file"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("\nCould not write the score file bog.dat.\n"), std::string::npos);
  EXPECT_NE(run.err.find("planwright-batch: 2 output file(s) could not be written\n"),
            std::string::npos)
      << run.err;
  std::istringstream summary(readFile(dir.file("summary.csv")));
  std::string line;
  std::getline(summary, line);
  std::getline(summary, line);
  EXPECT_EQ(line, "1,1,NotSaved,,,") << "the row of the unwritten GA0.top";
  int named = 0;
  while (std::getline(summary, line)) {
    const std::string file = line.substr(line.rfind(',') + 1);
    EXPECT_TRUE(fs::is_regular_file(dir.file(file))) << line;
    ++named;
  }
  EXPECT_EQ(named, 9);
}

TEST(BatchSaveFailureTest, AnOutputLinkIsWrittenThroughAndALinkToADeviceRefused) {
  ScratchDir dir;
  fs::create_directory(dir.file("results"));
  fs::create_symlink("results/kept", dir.file("out"));
  fs::create_symlink("/dev/null", dir.file("null"));
  const BatchRun linked =
      runBatch({"optimize", kExample, "out", "--rounds", "0"}, dir.path().string());
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(fs::is_symlink(dir.file("out")));
  EXPECT_EQ(readFile(dir.file("results/kept")), readFile(kExample));

  const BatchRun device =
      runBatch({"optimize", kExample, "null", "--rounds", "0"}, dir.path().string());
  EXPECT_EQ(device.status, 3);
  EXPECT_NE(device.err.find("\nERROR: Could not save null" + kNotAFile), std::string::npos)
      << device.err;
  EXPECT_TRUE(fs::is_symlink(dir.file("null")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A file-size limit would end the program with SIGXFSZ and no word: it is a
// failed save instead, and nothing is left behind.
TEST(BatchSaveFailureTest, AFileSizeLimitIsAReportedFailureThatLeavesNoTemporaryFile) {
  ScratchDir dir;
  std::ofstream(dir.file("out")) << "an older design\n";
  // 2 blocks of at least 512 bytes: less than the example's 5 kB.
  const BatchRun run =
      runBatch({"optimize", kExample, "out", "--rounds", "0"}, dir.path().string(), "ulimit -f 2");
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("\nERROR: Could not save out: writing it failed (File too large)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(readFile(dir.file("out")), "an older design\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"out"});
}

TEST(BatchExploreTest, EachPassSavesItsLocalOptimumUnderTheNextNumber) {
  ScratchDir dir;
  const BatchRun run = runBatch({"explore", kExample, "--passes", "2"}, dir.path().string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\npass 1: local optimum saved as auto1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\npass 2: "), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("auto1")));
  EXPECT_EQ(violatedIn(dir.file("auto1")), 0);
}

TEST(BatchTopologyTest, ASeededRunWritesAllTwelveFilesAndRepeatsThem) {
  ScratchDir first;
  ScratchDir second;
  const std::vector<std::string> args = {"topology", "--generations", "20", "--seed", "1"};
  const BatchRun a = runBatch(args, first.path().string());
  const BatchRun b = runBatch(args, second.path().string());
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  std::vector<std::string> outputs = {"gasoln", "bog.dat"};
  for (int k = 0; k < 10; ++k) outputs.push_back("GA" + std::to_string(k) + ".top");
  for (const std::string& name : outputs) {
    ASSERT_TRUE(std::filesystem::exists(first.file(name))) << name;
    EXPECT_EQ(readFile(first.file(name)), readFile(second.file(name))) << name;
  }
  auto building = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(loadDesign(first.file("GA0.top").c_str(), *building).loaded());
  ::testing::internal::GetCapturedStdout();
  EXPECT_GE(building->unitCount, 28);  // boundary, 23 rooms, the four forced accessways
}

// explore --out DIR against a folder another run is writing: refused with a
// message and status 4, nothing of the folder touched; a lock left by a run
// that has ended does not block the next one.
// The lock as a live run holds it: this process is the other run.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

// Both commands that number their files into a folder take its lock.
struct LockedRun {
  std::vector<std::string> args;  // without --out
  std::string firstOutput;        // a file the run writes
};

TEST(BatchFolderLockTest, ASecondRunIntoAFolderInUseIsRefusedAndTouchesNothing) {
  const std::vector<LockedRun> runs = {
      {{"explore", kExample, "--passes", "1"}, "auto1"},
      {{"topology", "--generations", "20", "--population", "10", "--seed", "3"}, "GA0.top"},
  };
  for (const LockedRun& r : runs) {
    SCOPED_TRACE(r.args[0]);
    ScratchDir dir;
    const std::string out = dir.file("run a*[b]?");
    fs::create_directory(out);
    std::ofstream(out + "/summary.csv") << "the running one's\n";
    std::vector<std::string> args = r.args;
    args.insert(args.end(), {"--out", out});
    {
      HeldLock other(out + "/.planwright.lock");
      const BatchRun refused = runBatch(args);
      EXPECT_EQ(refused.status, 4) << refused.err;
      EXPECT_NE(refused.err.find("planwright-batch: the folder \"" + out +
                                 "\" is in use by another run;"),
                std::string::npos)
          << refused.err;
      EXPECT_EQ(readFile(out + "/summary.csv"), "the running one's\n");
      EXPECT_FALSE(fs::exists(out + "/" + r.firstOutput));
      EXPECT_FALSE(fs::exists(out + "/CurrentLayout"));
    }
    // The other run has ended (its lock file stays, as a killed run's would).
    const BatchRun after = runBatch(args);
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(fs::exists(out + "/" + r.firstOutput));
    EXPECT_NE(readFile(out + "/summary.csv"), "the running one's\n");
  }
}

TEST(BatchFolderLockTest, AFolderWhereNoLockCanBeMadeIsAFailedWriteWithItsReason) {
  ScratchDir dir;
  fs::create_directory(dir.file("out"));
  fs::create_directory(dir.file("out/.planwright.lock"));
  const BatchRun run = runBatch({"explore", kExample, "--passes", "1", "--out", dir.file("out")});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("cannot lock the folder"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir.file("out/summary.csv")));
}

}  // namespace
}  // namespace planwright
