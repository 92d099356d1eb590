// Drawings replace their files whole or not at all.
#include "drawing/atomic_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "support/scratch_dir.h"

namespace planwright::drawing {
namespace {

using testing::readFile;
using testing::ScratchDir;

// Opening the file drops whatever it held before. The result is false when the path cannot be
// opened, because writing to a failed stream leaves it failed.
bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The checks sit inside the writer because only while replaceFile is running do the old target and
// the temporary file exist together. The path is kept in seen so that its absence can be checked
// afterwards.
TEST(ReplaceFile, TheWriterGetsAFreshFileBesideTheTargetWhichThenReplacesIt) {
  ScratchDir dir;
  const std::string target = dir.file("plan.svg");
  ASSERT_TRUE(writeText(target, "old"));
  std::string seen;
  EXPECT_TRUE(replaceFile(target, [&](const std::string& temporary) {
    seen = temporary;
    EXPECT_EQ(std::filesystem::path(temporary).parent_path(), dir.path());
    EXPECT_EQ(readFile(temporary), "") << "a new, empty file";
    EXPECT_EQ(readFile(target), "old") << "the target untouched while writing";
    return writeText(temporary, "new");
  }));
  EXPECT_EQ(readFile(target), "new");
  EXPECT_FALSE(std::filesystem::exists(seen));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.svg"});
}

// The second call runs inside the first one's writer, so both temporary files exist at once. The
// inner call finishes first and the outer then replaces its result, so the last to finish wins.
TEST(ReplaceFile, TwoWritersOfOneNameGetDifferentTemporaryFiles) {
  ScratchDir dir;
  const std::string target = dir.file("plan.png");
  std::string outer, inner;
  EXPECT_TRUE(replaceFile(target, [&](const std::string& a) {
    outer = a;
    EXPECT_TRUE(replaceFile(target, [&](const std::string& b) {
      inner = b;
      return writeText(b, "inner");
    }));
    return writeText(a, "outer");
  }));
  EXPECT_NE(outer, inner);
  EXPECT_EQ(readFile(target), "outer");
}

// The writer leaves text in the file but returns false: its answer decides, not what it wrote.
TEST(ReplaceFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("plan.pdf");
  ASSERT_TRUE(writeText(target, "old"));
  EXPECT_FALSE(replaceFile(target, [](const std::string& temporary) {
    writeText(temporary, "half");
    return false;
  }));
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.pdf"});

  // No folder to write in: the writer is never called.
  bool called = false;
  EXPECT_FALSE(replaceFile(dir.file("missing/plan.pdf"), [&](const std::string&) {
    called = true;
    return true;
  }));
  EXPECT_FALSE(called);
}

TEST(ReplaceFile, TheNewFileHasTheUsualPermissionsNotThoseOfATemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("plan.dxf");
  // A umask of 022 turns 0666 into 0644, whatever the user's own setting; it is put back at once
  // because it belongs to the whole process.
  const mode_t old = ::umask(022);
  EXPECT_TRUE(replaceFile(target, [](const std::string& t) { return writeText(t, "x"); }));
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace planwright::drawing
