// Helpers for the optimizer tests: a working directory of their own, and
// solver runs that play back scripted outcomes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "optimizer/optimizer_state.h"

namespace planwright::testing {

// Runs the test in a fresh temporary directory, since solver runs and the
// exploration write their design files into the working directory.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "planwright-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory_ = name.data();
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }
  bool fileExists(const char* name) const { return std::filesystem::exists(directory_ / name); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

// Solver runs that set the next scripted status and count their calls.
struct ScriptedRuns {
  std::vector<int> outcomes;  // consumed front to back; NotRun when empty
  int optimizationRuns = 0;
  int tunnelingRuns = 0;

  void install(OptimizerState& s) {
    s.runs.runOptimization = [this](OptimizerState& state, Building&, int) {
      ++optimizationRuns;
      state.optimizerStatus = next();
    };
    s.runs.runTunneling = [this](OptimizerState& state, Building&, int) {
      ++tunnelingRuns;
      state.optimizerStatus = next();
    };
  }

 private:
  int next() {
    if (outcomes.empty()) return NotRun;
    const int status = outcomes.front();
    outcomes.erase(outcomes.begin());
    return status;
  }
};

}  // namespace planwright::testing
