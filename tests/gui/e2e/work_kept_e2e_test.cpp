// A designer's own file and own work: a loaded design optimized at once, a
// change kept in a recovery file when the program is left with it unsaved,
// and keys typed into the window while the console waits, which change
// nothing.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"

namespace planwright::e2e {
namespace {

SessionOptions traced() {
  SessionOptions options;
  options.statusTrace = true;
  return options;
}

::testing::AssertionResult copyIn(const GuiSession& session, const std::string& from,
                                  const std::string& as) {
  std::error_code failed;
  std::filesystem::copy_file(from, session.directory().file(as), failed);
  if (failed) return ::testing::AssertionFailure() << from << ": " << failed.message();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult load(GuiSession& session, const std::string& name) {
  const std::size_t mark = session.outputMark();
  if (auto pressed = session.key("l"); !pressed) return pressed;
  if (auto asked = session.waitForOutput("\n\nDesign file to load: ", mark); !asked) return asked;
  if (!session.answer(name)) return ::testing::AssertionFailure() << "could not answer";
  return session.waitForOutput(name + " loaded", mark);
}

// The last status line traced since a mark.
std::string lastStatus(const GuiSession& session, std::size_t mark) {
  const std::string errors = session.errorsSince(mark);
  const std::size_t at = errors.rfind("status: ");
  return at == std::string::npos ? "" : errors.substr(at, errors.find('\n', at) - at);
}

// Three default rooms on top of each other, on a fresh start.
::testing::AssertionResult pileThreeRooms(GuiSession& session) {
  if (auto started = session.waitForOutput("For an example layout"); !started) return started;
  const std::size_t mark = session.errorMark();
  for (int i = 0; i < 3; ++i) {
    if (auto pressed = session.key("u"); !pressed) return pressed;
  }
  return session.waitForError("3 Unit", mark);
}

// Waits for a status line that matches `done` once the run that follows
// `mark` has begun; what its first group matched, or nothing.
std::optional<std::string> statusOnceRun(const GuiSession& session, std::size_t mark,
                                         const std::regex& done, Seconds timeout,
                                         std::string& seen) {
  std::smatch found;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    seen = session.errorsSince(mark);
    seen = seen.substr(seen.find("| optimizing"));
    if (std::regex_search(seen, found, done)) return found.size() > 1 ? found[1].str() : "";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// The piled rooms saved by the program itself and loaded while no objective
// is active yet.
TEST(GuiOwnFile, ALoadedDesignIsOptimizedWithTheDefaultObjectives) {
  GuiSession session(traced());
  ASSERT_TRUE(session.start());
  const std::size_t piled = session.errorMark();
  ASSERT_TRUE(pileThreeRooms(session));
  const std::size_t saveMark = session.outputMark();
  ASSERT_TRUE(session.key("s"));
  ASSERT_TRUE(session.waitForOutput("\n\nSave design as: ", saveMark));
  ASSERT_TRUE(session.answer("mine"));
  ASSERT_TRUE(session.waitForOutput("\n\nDesign saved as mine", saveMark));
  EXPECT_NE(lastStatus(session, piled).find("objective 0.0, "), std::string::npos)
      << lastStatus(session, piled);
  EXPECT_EQ(lastStatus(session, piled).find(" 0 violated"), std::string::npos)
      << "the piled rooms should break constraints: " << lastStatus(session, piled);

  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(load(session, "mine"));
  EXPECT_TRUE(session.waitForOutput(
      "\n\nObjectives 0 and 1 switched on; use the Objectives menu to change them", mark));
  const std::size_t runMark = session.errorMark();
  ASSERT_TRUE(session.key("O"));
  ASSERT_TRUE(session.waitForError("| optimizing", runMark));
  // Done when the work row is empty again.
  const std::regex done(
      "status: mine[^|]*\\| mouse: [^|]*\\|  objective ([0-9.]+), "
      "0 violated constraints \\| \n");
  std::string seen;
  const std::optional<std::string> objective =
      statusOnceRun(session, runMark, done, 3 * kProgramWait, seen);
  ASSERT_TRUE(objective) << "no feasible optimum in the status line:\n" << seen;
  EXPECT_GT(std::stod(*objective), 0.0) << seen;
}

// With no objective at all, o still has the constraints to meet.
TEST(GuiOwnFile, OWithNoObjectiveStillMakesADesignFeasible) {
  GuiSession session(traced());
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(pileThreeRooms(session));
  const std::size_t runMark = session.errorMark();
  ASSERT_TRUE(session.key("o"));
  ASSERT_TRUE(session.waitForError("| optimizing", runMark));
  const std::regex done("objective 0.0, 0 violated constraints \\| \n");
  std::string seen;
  EXPECT_TRUE(statusOnceRun(session, runMark, done, kProgramWait, seen)) << seen;
}

// Stopped, the exploration shows its best feasible optimum, not the
// scrambled design its next pass had begun from.
TEST(GuiOwnFile, EscDuringTheExplorationLeavesItsBestFeasibleOptimumOnScreen) {
  GuiSession session(traced());
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  ASSERT_TRUE(copyIn(session, PLANWRIGHT_EXAMPLE_DESIGN, "home"));
  ASSERT_TRUE(load(session, "home"));
  const std::size_t runMark = session.errorMark();
  ASSERT_TRUE(session.key("A"));
  ASSERT_TRUE(session.waitForError(", 1 optimum", runMark, 3 * kProgramWait))
      << "the exploration found no optimum";
  const std::size_t stopMark = session.outputMark();
  const std::size_t statusMark = session.errorMark();
  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(session.waitForOutput("\n\nShowing auto", stopMark, 3 * kProgramWait));
  const std::string said = session.outputSince(stopMark);
  const std::size_t at = said.find("Showing ") + 8;
  const std::string best = said.substr(at, said.find(',', at) - at);
  EXPECT_TRUE(session.waitForError("status: " + best + " | mouse: ", statusMark));
  EXPECT_TRUE(session.waitForError(", 0 violated constraints | \n", statusMark));
  EXPECT_NE(lastStatus(session, statusMark).find(" 0 violated constraints"), std::string::npos)
      << lastStatus(session, statusMark);
}

TEST(GuiOwnFile, QuittingWithAChangeLeavesARecoveryFileThatHoldsIt) {
  std::string recovery;
  {
    GuiSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitForOutput("For an example layout"));
    ASSERT_TRUE(session.key("u"));
    ASSERT_TRUE(session.waitForOutput("\n\nNew default Unit added."));
    const std::size_t mark = session.outputMark();
    ASSERT_TRUE(session.key("x"));
    ASSERT_TRUE(session.waitForOutput("\n\n  Planwright", mark));
    const std::optional<int> status = session.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(exitedWith(status, 0)) << describeWaitStatus(*status);
    const std::string said = session.outputSince(mark);
    EXPECT_NE(said.find("\n\nThe unsaved changes are in the recovery file untitled.recovery;"),
              std::string::npos)
        << said;
    recovery = session.directory().file("untitled.recovery");
    ASSERT_TRUE(std::filesystem::exists(recovery)) << said;
    // The session's folder goes with it: keep the file.
    const std::string kept =
        ::testing::TempDir() + "/planwright-recovery-" + std::to_string(::getpid());
    std::filesystem::copy_file(recovery, kept, std::filesystem::copy_options::overwrite_existing);
    recovery = kept;
  }
  GuiSession session(traced());
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(copyIn(session, recovery, "untitled.recovery"));
  std::filesystem::remove(recovery);
  ASSERT_TRUE(load(session, "untitled.recovery"));
  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.key("1"));
  EXPECT_TRUE(session.waitForError(
      "status: untitled.recovery  |  1 Unit \u00b7 plain \u00b7 10.0 \u00d7 10.0 ft", mark));
}

TEST(GuiOwnFile, KeysTypedWhileTheConsoleWaitsChangeNothing) {
  GuiSession session(traced());
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  ASSERT_TRUE(session.key("u"));
  ASSERT_TRUE(session.waitForOutput("\n\nNew default Unit added."));
  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("s"));
  ASSERT_TRUE(session.waitForOutput("\n\nSave design as: ", mark));
  // d would delete the selected unit, u add one.
  ASSERT_TRUE(session.key("d"));
  ASSERT_TRUE(session.key("u"));
  const std::size_t statusMark = session.errorMark();
  ASSERT_TRUE(session.answer("plan"));
  ASSERT_TRUE(session.waitForOutput("\n\nDesign saved as plan", mark));
  EXPECT_TRUE(session.waitForOutput(
      "\n\n2 keys pressed in the window while the console waited for an answer: ignored.", mark));
  // The design is the one saved, and the window takes keys again.
  ASSERT_TRUE(session.waitForError("status: plan  |  1 Unit", statusMark));
  const std::size_t helpMark = session.outputMark();
  ASSERT_TRUE(session.key("H"));
  ASSERT_TRUE(session.waitForOutput("LIST OF COMMANDS", helpMark));
  EXPECT_EQ(session.outputSince(mark).find("Unit deleted"), std::string::npos);
  EXPECT_EQ(lastStatus(session, statusMark).find("(modified)"), std::string::npos)
      << lastStatus(session, statusMark);
}

}  // namespace
}  // namespace planwright::e2e
