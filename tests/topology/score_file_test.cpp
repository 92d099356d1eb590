// GAlib's score file read back: a file that lost lines to a full disk or a
// size limit, or was never written, is told from a whole one.
#include "topology/score_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace planwright::topology {
namespace {

using testing::ScratchDir;

// 250 generations, a line every 100: generations 0, 100 and 200.
constexpr ScoreFileExpectation kRun{250, 100};

TEST(ScoreFileTest, OnlyEveryLineWholeAndInOrderPasses) {
  struct Case {
    const char* text;
    bool whole;
  };
  const Case cases[] = {
      {"0\t-52\n100\t-11\n200\t-7\n", true},
      {"0\t-52\n100\t-11\n200\t-7", false},  // the last line cut before its end
      {"0\t-52\n100\t-11\n20", false},       // cut inside the last line
      {"0\t-52\n100\t-11\n", false},         // a chunk lost
      {"0\t-52\n200\t-7\n", false},          // a chunk lost in the middle
      {"", false},                           // nothing reached the disk
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::ofstream(dir.file("bog.dat"), std::ios::binary) << c.text;
    const std::string why = scoreFileFault(dir.file("bog.dat").c_str(), kRun);
    EXPECT_EQ(why.empty(), c.whole) << "\"" << c.text << "\": " << why;
  }
}

TEST(ScoreFileTest, AMissingFileAFolderAndADeviceAreSaidAsSuch) {
  ScratchDir dir;
  EXPECT_NE(scoreFileFault(dir.file("bog.dat").c_str(), kRun).find("No such file"),
            std::string::npos);
  std::filesystem::create_directory(dir.file("bog.dat"));
  EXPECT_NE(scoreFileFault(dir.file("bog.dat").c_str(), kRun).find("not a regular file"),
            std::string::npos);
  // Read, /dev/zero would never end.
  EXPECT_NE(scoreFileFault("/dev/zero", kRun).find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace planwright::topology
