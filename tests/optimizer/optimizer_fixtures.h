// Helpers for the optimizer tests: a working directory of their own, and
// solver runs that play back scripted outcomes.
#pragma once

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "optimizer/optimizer_state.h"
#include "support/scratch_dir.h"

namespace planwright::testing {

// Runs the test in a fresh temporary directory, since solver runs and the
// exploration write their design files into the working directory.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  bool fileExists(const char* name) const {
    return std::filesystem::exists(scratch_.path() / name);
  }

 private:
  ScratchDir scratch_;
  std::filesystem::path previous_;
};

// Solver runs that return the next scripted status and count their calls.
// Their outcomes leave feasibilityStatus as the test set it.
struct ScriptedRuns {
  std::vector<RunStatus> outcomes;  // consumed front to back; NotRun when empty
  int optimizationRuns = 0;
  int tunnelingRuns = 0;

  void install(OptimizerState& s) {
    s.runs.runOptimization = [this, &s](Building&, int) {
      ++optimizationRuns;
      return next(s);
    };
    s.runs.runTunneling = [this, &s](Building&, int) {
      ++tunnelingRuns;
      return next(s);
    };
  }

 private:
  RunOutcome next(const OptimizerState& s) {
    RunOutcome o;
    o.reported = true;
    o.status = NotRun;
    o.feasibility = s.feasibilityStatus;
    if (!outcomes.empty()) {
      o.status = outcomes.front();
      outcomes.erase(outcomes.begin());
    }
    return o;
  }
};

}  // namespace planwright::testing
