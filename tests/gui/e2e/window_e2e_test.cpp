// What a designer trying the window meets: a drag taken back with Ctrl+Z and
// done again with Ctrl+Y, the status line following the selection, the
// topology search watched and stopped with Esc, a long optimizer run stopped
// with Esc in the middle, a plan wider than 1,000 ft fitted to the window,
// and a window at rest that uses no processor time.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"
#include "gui/e2e/program_screen.h"
#include "support/sanitizers.h"

namespace planwright::e2e {
namespace {

using Clock = std::chrono::steady_clock;

bool samePixels(const Image& a, const Image& b) {
  return a.width() == b.width() && a.height() == b.height() && shareDiffering(a, b, 0) == 0.0;
}

// A screenshot once the window has stopped changing: two in a row alike.
std::optional<Image> settledScreen(GuiSession& session) {
  std::optional<Image> last = session.screenshot();
  for (int tries = 0; last && tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::optional<Image> next = session.screenshot();
    if (next && samePixels(*next, *last)) return next;
    last = next;
  }
  return std::nullopt;
}

TEST(GuiWindow, CtrlZTakesADragBackPixelForPixelAndCtrlYDoesItAgain) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.key("u"));
  ASSERT_TRUE(session.waitForOutput("\n\nNew default Unit added."));
  const std::optional<Image> before = settledScreen(session);
  ASSERT_TRUE(before);

  const Point from = screen::kOrigin;
  ASSERT_TRUE(session.drag(1, from, {from.x + 9, from.y - 6}));
  const auto moved = session.waitForScreen(
      [&](const Image& shot) { return shareDiffering(shot, *before) > 0.001; });
  ASSERT_TRUE(moved.matched) << "the drag changed nothing on the screen";
  const std::optional<Image> after = settledScreen(session);
  ASSERT_TRUE(after);

  const std::size_t undoMark = session.outputMark();
  ASSERT_TRUE(session.key("ctrl+z"));
  EXPECT_TRUE(session.waitForOutput("\n\nUndone: move of Unit.", undoMark));
  const auto undone =
      session.waitForScreen([&](const Image& shot) { return samePixels(shot, *before); });
  EXPECT_TRUE(undone.matched) << shareDiffering(undone.image, *before, 0)
                              << " of the window differs from before the drag";

  const std::size_t redoMark = session.outputMark();
  ASSERT_TRUE(session.key("ctrl+y"));
  EXPECT_TRUE(session.waitForOutput("\n\nRedone: move of Unit.", redoMark));
  const auto redone =
      session.waitForScreen([&](const Image& shot) { return samePixels(shot, *after); });
  EXPECT_TRUE(redone.matched) << shareDiffering(redone.image, *after, 0)
                              << " of the window differs from after the drag";
}

TEST(GuiWindow, TheStatusLineShowsTheSelectedUnitAndTheMouseMode) {
  SessionOptions options;
  options.statusTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  EXPECT_TRUE(session.waitForError(
      "status: untitled design | mouse: zoom/pan  |  objective 0.0, 0 violated constraints |"));
  const std::optional<Image> before = settledScreen(session);
  ASSERT_TRUE(before);

  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.key("u"));
  EXPECT_TRUE(
      session.waitForError("status: untitled design (modified)  |  1 Unit \u00b7 plain \u00b7 10.0 "
                           "\u00d7 10.0 ft = 100 sq ft  |  violates: must be inside of the "
                           "boundary (0.5 ft) | mouse: move/resize",
                           mark));
  const auto changed = session.waitForScreen([&](const Image& shot) {
    return shareDiffering(shot.cropped(screen::kStatusLineArea),
                          before->cropped(screen::kStatusLineArea), 0) > 0.01;
  });
  EXPECT_TRUE(changed.matched) << "the status line looks the same with a unit selected";

  // V: the unit breaks its inside constraints; its outline shows that over
  // the selection's white, in a colour no kind has.
  ASSERT_TRUE(session.key("V"));
  const auto marked = session.waitForScreen([](const Image& shot) {
    return countPixels(shot, screen::violationOrange(), screen::kPlanArea) > 200;
  });
  EXPECT_TRUE(marked.matched) << colourSummary(marked.image);
  EXPECT_EQ(countPixels(marked.image, screen::livingRed(), screen::kPlanArea), 0)
      << colourSummary(marked.image);

  // Key 9 selects nothing and leaves the mouse without a mode, which the
  // status line says.
  const std::size_t noneMark = session.errorMark();
  ASSERT_TRUE(session.key("9"));
  EXPECT_TRUE(session.waitForError("mouse: press z to zoom and pan", noneMark));
}

TEST(GuiWindow, EscStopsTheTopologySearchWhichRedrawsWhileItRuns) {
  SessionOptions options;
  options.statusTrace = true;
  options.frameTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.key("g"));
  ASSERT_TRUE(session.waitForError("topology search: generation", mark));
  // Frames go on being drawn while the search runs.
  const std::size_t framesMark = session.errorMark();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string frames = session.errorsSince(framesMark);
  int drawn = 0;
  for (std::size_t at = frames.find("frame "); at != std::string::npos;
       at = frames.find("frame ", at + 1)) {
    ++drawn;
  }
  EXPECT_GE(drawn, 2) << "frames drawn in half a second of the search";
  // The window keeps drawing: the generation in the status line moves on.
  const std::optional<Image> first = session.screenshot();
  ASSERT_TRUE(first);
  const auto later = session.waitForScreen([&](const Image& shot) {
    return shareDiffering(shot.cropped(screen::kStatusLineArea),
                          first->cropped(screen::kStatusLineArea), 0) > 0;
  });
  EXPECT_TRUE(later.matched) << "the window was not redrawn while the search ran";

  const std::size_t stopMark = session.outputMark();
  const std::size_t stopStatusMark = session.errorMark();
  ASSERT_TRUE(session.key("Escape"));
  const Clock::time_point pressed = Clock::now();
  ASSERT_TRUE(session.waitForError("topology search: stopped at generation", stopStatusMark));
  const double took = std::chrono::duration<double>(Clock::now() - pressed).count();
  EXPECT_LT(took, 1.0) << "the search took " << took << " s to stop";
  // Then it writes the outputs of the generations done, and says so (slowly
  // in the sanitizer build, where each takes seconds).
  ASSERT_TRUE(session.waitForOutput("\n\nTopology search stopped at generation", stopMark,
                                    3 * kProgramWait));
  for (const char* file : {"GA0.top", "gasoln", "bog.dat"}) {
    EXPECT_TRUE(std::filesystem::exists(session.directory().file(file))) << file;
  }
  // And the window takes keys again.
  ASSERT_TRUE(session.key("z"));
  EXPECT_TRUE(session.waitForOutput("\n\nZoom/Pan Mode On.", stopMark));
}

// Esc once the search has laid a topology out: the window is left on the best
// plan, GA0.plan, feasible, and the status line names it. (The start-up
// building has no objective active, so every layout scores 100000.)
TEST(GuiWindow, EscDuringTheTopologySearchLeavesItsBestPlan) {
  // The window's search takes its seed from the clock: its first layout can
  // take minutes under the sanitizers (the plans are tested there with
  // scripted layouts).
  if (planwright::testing::kUnderSanitizers) GTEST_SKIP() << "too slow under the sanitizers";
  SessionOptions options;
  options.statusTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.key("g"));
  ASSERT_TRUE(session.waitForError(", best 100000", mark, 6 * kProgramWait));
  const std::size_t stopMark = session.errorMark();
  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(session.waitForError("status: GA0.plan", stopMark, 3 * kProgramWait));
  const std::string trace = session.errorsSince(stopMark);
  const std::string last = trace.substr(trace.rfind("status: GA0.plan"));
  EXPECT_NE(last.find(", 0 violated constraints |"), std::string::npos) << last;
  // The design is the file as written, not an unsaved change.
  EXPECT_EQ(last.rfind("status: GA0.plan |", 0), 0u) << last;
  EXPECT_TRUE(std::filesystem::exists(session.directory().file("GA0.plan")));
}

// Puts a design of tests/gui/e2e/designs in the session's folder as the
// example and loads it with key e (which also turns on the first two
// objectives).
::testing::AssertionResult loadAsExample(GuiSession& session, const char* design) {
  std::error_code failed;
  std::filesystem::copy_file(std::string(PLANWRIGHT_E2E_DESIGNS "/") + design,
                             session.directory().file("example"), failed);
  if (failed) return ::testing::AssertionFailure() << failed.message();
  if (!session.waitForOutput("For an example layout")) {
    return ::testing::AssertionFailure() << "no start-up text";
  }
  if (!session.key("e")) return ::testing::AssertionFailure() << "key e not sent";
  return session.waitForOutput("Press 'o' to optimize.");
}

// A plan 900 ft wide (tests/gui/e2e/designs, loaded by key e as the
// example) fitted to the window with key F: the eye stands farther off
// than 1,000 ft, and the whole plan must still be drawn, its boundary
// across the window and a room at either end.
TEST(GuiWindow, AFittedPlanWiderThanAThousandFeetIsDrawnWhole) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(loadAsExample(session, "wide900"));
  ASSERT_TRUE(session.key("F"));
  const Rect plan = screen::kPlanArea;
  const Rect westThird{plan.x, plan.y, plan.width / 3, plan.height};
  const Rect eastThird{plan.right() - plan.width / 3, plan.y, plan.width / 3, plan.height};
  const auto shown = session.waitForScreen([&](const Image& shot) {
    const std::optional<Rect> site = boundingBox(shot, screen::boundaryPurple(), plan);
    return site && site->width > plan.width * 3 / 4 &&
           countPixels(shot, screen::bedroomBlue(), westThird) > 50 &&
           countPixels(shot, screen::bedroomBlue(), eastThird) > 50 &&
           countPixels(shot, screen::serviceGreen()) > 50;
  });
  EXPECT_TRUE(shown.matched) << "the fitted 900-ft plan is not on screen: "
                             << colourSummary(shown.image);
}

// Topology of Design (the main menu's 29th entry) on a loaded 6-room
// program (tests/gui/e2e/designs, loaded by key e as the example): the
// search runs on the design's own rooms and ends with its best plan,
// GA0.plan, named on the status line, feasible.
TEST(GuiWindow, TopologyOfDesignEndsWithAPlanOfTheDesignsRooms) {
  if (planwright::testing::kUnderSanitizers) GTEST_SKIP() << "too slow under the sanitizers";
  constexpr int kTopologyOfDesign = 29;
  SessionOptions options;
  options.statusTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(loadAsExample(session, "program6"));
  const std::size_t mark = session.errorMark();
  ASSERT_TRUE(session.chooseFromMenu(kTopologyOfDesign));
  ASSERT_TRUE(session.waitForError("status: GA0.plan |", mark, 6 * kProgramWait));
  const std::string trace = session.errorsSince(mark);
  const std::string last = trace.substr(trace.rfind("status: GA0.plan |"));
  EXPECT_NE(last.find(", 0 violated constraints |"), std::string::npos) << last;
  std::ifstream plan(session.directory().file("GA0.plan"));
  std::ostringstream text;
  text << plan.rdbuf();
  EXPECT_NE(text.str().find("Living Room <ENDNAME>"), std::string::npos);
  EXPECT_EQ(text.str().find("1-Kitchen"), std::string::npos) << "not the built-in example";
}

// A 60-room program piled up near its centre (tests/gui/e2e/designs), with
// runs of up to 1,000 iterations: the first takes many seconds (a 23-room
// program came to converge within the 0.4 s the test waits), so Esc lands in
// the middle of one and must not wait for its end. Key e loads it (as the
// example, which also turns on the first two objectives).
TEST(GuiWindow, EscStopsAnOptimizerRunInTheMiddle) {
  SessionOptions options;
  options.statusTrace = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(loadAsExample(session, "program60"));
  const std::size_t boundMark = session.outputMark();
  ASSERT_TRUE(session.key("m"));
  ASSERT_TRUE(session.waitForOutput("Maximum iterations for CFSQP algorithm: ", boundMark));
  ASSERT_TRUE(session.answer("1000"));

  const std::size_t runMark = session.outputMark();
  const std::size_t statusMark = session.errorMark();
  ASSERT_TRUE(session.key("O"));
  ASSERT_TRUE(session.waitForError("optimizing: run 1", statusMark));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The solver flushes its summary when a run ends: none yet.
  ASSERT_EQ(session.outputSince(runMark).find("Solver run:"), std::string::npos)
      << "the first run ended within 0.4 s: the design is too small for this test";

  const std::size_t stopMark = session.outputMark();
  const Clock::time_point pressed = Clock::now();  // the key press itself takes a while
  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(session.waitForOutput("\n\nOptimization stopped after 1 run;", stopMark));
  const double took = std::chrono::duration<double>(Clock::now() - pressed).count();
  RecordProperty("escToStopSeconds", std::to_string(took));
  // One solver iteration of this design takes well under 0.1 s, and longer
  // in the unoptimised sanitizer build.
  const double bound = planwright::testing::kUnderSanitizers ? 20.0 : 1.0;
  EXPECT_LT(took, bound) << "the run took " << took << " s to stop";
  EXPECT_NE(session.outputSince(stopMark).find("stopped on request"), std::string::npos)
      << session.outputSince(stopMark);
  // And the window takes keys again.
  ASSERT_TRUE(session.key("z"));
  EXPECT_TRUE(session.waitForOutput("\n\nZoom/Pan Mode On.", stopMark));
}

TEST(GuiWindow, TheWindowAtRestUsesAlmostNoProcessorTime) {
  GuiSession session;
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.key("u"));
  ASSERT_TRUE(settledScreen(session));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the slow sanitizer build too
  const std::optional<double> start = session.cpuSeconds();
  ASSERT_TRUE(start);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const std::optional<double> end = session.cpuSeconds();
  ASSERT_TRUE(end);
  // The target is under 5 % of a core, and at rest it is 0; the bound is
  // twice the target, for a machine busy with other tests.
  EXPECT_LT(*end - *start, 0.3) << "the idle window used " << *end - *start << " s of 3 s";
}

}  // namespace
}  // namespace planwright::e2e
