// Design files under faults: saves through links and onto things that are
// not files, concurrent saves of one name, signals in the middle of a save,
// files that are too large or never end, and numbers beyond any building.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/design_file.h"
#include "model_fixtures.h"
#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::addPlacedUnit;
using testing::loadShown;
using testing::readFile;
using testing::ScratchDir;
using testing::ShownLoad;
using testing::writeFile;

std::unique_ptr<Building> example() {
  auto b = makeStartupBuilding();
  EXPECT_TRUE(loadShown(PLANWRIGHT_EXAMPLE_DESIGN, *b).loaded());
  return b;
}

// The example with one more room: a second design, different from the first
// in every line count.
std::unique_ptr<Building> exampleWithARoom() {
  auto b = example();
  addPlacedUnit(*b, "Extra", 0, 10, 0, 10);
  return b;
}

std::string savedText(const Building& b) {
  ScratchDir dir;
  const std::string path = dir.file("text");
  EXPECT_TRUE(saveDesign(path.c_str(), b));
  return readFile(path);
}

// --- Where a save goes ------------------------------------------------------

class SaveTargetTest : public ::testing::Test {
 protected:
  SaveTargetTest() : b(example()), text(savedText(*b)) {}
  std::unique_ptr<Building> b;
  std::string text;
  ScratchDir dir;
};

TEST_F(SaveTargetTest, ThroughSymbolicLinksWritesTheFileTheyNameAndKeepsTheLinks) {
  fs::create_directory(dir.file("real"));
  writeFile(dir.file("real/old"), "an older design\n");
  struct Case {
    const char* link;
    std::string pointsTo;  // as the link holds it
    std::string written;   // the file that must get the design
  };
  const Case cases[] = {
      {"relative", "real/old", dir.file("real/old")},
      {"absolute", dir.file("real/absolute"), dir.file("real/absolute")},
      {"dangling", "real/new", dir.file("real/new")},
      {"chain", "relative", dir.file("real/old")},
  };
  for (const Case& c : cases) {
    fs::create_symlink(c.pointsTo, dir.file(c.link));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    fs::remove(c.written);
    const SaveResult r = saveDesignFile(dir.file(c.link).c_str(), *b);
    EXPECT_TRUE(r.saved()) << saveFailureText(c.link, r);
    EXPECT_TRUE(fs::is_symlink(dir.file(c.link)));
    EXPECT_EQ(fs::read_symlink(dir.file(c.link)).string(), c.pointsTo);
    EXPECT_EQ(readFile(c.written), text);
  }
  std::vector<std::string> real;
  for (const auto& e : fs::directory_iterator(dir.file("real"))) {
    real.push_back(e.path().filename().string());
  }
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"absolute", "new", "old"}));  // no temporary left
}

TEST_F(SaveTargetTest, NeverReplacesAFolderADeviceOrALinkToOne) {
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("/dev/null", dir.file("null"));
  fs::create_symlink("folder", dir.file("toFolder"));
  const std::string targets[] = {dir.file("folder"), dir.file("null"), dir.file("toFolder"),
                                 "/dev/null"};
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const SaveResult r = saveDesignFile(target.c_str(), *b);
    EXPECT_EQ(r.status, SaveStatus::NotAFile);
    EXPECT_NE(saveFailureText(target.c_str(), r).find("is not a regular file"), std::string::npos);
  }
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(fs::is_symlink(dir.file("null")));
  EXPECT_TRUE(fs::is_directory(dir.file("folder")));
  EXPECT_TRUE(fs::is_empty(dir.file("folder")));
}

TEST_F(SaveTargetTest, ALoopOfLinksIsReportedNotFollowedForever) {
  fs::create_symlink("b", dir.file("a"));
  fs::create_symlink("a", dir.file("b"));
  const SaveResult r = saveDesignFile(dir.file("a").c_str(), *b);
  EXPECT_EQ(r.status, SaveStatus::TooManyLinks);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveTargetTest, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
  const std::string old = dir.file("old");
  writeFile(old, "an older design\n");
  fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(saveDesign(old.c_str(), *b));
  EXPECT_EQ(fs::status(old).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const mode_t mask = umask(022);
  const std::string fresh = dir.file("fresh");
  const bool saved = saveDesign(fresh.c_str(), *b);
  umask(mask);
  ASSERT_TRUE(saved);
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// As an editor does: the owner took the write permission away, so the file
// is kept, though the folder would let a rename replace it (and the
// superuser may write anything).
TEST_F(SaveTargetTest, AFileItsOwnerMadeReadOnlyIsKeptAndTheSaveSaysSo) {
  const std::string old = "an older design\n";
  struct Case {
    const char* name;
    mode_t mode;
    const char* link;  // a link to the file is saved through, when not null
  };
  const Case cases[] = {
      {"everyone", 0444, nullptr},
      {"owner only", 0400, nullptr},
      {"group may write", 0464, nullptr},
      {"through a link", 0444, "link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    writeFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const std::string target = c.link != nullptr ? dir.file(c.link) : path;
    if (c.link != nullptr) fs::create_symlink(c.name, target);
    const SaveResult r = saveDesignFile(target.c_str(), *b);
    EXPECT_EQ(r.status, SaveStatus::ReadOnly);
    EXPECT_EQ(saveFailureText(target.c_str(), r),
              "Could not save " + target + ": it is read-only, so it is not replaced");
    EXPECT_EQ(readFile(path), old);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    chmod(path.c_str(), 0644);  // for the scratch folder's removal
    if (c.link != nullptr) fs::remove(target);
  }
  EXPECT_EQ(dir.entries().size(), std::size(cases));  // no temporary file left
}

TEST_F(SaveTargetTest, StrayTemporaryNamesDoNotStopASave) {
  const std::string path = dir.file("design");
  fs::create_directory(path + ".saving");
  writeFile(path + ".saving-AAAAAA", "someone else's\n");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  EXPECT_EQ(readFile(path), text);
  EXPECT_EQ(readFile(path + ".saving-AAAAAA"), "someone else's\n");
  EXPECT_EQ(dir.entries().size(), 3u);
}

// --- Saves at the same time -------------------------------------------------

// Runs body in a child process, which ends with status 0 unless body ends it.
template <typename F>
pid_t inChild(F&& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

TEST(ConcurrentSaveTest, TwoProcessesSavingOneNameLeaveOneCompleteDesign) {
  const auto one = example();
  const auto other = exampleWithARoom();
  const std::string texts[] = {savedText(*one), savedText(*other)};
  ScratchDir dir;
  const std::string path = dir.file("CurrentLayout");
  ASSERT_TRUE(saveDesign(path.c_str(), *one));
  constexpr int kSaves = 300;
  std::vector<pid_t> writers;
  for (const Building* b : {one.get(), other.get()}) {
    writers.push_back(inChild([&] {
      for (int k = 0; k < kSaves; ++k) {
        if (!saveDesign(path.c_str(), *b)) _exit(1);
      }
    }));
  }
  // Every state the file passes through is one of the two designs, whole.
  int reads = 0;
  int bad = 0;
  std::vector<int> statuses;
  while (statuses.size() < writers.size()) {
    int status = 0;
    if (waitpid(-1, &status, WNOHANG) > 0) statuses.push_back(status);
    const std::string now = readFile(path);
    ++reads;
    if (now != texts[0] && now != texts[1]) ++bad;
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  for (int status : statuses) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
  }
  auto loaded = makeStartupBuilding();
  EXPECT_TRUE(loadShown(path, *loaded).loaded());
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"CurrentLayout"});
}

// --- Signals in the middle of a save ----------------------------------------

TEST(SignalDuringSaveTest, StopSignalsEndTheProgramAndLeaveNoTemporaryFile) {
  // A large design, saved over and over: nearly all of the child's time is
  // inside a save, so the signal lands in one.
  auto big = makeStartupBuilding();
  for (int k = 1; k < kMaxUnits; ++k) addPlacedUnit(*big, "Room", 0, 10, 0, 10);
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
    for (int trial = 0; trial < 5; ++trial) {
      SCOPED_TRACE(std::to_string(signalNumber) + " trial " + std::to_string(trial));
      ScratchDir dir;
      const std::string path = dir.file("design");
      ASSERT_TRUE(saveDesign(path.c_str(), *big));
      const std::string before = readFile(path);
      const pid_t child = inChild([&] {
        const rlimit noCore{0, 0};  // SIGQUIT's default action dumps core
        setrlimit(RLIMIT_CORE, &noCore);
        for (;;) saveDesign(path.c_str(), *big);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * trial));
      kill(child, signalNumber);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
      EXPECT_EQ(dir.entries(), std::vector<std::string>{"design"});
      EXPECT_EQ(readFile(path), before);
    }
  }
}

TEST(SignalDuringSaveTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const auto b = example();
  ScratchDir dir;
  const std::string path = dir.file("design");
  writeFile(path, "an older design\n");
  // In a child, with SIGXFSZ as the program starts with it: its default
  // action would end the process.
  const pid_t child = inChild([&] {
    signal(SIGXFSZ, SIG_DFL);
    rlimit lower{};
    getrlimit(RLIMIT_FSIZE, &lower);
    lower.rlim_cur = 1000;  // the example takes more than 5000 bytes
    if (setrlimit(RLIMIT_FSIZE, &lower) != 0) _exit(3);
    const SaveResult r = saveDesignFile(path.c_str(), *b);
    _exit(r.status == SaveStatus::WriteFailed && r.error == EFBIG ? 0 : 1);
  });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(path), "an older design\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"design"});
}

// --- Reading only what a design file can be ---------------------------------

// Loads path in place of the example; the example stays unless it loads.
ShownLoad loadInPlaceOfTheExample(const std::string& path) {
  auto b = example();
  const int units = b->unitCount;
  const ShownLoad shown = loadShown(path, *b);
  if (!shown.loaded()) {
    EXPECT_EQ(b->unitCount, units);
  }
  return shown;
}

TEST(BoundedReadTest, ADeviceIsRefusedUnread) {
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    const ShownLoad shown = loadInPlaceOfTheExample(device);
    EXPECT_EQ(shown.result.status, LoadStatus::NotRegularFile);
    EXPECT_EQ(shown.text, std::string("\nFILE READ ERROR\t") + device +
                              ": not a regular file or a pipe; only those are read\n");
  }
}

TEST(BoundedReadTest, AFileOverTheLimitIsRefusedWithTheLimitInTheMessage) {
  ScratchDir dir;
  const std::string path = dir.file("huge");
  {
    std::ofstream out(path, std::ios::binary);
    out << "# 1\n";
  }
  fs::resize_file(path, kMaxDesignFileBytes + 1);
  const ShownLoad shown = loadInPlaceOfTheExample(path);
  EXPECT_EQ(shown.result.status, LoadStatus::TooLarge);
  EXPECT_EQ(shown.text,
            "\nFILE READ ERROR\t" + path +
                ": larger than 64 MB (67108864 bytes), the most a design file may hold\n");
}

TEST(BoundedReadTest, APipeIsReadUpToTheLimitAndOneNobodyWritesIsGivenUp) {
  ScratchDir dir;
  const std::string path = dir.file("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  enum Writer { Nobody, Once, ForEver };
  struct Case {
    const char* what;
    Writer writer;
    LoadStatus status;
    std::string message;
  };
  const std::string design = savedText(*example());
  const Case cases[] = {
      {"a design", Once, LoadStatus::Loaded, " loaded\n"},
      // The writer would go on for ever; the reader stops at the bound.
      {"an endless stream", ForEver, LoadStatus::TooLarge, "larger than 64 MB"},
      // Opening a pipe waits for a writer; without a bound it would wait for
      // ever.
      {"no writer", Nobody, LoadStatus::NoDataFromPipe,
       "\nFILE READ ERROR\t" + path + ": no data arrived from the pipe within 2 seconds\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pid_t writer = -1;
    if (c.writer != Nobody) {
      writer = inChild([&] {
        const int fd = open(path.c_str(), O_WRONLY);
        const std::string chunk = c.writer == ForEver ? std::string(1 << 16, 'x') : design;
        do {
          if (write(fd, chunk.data(), chunk.size()) < 0) _exit(0);  // the reader has gone
        } while (c.writer == ForEver);
        close(fd);
      });
    }
    const ShownLoad shown = loadInPlaceOfTheExample(path);
    if (writer > 0) {
      kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(shown.result.status, c.status);
    EXPECT_NE(shown.text.find(c.message), std::string::npos) << shown.text;
  }
}

}  // namespace
}  // namespace planwright
