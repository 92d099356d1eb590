// Design files under faults: files that are not files, too large, or never end.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/design_file.h"
#include "model_fixtures.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::captureStdout;
using testing::ScratchDir;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int loadQuietly(const std::string& path, Building& b) {
  int result = -1;
  captureStdout([&] { result = loadDesign(path.c_str(), b); });
  return result;
}

std::unique_ptr<Building> example() {
  auto b = makeStartupBuilding();
  EXPECT_EQ(loadQuietly(PLANWRIGHT_EXAMPLE_DESIGN, *b), 1);
  return b;
}

std::string savedText(const Building& b) {
  ScratchDir dir;
  const std::string path = dir.file("text");
  EXPECT_TRUE(saveDesign(path.c_str(), b));
  return readFile(path);
}

// --- Reading only what a design file can be ---------------------------------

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

std::string loadMessage(const std::string& path, int* result) {
  auto b = example();
  const int units = b->unitCount;
  const std::string out = captureStdout([&] { *result = loadDesign(path.c_str(), *b); });
  EXPECT_EQ(b->unitCount, units);
  return out;
}

TEST(BoundedReadTest, ADeviceIsRefusedUnread) {
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    int result = -1;
    const std::string out = loadMessage(device, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, std::string("\nFILE READ ERROR\t") + device +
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
  int result = -1;
  const std::string out = loadMessage(path, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out, "\nFILE READ ERROR\t" + path +
                     ": larger than 10 MB (10485760 bytes), the most a design file may hold\n");
}

TEST(BoundedReadTest, APipeIsReadUpToTheLimit) {
  ScratchDir dir;
  const std::string path = dir.file("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string text;
    int result;
    std::string message;
  };
  const std::string design = savedText(*example());
  const Case cases[] = {
      {"a design", design, 1, " loaded\n"},
      // The writer would go on for ever; the reader stops at the bound.
      {"an endless stream", std::string(), 0, "larger than 10 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool endless = c.text.empty();
    const pid_t writer = inChild([&] {
      const int fd = open(path.c_str(), O_WRONLY);
      const std::string chunk = endless ? std::string(1 << 16, 'x') : c.text;
      do {
        if (write(fd, chunk.data(), chunk.size()) < 0) _exit(0);  // the reader has gone
      } while (endless);
      close(fd);
    });
    int result = -1;
    const std::string out = loadMessage(path, &result);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(result, c.result);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace planwright
