// Names as CAD programs read them: whatever bytes a design's names hold
// (line breaks, carriage returns, DXF group codes of their own, %% control
// codes, backslashes, carets, letters beyond ASCII), ezdxf reads the DXF
// without repairs, finds no entity the name made, and shows each name as
// typed, a line break as a space, at a height that keeps it in its room.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/plan_fixtures.h"
#include "drawing/reader_tools.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::runBatch;
using testing::ScratchDir;

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

struct NameCase {
  const char* room;  // in the example
  std::string name;
  std::string shown;  // what a CAD program shows
};

const NameCase kNames[] = {
    {"Living Room", "Living\n0\nTEXT\n8\nLABELS\n10\n0\n20\n0\n40\n1\n1\nINJECTED",
     "Living 0 TEXT 8 LABELS 10 0 20 0 40 1 1 INJECTED"},
    {"Kitchen",
     "K\xC3\xBC"
     "che",
     "K\xC3\xBC"
     "che"},
    {"Bath", "Bath\r\n0\nEOF", "Bath  0 EOF"},
    {"Bedroom 1", "50%%d off %%u 100%", "50%%d off %%u 100%"},
    {"Bedroom 2", "a\\U+0041b ^J \xE5\x8E\xA8\xE6\x88\xBF",
     "a\\U+0041b ^J \xE5\x8E\xA8\xE6\x88\xBF"},
};

TEST(DrawingCadText, NamesReadBackAsTypedWithNoEntityOfTheirOwn) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  for (const NameCase& c : kNames) testing::unitNamed(*b, c.room).setName(c.name.c_str());
  const std::string design = dir.file("names");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  b = testing::loadQuietly(design);
  ASSERT_EQ(testing::unitNamed(*b, kNames[0].name).name, kNames[0].name)
      << "the design keeps a name's line breaks";

  const std::string dxfPath = dir.file("plan.dxf");
  ASSERT_EQ(runBatch({"export", design, dxfPath}).status, 0);
  const testing::DxfContents dxf = testing::readDxf(dxfPath);
  EXPECT_EQ(dxf.auditErrors, 0);
  EXPECT_EQ(dxf.codepage, "ANSI_1252");
  EXPECT_TRUE(dxf.others.empty()) << dxf.others.front();
  int rooms = 0;
  for (int i = 1; i < b->unitCount; ++i) rooms += b->units[i]->kind != Accessway;
  EXPECT_EQ(dxf.texts.size(), static_cast<std::size_t>(rooms));
  for (const auto& t : dxf.texts) EXPECT_EQ(t.layer, "LABELS") << t.text;
  for (const NameCase& c : kNames) {
    EXPECT_TRUE(std::any_of(dxf.texts.begin(), dxf.texts.end(),
                            [&](const testing::DxfContents::Text& t) { return t.text == c.shown; }))
        << "\"" << c.shown << "\" not read back";
  }
}

TEST(DrawingCadText, ALongNameIsSetSmallEnoughToStayInItsRoom) {
  ScratchDir dir;
  auto b = testing::loadQuietly(kExample);
  Unit& bath = testing::unitNamed(*b, "Bath");
  const std::string name = "Bathroom with shower, basin and a cupboard for towels";
  bath.setName(name.c_str());
  const std::string design = dir.file("long");
  ASSERT_TRUE(saveDesign(design.c_str(), *b));
  const std::string dxfPath = dir.file("plan.dxf");
  ASSERT_EQ(runBatch({"export", design, dxfPath}).status, 0);
  for (const auto& t : testing::readDxf(dxfPath).texts) {
    if (t.text != name) continue;
    // Even at the txt font's widest letters (a full height each), the name
    // is no longer than the room and no taller than a third of it.
    EXPECT_LE(t.height * static_cast<double>(name.size()), bath.length() * 1.01);
    EXPECT_LE(t.height, bath.width() / 3);
    EXPECT_GT(t.height, 0);
    return;
  }
  ADD_FAILURE() << "no text " << name;
}

}  // namespace
}  // namespace planwright
