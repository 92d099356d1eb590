// A drawing that cannot be written whole is never reported as written: under
// a file-size limit every format and every command that draws exits 3 with
// the reason, and the earlier file stays as it was with no temporary file
// beside it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/reader_tools.h"
#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::runBatch;
using testing::ScratchDir;

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

struct LimitCase {
  const char* label;
  std::vector<std::string> args;  // OUT is the drawing
  const char* out;
};

TEST(DrawingWrites, AFileCutShortByASizeLimitFailsAndKeepsTheEarlierFile) {
  const LimitCase cases[] = {
      {"render pdf", {"render", kExample, "OUT"}, "plan.pdf"},
      {"render pdf on a sheet", {"render", kExample, "OUT", "--sheet", "A3"}, "plan.pdf"},
      {"render svg", {"render", kExample, "OUT"}, "plan.svg"},
      {"render png", {"render", kExample, "OUT"}, "plan.png"},
      {"export dxf", {"export", kExample, "OUT"}, "plan.dxf"},
      {"contact sheet pdf", {"contact-sheet", "OUT", kExample, kExample}, "sheet.pdf"},
  };
  for (const LimitCase& c : cases) {
    ScratchDir dir;
    const std::string out = dir.file(c.out);
    {
      std::ofstream earlier(out);
      earlier << "earlier";
    }
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "OUT") a = out;
    }
    // 4 KiB in the shell's 512-byte blocks: less than any of these files.
    const testing::BatchRun run = runBatch(args, dir.path().string(), "ulimit -f 8");
    EXPECT_EQ(run.status, 3) << c.label << ": " << run.out << run.err;
    EXPECT_EQ(run.out.find("written to"), std::string::npos) << c.label << ": " << run.out;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << c.label << ": " << run.err;
    EXPECT_EQ(testing::readFile(out), "earlier") << c.label;
    std::vector<std::string> expected = {c.out};
    EXPECT_EQ(dir.entries(), expected) << c.label << ": a temporary file is left";
  }
}

TEST(DrawingWrites, APdfWrittenWholeReadsBackWithItsTrailer) {
  ScratchDir dir;
  const std::string pdf = dir.file("plan.pdf");
  ASSERT_EQ(runBatch({"render", kExample, pdf}).status, 0);
  const testing::ToolRun info = testing::runTool({"pdfinfo", pdf});
  EXPECT_EQ(info.status, 0) << info.out;
  const std::string text = testing::readFile(pdf);
  EXPECT_NE(text.find("%%EOF", text.size() - 16), std::string::npos);
}

}  // namespace
}  // namespace planwright
