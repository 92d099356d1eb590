/*
 * Reads the whole score file and checks that line k, counted from 0, ends in a line break and
 * begins with generation k times the frequency. The first line to fail ends the check, and the
 * message counts the whole lines before it. The scores themselves and further lines are not looked
 * at.
 */
#include "topology/score_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace planwright::topology {

std::string scoreFileFault(const char* path, const ScoreFileExpectation& expected) {
  struct stat st {};
  if (::stat(path, &st) != 0) return std::string("it is not there (") + std::strerror(errno) + ")";
  // A device would read forever, and GAlib's lines are not in it.
  if (!S_ISREG(st.st_mode)) return "it is not a regular file (a folder, a device or such)";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("it cannot be read back (") + std::strerror(errno) + ")";
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  const int frequency = expected.scoreFrequency > 0 ? expected.scoreFrequency : 1;
  // Generation 0 has a line too: 100 generations at a frequency of 10 give 100 / 10 + 1 = 11.
  const int lines = expected.generations / frequency + 1;
  std::size_t at = 0;
  for (int k = 0; k < lines; ++k) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
    char* rest = nullptr;
    const long generation = std::strtol(line.c_str(), &rest, 10);
    if (end == std::string::npos || rest == line.c_str() || generation != long{k} * frequency) {
      std::ostringstream why;
      why << "writing it failed: it holds " << k << " whole line(s) of the run's " << lines;
      return why.str();
    }
    at = end + 1;
  }
  return "";
}

}  // namespace planwright::topology
