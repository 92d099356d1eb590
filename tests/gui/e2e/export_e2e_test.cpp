// Drawings exported from the window as a user makes them: key E or the
// menu's "Export Drawing", a file name typed on the console, and the file
// read back by xmllint (an XML parser that is not ours).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "gui/e2e/gui_session.h"

namespace planwright::e2e {
namespace {

constexpr const char* kPrompt = "\n\nExport drawing as (.svg, .png, .pdf or .dxf): ";
constexpr int kExportDrawingEntry = 21;

std::string firstBytes(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

TEST(GuiExport, KeyEAndTheMenuWriteTheExampleAsDrawings) {
  SessionOptions options;
  options.exampleDesign = true;
  GuiSession session(options);
  ASSERT_TRUE(session.start());
  ASSERT_TRUE(session.waitForOutput("For an example layout"));
  std::size_t mark = session.outputMark();
  ASSERT_TRUE(session.key("e"));
  ASSERT_TRUE(session.waitForOutput("example loaded", mark));

  mark = session.outputMark();
  ASSERT_TRUE(session.key("E"));
  ASSERT_TRUE(session.waitForOutput(kPrompt, mark));
  ASSERT_TRUE(session.answer("plan.svg"));
  ASSERT_TRUE(session.waitForOutput("\n\nDrawing written to plan.svg", mark))
      << session.diagnostics();
  const std::string svg = session.directory().file("plan.svg");
  const CommandResult lint = runCommand({"xmllint", "--noout", svg}, {}, kProgramWait);
  EXPECT_TRUE(lint.succeeded()) << lint.describe();
  EXPECT_NE(firstBytes(svg, 400).find("<svg"), std::string::npos);

  // A name of no drawing format: said so, nothing written, the window goes on.
  mark = session.outputMark();
  ASSERT_TRUE(session.key("E"));
  ASSERT_TRUE(session.waitForOutput(kPrompt, mark));
  ASSERT_TRUE(session.answer("plan.txt"));
  ASSERT_TRUE(session.waitForOutput("ERROR: plan.txt", mark));
  EXPECT_FALSE(std::filesystem::exists(session.directory().file("plan.txt")));

  mark = session.outputMark();
  ASSERT_TRUE(session.chooseFromMenu(kExportDrawingEntry));
  ASSERT_TRUE(session.waitForOutput(kPrompt, mark));
  ASSERT_TRUE(session.answer("plan.png"));
  ASSERT_TRUE(session.waitForOutput("\n\nDrawing written to plan.png", mark));
  EXPECT_EQ(firstBytes(session.directory().file("plan.png"), 4), "\x89PNG");
  EXPECT_TRUE(session.running());
}

}  // namespace
}  // namespace planwright::e2e
