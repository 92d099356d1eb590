// Reading and writing a whole file's bytes, for tests that check what a
// program wrote or give it a file to read.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace planwright::testing {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace planwright::testing
