// explore --out DIR against a folder another run is writing: refused with a
// message and status 4, nothing of the folder touched; a lock left by a run
// that has ended does not block the next one.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch_runner.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::BatchRun;
using testing::readFile;
using testing::runBatch;
using testing::ScratchDir;

const std::string kExample = PLANWRIGHT_EXAMPLE_DESIGN;

// The lock as a live run holds it: this process is the other run.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

TEST(BatchFolderLockTest, ASecondExploreIntoAFolderInUseIsRefusedAndTouchesNothing) {
  ScratchDir dir;
  const std::string out = dir.file("run a*[b]?");
  fs::create_directory(out);
  std::ofstream(out + "/summary.csv") << "the running one's\n";
  const std::vector<std::string> args = {"explore", kExample, "--passes", "1", "--out", out};
  {
    HeldLock other(out + "/.planwright.lock");
    const BatchRun refused = runBatch(args);
    EXPECT_EQ(refused.status, 4) << refused.err;
    EXPECT_NE(
        refused.err.find("planwright-batch: the folder \"" + out + "\" is in use by another run;"),
        std::string::npos)
        << refused.err;
    EXPECT_EQ(readFile(out + "/summary.csv"), "the running one's\n");
    EXPECT_FALSE(fs::exists(out + "/auto1"));
    EXPECT_FALSE(fs::exists(out + "/CurrentLayout"));
  }
  // The other run has ended (its lock file stays, as a killed run's would).
  const BatchRun after = runBatch(args);
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_TRUE(fs::exists(out + "/auto1"));
  EXPECT_NE(readFile(out + "/summary.csv"), "the running one's\n");
}

TEST(BatchFolderLockTest, AFolderWhereNoLockCanBeMadeIsAFailedWriteWithItsReason) {
  ScratchDir dir;
  fs::create_directory(dir.file("out"));
  fs::create_directory(dir.file("out/.planwright.lock"));
  const BatchRun run = runBatch({"explore", kExample, "--passes", "1", "--out", dir.file("out")});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("cannot lock the folder"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir.file("out/summary.csv")));
}

}  // namespace
}  // namespace planwright
