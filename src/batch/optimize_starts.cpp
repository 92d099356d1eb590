/*
 * Optimizes several starts of one design at once, each in a forked child that hands its outcome
 * back through files. A StartPool writes the input into a scratch folder; launch forks children
 * that read it back, run optimizeDesign and leave a design and a status file in folders of their
 * own. reap waits for one child and loads both files, and finish alternates launch and reap until
 * no start is left. Place 0 belongs to the caller, so next_ begins at 1, and a pool that cannot
 * run sets next_ to count_, which leaves launch nothing to do.
 */
#include "batch/optimize_starts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_design.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/restoration/feasibility_restoration.h"

namespace planwright::batch {

namespace {

namespace fs = std::filesystem;

// How much a further start scrambles the input: as much as an exploration
// pass that found no feasible design.
constexpr double kStartScramble = 0.2;
constexpr const char* kInputFile = "input";
constexpr const char* kResultFile = "result";
constexpr const char* kWordsFile = "words";

std::string startFolder(const std::string& folder, int start) {
  return folder + "/start-" + std::to_string(start);
}

std::string inputFile(int child) {
  return std::string(kInputFile) + "-" + std::to_string(child);
}

// The child's whole life: its own folder, no output, its own copy of the
// input: scrambled by its start number, or (goingOn) as the stage before
// left it.
[[noreturn]] void runChild(const CommandLine& line, const std::string& folder, int child, int start,
                           bool goingOn) {
  const std::string own = startFolder(folder, child);
  const int devNull = open("/dev/null", O_WRONLY);
  // _exit, here and below, ends the child without running the exit handlers or flushing the stream
  // buffers it inherited from the parent.
  if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0 || dup2(devNull, STDERR_FILENO) < 0 ||
      !fs::create_directory(own) || chdir(own.c_str()) != 0)
    _exit(1);
  // After the chdir the pool's folder is the parent directory, hence "../".
  const std::unique_ptr<Building> b = readBackDesign(
      "../" + (goingOn ? inputFile(child) : std::string(kInputFile)), line.objectives);
  if (b == nullptr) _exit(1);
  if (!goingOn) {
    RandomSequence random;
    // Seeding with the start number alone makes start 5 scramble the same way in every run.
    random.state = static_cast<std::uint32_t>(start);
    randomizeDesign(random, *b, kStartScramble);
  }
  const RoundsResult r = optimizeDesign(line, *b, goingOn ? 0.0 : kBoundaryMargin);
  std::fflush(stdout);
  if (saveDesign(kResultFile, *b) != 1) _exit(1);
  std::ofstream words(kWordsFile);
  words << static_cast<int>(r.status) << ' ' << static_cast<int>(r.feasibility) << '\n';
  // Closing flushes, so a write that fails only then still shows in the stream's state and becomes
  // exit status 1, on which reap leaves the design null.
  words.close();
  _exit(words ? 0 : 1);
}

}  // namespace

OptimizerState optimizerStateFor(const CommandLine& line) {
  OptimizerState s;
  s.autoPerturb = line.autoPerturb;
  s.autoMaxIterations = line.autoIterations;
  s.baseMaxIterations = line.iterations;  // where a raised bound starts again
  s.progress.enabled = true;
  return s;
}

RoundsResult optimizeDesign(const CommandLine& line, Building& b, double firstMargin) {
  RoundsResult result;
  if (const std::optional<std::string> noPlan = noPlanReason(b)) {
    // Rounds could only move the rooms about: the input is kept as it is.
    std::printf("\n--%s.\n", noPlan->c_str());
    return result;
  }
  if (line.rounds == 0) return result;
  const int inputViolated = violatedCount(b);
  const int n = designVariableCount(b);
  std::vector<double> input(n);
  getDesignVariables(b, input.data(), n);
  OptimizerState s = optimizerStateFor(line);
  result = optimizeRounds(s, b, line.iterations, line.rounds, firstMargin, kBatchSettle);
  if (result.settled) {
    std::printf("\n--The objective has settled: the rounds end after %d.\n", result.rounds);
  }
  const int resultViolated = violatedCount(b);
  // Equal counts keep the result: with 3 constraints broken by the input, a result that breaks 3
  // stays and one that breaks 4 is undone. The returned statuses still describe the rounds, even
  // when the input is put back.
  if (resultViolated > inputViolated) {
    // A design worse than the input helps no one: keep the input, whose
    // violation report names the constraints in the way.
    setDesignVariables(input.data(), b, n);
    std::printf(
        "\n--No feasible design found: the result broke %d constraints, the input %d; the "
        "input is kept.\n",
        resultViolated, inputViolated);
  }
  return result;
}

struct StartPool::Child {
  int child = 0;   // its place in the pool, and its folder's
  pid_t pid = -1;  // -1 once reaped (or never forked)
  StartResult result;
};

// mkdtemp fills in the X's in place, so pattern ends up as the real path. folder_ is set only on
// success, and the destructor removes nothing while it is empty.
bool StartPool::makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "planwright-starts-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "planwright-batch: no scratch folder for the further starts\n");
    next_ = count_;  // none can run
    return false;
  }
  folder_ = pattern;
  return true;
}

StartPool::StartPool(const CommandLine& line, const Building& input, int count)
    : line_(line), count_(count) {
  if (count_ <= 1 || !makeFolder()) return;
  if (saveDesign((folder_ + "/" + kInputFile).c_str(), input) != 1) next_ = count_;
}

// numbers_ keeps the caller's entry too, so a child's place indexes it directly: with starts 5, 2,
// 7, child 1 reads input-1 and reports start 2. The designs are written out here and not used
// afterwards, whereas line is kept by reference and must outlive the pool.
StartPool::StartPool(const CommandLine& line, const std::vector<GoingOn>& goingOn)
    : line_(line), count_(static_cast<int>(goingOn.size())) {
  for (const GoingOn& g : goingOn) numbers_.push_back(g.start);
  if (count_ <= 1 || !makeFolder()) return;
  for (int k = 1; k < count_; ++k) {
    if (saveDesign((folder_ + "/" + inputFile(k)).c_str(), *goingOn[k].design) != 1) next_ = count_;
  }
}

// Children still running are waited for first, because they work inside the folder that is then
// removed.
StartPool::~StartPool() {
  for (Child& c : children_) reap(c);
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

void StartPool::launch(int running) {
  int underWay = 0;
  for (const Child& c : children_) underWay += c.pid > 0;
  std::fflush(nullptr);  // nothing buffered is written twice
  while (next_ < count_ && underWay < running) {
    Child c;
    c.child = next_++;
    const bool goingOn = !numbers_.empty();
    c.result.start = goingOn ? numbers_[c.child] : c.child;
    // A failed fork leaves pid at -1: the child is still recorded, with a null design, and takes
    // up no running slot.
    c.pid = fork();
    if (c.pid == 0) runChild(line_, folder_, c.child, c.result.start, goingOn);
    underWay += c.pid > 0;
    children_.push_back(std::move(c));
  }
}

// Does nothing for a child already reaped, so finish and the destructor can both call it. Each
// early return leaves the design null, which marks the start as failed.
void StartPool::reap(Child& c) {
  if (c.pid <= 0) return;
  int status = 0;
  const bool ended = waitpid(c.pid, &status, 0) == c.pid;
  c.pid = -1;
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
  const std::string own = startFolder(folder_, c.child);
  std::ifstream words(own + "/" + kWordsFile);
  int runStatus = NotRun, feasibility = NotRun;
  if (!(words >> runStatus >> feasibility)) return;
  c.result.status = static_cast<RunStatus>(runStatus);
  c.result.feasibility = static_cast<RunStatus>(feasibility);
  c.result.design = readBackDesign(own + "/" + kResultFile, line_.objectives);
}

// Waits for the oldest child under way, then tops up: with 4 starts and running 2, children 1 and
// 2 begin, and 3 begins once 1 is reaped. running must be at least 1, or the loop never ends. The
// results are moved out, so call this once.
std::vector<StartResult> StartPool::finish(int running) {
  for (;;) {
    launch(running);
    bool waited = false;
    for (Child& c : children_) {
      if (c.pid > 0) {
        reap(c);
        waited = true;
        break;
      }
    }
    if (!waited && next_ >= count_) break;
  }
  std::vector<StartResult> results;
  for (Child& c : children_) results.push_back(std::move(c.result));
  return results;
}

}  // namespace planwright::batch
