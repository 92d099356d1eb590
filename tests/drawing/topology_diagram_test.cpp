// A saved topology (point rooms joined by accessways) drawn as a bubble
// diagram, read back by poppler: every room's label is on the page, the
// caption counts the topology and its faults, and nothing speaks of the
// point rooms' violated size constraints.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/reader_tools.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::runBatch;
using testing::ScratchDir;

const char* const kRooms[] = {"Entryway",   "1-Kitchen",  "1-Dining",   "1-Living",   "1-Bedroom1",
                              "1-Bathroom", "2-Bedroom1", "2-Bedroom2", "2-Bathroom", "2-Living",
                              "2-Dining",   "2-Kitchen",  "3-Bedroom1", "3-Bedroom2", "3-Bathroom",
                              "3-Living",   "3-Dining",   "3-Kitchen",  "4-Kitchen",  "4-Dining",
                              "4-Living",   "4-Bedroom1", "4-Bathroom"};

std::vector<std::string> wordsOf(const std::string& pdf) {
  std::vector<std::string> words;
  for (const testing::PdfWord& w : testing::readPdfWords(pdf)) words.push_back(w.text);
  return words;
}

bool has(const std::vector<std::string>& words, const std::string& word) {
  for (const std::string& w : words) {
    if (w == word) return true;
  }
  return false;
}

TEST(TopologyDiagram, ASavedTopologyDrawsItsRoomsAndCountsItsFaults) {
  ScratchDir dir;
  ASSERT_EQ(runBatch({"topology", "--as-specified", "--generations", "2", "--population", "10",
                      "--seed", "3"},
                     dir.path().string())
                .status,
            0);
  const std::string pdf = dir.file("GA0.pdf");
  ASSERT_EQ(runBatch({"render", dir.file("GA0.top"), pdf}).status, 0);
  const std::vector<std::string> words = wordsOf(pdf);
  // Two rooms on one grid point draw one over the other: a short run's
  // topology may have a few, so most labels, not all, must read.
  int found = 0;
  for (const char* room : kRooms) found += has(words, room);
  EXPECT_GE(found, 18) << "room labels found";
  const testing::ToolRun text = testing::runTool({"pdftotext", pdf, "-"});
  EXPECT_NE(text.out.find("Topology: 23 rooms, "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("faults: "), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("constraints violated"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Constraint Violation Report"), std::string::npos) << text.out;

  // A contact sheet of topologies captions each with its counts too.
  const std::string sheet = dir.file("sheet.pdf");
  ASSERT_EQ(runBatch({"contact-sheet", sheet, dir.file("GA0.top"), dir.file("GA1.top")}).status, 0);
  const testing::ToolRun sheetText = testing::runTool({"pdftotext", sheet, "-"});
  EXPECT_NE(sheetText.out.find("Topology: 23 rooms, "), std::string::npos) << sheetText.out;
  EXPECT_EQ(sheetText.out.find("constraints violated"), std::string::npos) << sheetText.out;
}

}  // namespace
}  // namespace planwright
