// The program's start and end as a user sees them: the banner and the empty
// boundary, the x key, the window closed from outside, and a machine with no
// display.
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"
#include "gui/e2e/program_screen.h"

namespace planwright::e2e {
namespace {

using screen::kOrigin;
using screen::kPixelsPerFoot;

TEST(GuiStartup, PrintsBannerAndShowsTheBoundaryOnBlack) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  EXPECT_TRUE(session.waitForOutput(
      "\n The purple rectangle represents the external bounds of the building layout."));
  EXPECT_TRUE(
      session.waitForOutput("\n\n For an example layout, press \"e\" on the graphics screen."));

  // The first frame is cleared white; the next one, which follows at once,
  // shows the plan on black.
  const auto shown = session.waitForScreen([](const Image& shot) {
    return boundingBox(shot, screen::boundaryPurple()).has_value() &&
           countPixels(shot, screen::white(), screen::kPlanArea) == 0;
  });
  ASSERT_TRUE(shown.matched) << "no boundary colour on screen: " << colourSummary(shown.image);
  const Image& shot = shown.image;
  const Rect outline = *boundingBox(shot, screen::boundaryPurple());
  // The 10 ft square about the origin, seen from above.
  const double side = 10 * kPixelsPerFoot;
  EXPECT_NEAR(outline.centre().x, kOrigin.x, 4) << describe(outline);
  EXPECT_NEAR(outline.centre().y, kOrigin.y, 4) << describe(outline);
  EXPECT_NEAR(outline.width, side, side * 0.08) << describe(outline);
  EXPECT_NEAR(outline.height, side, side * 0.08) << describe(outline);
  // An outline: its four sides drawn, its inside left black.
  const int perimeter = 2 * (outline.width + outline.height);
  EXPECT_GE(countPixels(shot, screen::boundaryPurple(), outline), perimeter * 3 / 4);
  EXPECT_EQ(countPixels(shot, screen::notBlack(), outline.grownBy(-4)), 0)
      << "the empty boundary is not hollow";
  // Black everywhere else on the plan; the status line below it has text.
  const int everywhere = countPixels(shot, screen::notBlack(), screen::kPlanArea);
  const int nearOutline = countPixels(shot, screen::notBlack(), outline.grownBy(2));
  EXPECT_EQ(everywhere - nearOutline, 0) << colourSummary(shot);
  EXPECT_GT(countPixels(shot, screen::white(), screen::kStatusLineArea), 100);
}

TEST(GuiStartup, KeyXEndsTheProgramWithStatusZero) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  const std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("x"));
  EXPECT_TRUE(session.waitForOutput("\n\n  Planwright", mark));
  const std::optional<int> status = session.waitForExit();
  ASSERT_TRUE(status) << "the program was still running after x";
  EXPECT_TRUE(exitedWith(status, 0)) << describeWaitStatus(*status);
}

// Closing the window through the window system ends the program as x does,
// not with an X error.
TEST(GuiStartup, ClosingTheWindowFromOutsideEndsLikeKeyX) {
  struct Way {
    const char* what;
    ::testing::AssertionResult (GuiSession::*close)();
  };
  const Way ways[] = {
      {"destroyed (xdotool windowclose)", &GuiSession::destroyWindow},
      {"asked to close (a window manager's button)", &GuiSession::askToCloseWindow}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    GuiSession session;
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.waitForOutput("For an example layout"));
    // Closed once the window is at rest, drawing nothing that would fail on
    // a destroyed window.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t mark = session.outputMark();
    ASSERT_TRUE((session.*way.close)());
    const std::optional<int> status = session.waitForExit();
    ASSERT_TRUE(status) << "the program was still running after its window closed";
    EXPECT_TRUE(exitedWith(status, 0)) << describeWaitStatus(*status) << session.diagnostics();
    EXPECT_EQ(session.outputSince(mark), "\n\n  Planwright") << session.diagnostics();
  }
}

// A free display number: no server's socket or lock file for it.
std::string unusedDisplay() {
  for (int n = 4000;; ++n) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return ":" + std::to_string(n);
  }
}

std::vector<std::string> nonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(GuiStartup, WithoutADisplayItSaysSoInOneLineAndFails) {
  struct Case {
    const char* what;
    std::optional<std::string> display;
  };
  const Case cases[] = {
      {"DISPLAY unset", std::nullopt},
      {"DISPLAY naming no server", unusedDisplay()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    planwright::testing::ScratchDir dir;
    const CommandResult run =
        runCommand({PLANWRIGHT_PROGRAM}, {{"DISPLAY", c.display}}, kProgramWait, dir.path());
    ASSERT_TRUE(run.finished) << "the program did not end without a display";
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0)
        << describeWaitStatus(run.status);
    const std::vector<std::string> lines = nonEmptyLines(run.out + run.err);
    ASSERT_EQ(lines.size(), 1u) << "stdout:\n" << run.out << "\nstderr:\n" << run.err;
    std::string line = lines.front();
    for (char& ch : line) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(line.find("display"), std::string::npos) << lines.front();
  }
}

}  // namespace
}  // namespace planwright::e2e
