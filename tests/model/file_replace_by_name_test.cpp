// Files written by a library that opens them by name (drawings) replace
// their targets whole or not at all, as designs do.
#include "model/file_replace.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::readFile;
using testing::ScratchDir;

// Exercises replaceFileByName, which hands a callback the name of a temporary file and puts that
// file in the target's place if the callback returns true. The helper here serves as the body of
// most callbacks: it overwrites the named file and reports the stream's state, which becomes the
// callback's answer. Each test works in its own scratch folder and then looks at the target's
// text, the names left in the folder or the file's mode. Some checks run inside the callback,
// because the state during the write can be seen at no other time.
bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

TEST(ReplaceFileByName, TheWriterGetsAFreshFileBesideTheTargetWhichThenReplacesIt) {
  ScratchDir dir;
  const std::string target = dir.file("plan.svg");
  ASSERT_TRUE(writeText(target, "old"));
  // Carries the temporary name out of the callback, so that its disappearance can be checked after
  // the call.
  std::string seen;
  EXPECT_TRUE(replaceFileByName(target.c_str(), [&](const std::string& temporary) {
                seen = temporary;
                // Being in the target's folder keeps both names on one file system, which a rename
                // needs.
                EXPECT_EQ(std::filesystem::path(temporary).parent_path(), dir.path());
                EXPECT_EQ(readFile(temporary), "") << "a new, empty file";
                EXPECT_EQ(readFile(target), "old") << "the target untouched while writing";
                return writeText(temporary, "new");
              }).saved());
  EXPECT_EQ(readFile(target), "new");
  EXPECT_FALSE(std::filesystem::exists(seen));
  // The folder listing also catches leftovers under a name the callback was not told.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.svg"});
}

TEST(ReplaceFileByName, TwoWritersOfOneNameGetDifferentTemporaryFiles) {
  ScratchDir dir;
  const std::string target = dir.file("plan.png");
  std::string outer, inner;
  EXPECT_TRUE(replaceFileByName(target.c_str(), [&](const std::string& a) {
                outer = a;
                // The inner replacement runs to its end while the outer one is still open. With a
                // shared temporary name, the inner call would move the outer call's file away
                // before "outer" was written.
                EXPECT_TRUE(replaceFileByName(target.c_str(), [&](const std::string& b) {
                              inner = b;
                              return writeText(b, "inner");
                            }).saved());
                return writeText(a, "outer");
              }).saved());
  EXPECT_NE(outer, inner);
  // The target first becomes "inner" and then "outer": the replacement that finishes last wins.
  EXPECT_EQ(readFile(target), "outer");
}

TEST(ReplaceFileByName, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("plan.pdf");
  ASSERT_TRUE(writeText(target, "old"));
  // The text "half" does reach the temporary file; the false returned afterwards is what makes the
  // call give up the replacement.
  EXPECT_FALSE(replaceFileByName(target.c_str(), [](const std::string& temporary) {
                 writeText(temporary, "half");
                 return false;
               }).saved());
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"plan.pdf"});

  // No folder to write in: the writer is never called.
  bool called = false;
  EXPECT_FALSE(replaceFileByName(dir.file("missing/plan.pdf").c_str(), [&](const std::string&) {
                 called = true;
                 return true;
               }).saved());
  EXPECT_FALSE(called);
}

TEST(ReplaceFileByName, TheNewFileHasTheUsualPermissionsNotThoseOfATemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("plan.dxf");
  // The umask belongs to the whole process and decides the mode of new files, so it is fixed for
  // the call: 0666 without 022 is 0644. It is put back before the assertions, so a failing one
  // cannot leave it changed.
  const mode_t old = ::umask(022);
  EXPECT_TRUE(replaceFileByName(target.c_str(), [](const std::string& t) {
                return writeText(t, "x");
              }).saved());
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask 0777 drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace planwright
