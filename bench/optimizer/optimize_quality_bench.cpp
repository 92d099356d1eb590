// How good one planwright-batch optimize is: for each design file, the
// objective and wall time of one optimize against the best local optimum of
// an exploration of many passes from the same design, and against IPOPT run
// from the start our restoration gives (ipopt_restored_run.h).
//
//   optimize_quality_bench [--jobs J] [--passes P] [--explore-dir DIR]
//                          [--explore-jobs E] [--batch PATH] [--no-ipopt] DESIGN...
//
// The optimize and the exploration are the real commands, run as child
// processes in scratch folders (optimize with --jobs J, default 4). An
// exploration is the slow part, and the same on every version of the
// optimize: its files stay in DIR/<design name>/, and one whose summary is
// there already is read, not run again. E explorations run at a time.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_design.h"
#include "ipopt_restored_run.h"
#include "scratch_console.h"

namespace fs = std::filesystem;

namespace {

// The batch tool's default objectives, as the commands use them.
const std::vector<int> kObjectives = {0, 1};
// Ours counts as no worse than a peer within this share of the peer's
// objective: the printed objectives carry six decimals and the peers stop
// on their own tolerances.
constexpr double kSameObjective = 1e-4;
// The quality target: within this share of the exploration's best.
constexpr double kNearBest = 0.03;

struct Options {
  int jobs = 4;
  int passes = 20;
  int exploreJobs = 4;
  bool ipopt = true;
  std::string exploreDir = "explore-runs";
  std::string batch = PLANWRIGHT_BATCH_PATH;  // the planwright-batch to measure
  std::vector<std::string> designs;
};

struct Row {
  std::string name;
  int units = 0;
  std::optional<double> optimize;  // feasible result's objective
  double optimizeSeconds = 0.0;
  std::optional<double> explore;  // best feasible optimum of the passes
  double exploreSeconds = 0.0;    // 0 when read from an earlier run
  std::optional<double> ipopt;    // IPOPT's point, when feasible
  double ipoptSeconds = 0.0;
  bool restored = false;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Starts argv in `folder` with its output into folder/log.
pid_t spawnIn(const std::string& folder, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    if (std::freopen("log", "w", stdout) == nullptr) _exit(127);
    if (std::freopen("log.err", "w", stderr) == nullptr) _exit(127);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

void runIn(const std::string& folder, const std::vector<std::string>& argv) {
  const pid_t pid = spawnIn(folder, argv);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
}

// The value after `key` on the last line of `file` that holds it.
std::optional<double> lastValue(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  std::optional<double> value;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(key);
    if (at != std::string::npos) value = std::atof(line.c_str() + at + key.size());
  }
  return value;
}

std::optional<double> optimizeObjective(const std::string& folder) {
  const std::string log = folder + "/log";
  const std::optional<double> violated = lastValue(log, " violated=");
  if (!violated || *violated != 0.0) return std::nullopt;
  return lastValue(log, "objective=");
}

// The lowest objective of the passes that saved a design breaking nothing.
std::optional<double> bestOfSummary(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // the header
  std::optional<double> best;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cellsOf(line);
    for (std::string c; std::getline(cellsOf, c, ',');) cells.push_back(c);
    if (cells.size() < 5 || cells[3].empty() || cells[4] != "0") continue;
    const double objective = std::atof(cells[3].c_str());
    if (!best || objective < *best) best = objective;
  }
  return best;
}

std::string designName(const std::string& design) {
  return fs::path(design).filename().string();
}

std::string exploreFolder(const Options& o, const std::string& design) {
  return o.exploreDir + "/" + designName(design);
}

// Every exploration whose summary is not there yet, o.exploreJobs at a time.
void exploreAll(const Options& o, std::vector<Row>& rows) {
  struct Running {
    pid_t pid;
    std::size_t row;
    std::chrono::steady_clock::time_point start;
  };
  std::vector<Running> running;
  const auto waitOne = [&] {
    int status = 0;
    const pid_t ended = wait(&status);
    for (std::size_t k = 0; k < running.size(); ++k) {
      if (running[k].pid != ended) continue;
      rows[running[k].row].exploreSeconds = secondsSince(running[k].start);
      running.erase(running.begin() + static_cast<long>(k));
      return;
    }
    if (ended < 0) running.clear();
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string folder = exploreFolder(o, o.designs[k]);
    if (fs::exists(folder + "/summary.csv")) continue;
    fs::create_directories(folder);
    while (static_cast<int>(running.size()) >= o.exploreJobs) waitOne();
    const pid_t pid = spawnIn(folder, {o.batch, "explore", fs::absolute(o.designs[k]).string(),
                                       "--passes", std::to_string(o.passes), "--out", "."});
    if (pid > 0) running.push_back({pid, k, std::chrono::steady_clock::now()});
  }
  while (!running.empty()) waitOne();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].explore = bestOfSummary(exploreFolder(o, o.designs[k]) + "/summary.csv");
  }
}

void optimize(const Options& o, const std::string& design, Row& row) {
  const fs::path folder = fs::temp_directory_path() /
                          ("quality-" + designName(design) + "-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const auto start = std::chrono::steady_clock::now();
  runIn(folder.string(), {o.batch, "optimize", fs::absolute(design).string(), "result", "--jobs",
                          std::to_string(o.jobs)});
  row.optimizeSeconds = secondsSince(start);
  row.optimize = optimizeObjective(folder.string());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void ipopt(const std::string& design, Row& row) {
  const std::unique_ptr<planwright::Building> b =
      planwright::batch::readBackDesign(fs::absolute(design).string(), kObjectives);
  if (b == nullptr) return;
  const planwright::bench::RestoredIpoptOutcome r = planwright::bench::runIpoptFromRestored(*b);
  row.restored = r.restored;
  row.ipoptSeconds = r.run.seconds;
  if (r.run.feasible()) row.ipopt = b->weightedObjective();
}

std::string objectiveText(const std::optional<double>& v) {
  if (!v) return "infeasible";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *v);
  return text;
}

std::string ratioText(const std::optional<double>& ours, const std::optional<double>& peer) {
  if (!ours || !peer) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", *ours / *peer);
  return text;
}

std::string secondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

bool nearBest(const Row& r) {
  return r.optimize && r.explore && *r.optimize <= *r.explore * (1.0 + kNearBest);
}

bool noWorseThanIpopt(const Row& r) {
  if (!r.optimize) return false;
  return !r.ipopt || *r.optimize <= *r.ipopt * (1.0 + kSameObjective);
}

void printTable(std::FILE* out, const Options& o, const std::vector<Row>& rows) {
  std::fprintf(out,
               "| design | units | optimize | s | best of %d explore passes | s | ours÷explore | "
               "IPOPT from our restored start | s | ours÷IPOPT |\n"
               "|---|---|---|---|---|---|---|---|---|---|\n",
               o.passes);
  for (const Row& r : rows) {
    std::fprintf(
        out, "| %s | %d | %s | %.2f | %s | %s | %s | %s | %s | %s |\n", r.name.c_str(), r.units,
        objectiveText(r.optimize).c_str(), r.optimizeSeconds, objectiveText(r.explore).c_str(),
        r.exploreSeconds > 0.0 ? secondsText(r.exploreSeconds).c_str() : "(earlier)",
        ratioText(r.optimize, r.explore).c_str(),
        o.ipopt ? (r.restored ? objectiveText(r.ipopt).c_str() : "no restored start") : "—",
        o.ipopt ? secondsText(r.ipoptSeconds).c_str() : "—",
        ratioText(r.optimize, r.ipopt).c_str());
  }
  std::vector<double> seconds;
  int near = 0, noWorse = 0;
  for (const Row& r : rows) {
    seconds.push_back(r.optimizeSeconds);
    near += nearBest(r);
    noWorse += noWorseThanIpopt(r);
  }
  std::fprintf(out, "\nWithin %.0f %% of the exploration's best: %d of %zu.\n", kNearBest * 100.0,
               near, rows.size());
  if (o.ipopt) {
    std::fprintf(out, "No worse than IPOPT from our restored start: %d of %zu.\n", noWorse,
                 rows.size());
  }
  std::fprintf(out, "Median optimize: %.2f s.\n", median(seconds));
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--no-ipopt") {
      o.ipopt = false;
    } else if (a == "--jobs" && hasValue) {
      o.jobs = std::atoi(argv[++i]);
    } else if (a == "--passes" && hasValue) {
      o.passes = std::atoi(argv[++i]);
    } else if (a == "--explore-jobs" && hasValue) {
      o.exploreJobs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--batch" && hasValue) {
      o.batch = argv[++i];
    } else if (a == "--explore-dir" && hasValue) {
      o.exploreDir = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      o.designs.push_back(a);
    }
  }
  if (o.designs.empty()) return std::nullopt;
  o.exploreDir = fs::absolute(o.exploreDir).string();
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: optimize_quality_bench [--jobs J] [--passes P] [--explore-dir DIR] "
                 "[--explore-jobs E] [--batch PATH] [--no-ipopt] DESIGN...\n");
    return 2;
  }
  const Options& o = *options;
  std::vector<Row> rows(o.designs.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].name = designName(o.designs[k]);
    const std::unique_ptr<planwright::Building> b =
        planwright::batch::readBackDesign(fs::absolute(o.designs[k]).string(), kObjectives);
    if (b != nullptr) rows[k].units = b->unitCount;
  }

  // The explorations first, the timed optimizes after them, one at a time,
  // so that they do not share the cores with them.
  exploreAll(o, rows);
  for (std::size_t k = 0; k < rows.size(); ++k) optimize(o, o.designs[k], rows[k]);

  // IPOPT and our restoration print as they go: into a scratch log.
  const planwright::bench::ScratchConsole console = planwright::bench::enterScratchConsole();
  if (console.report == nullptr) return 1;
  if (o.ipopt) {
    for (std::size_t k = 0; k < rows.size(); ++k) ipopt(o.designs[k], rows[k]);
  }
  printTable(console.report, o, rows);
  return 0;
}
