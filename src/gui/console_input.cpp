/*
 * Gathers a console line byte by byte, keeping an empty line distinct from the end of input.
 */
#include "gui/console_input.h"

namespace planwright::gui {

bool readConsoleLine(std::FILE* input, std::string& line) {
  line.clear();
  int c = 0;
  bool readAny = false;
  while ((c = std::fgetc(input)) != EOF) {
    // Set before the line break test, so a bare Enter returns true with an empty line.
    readAny = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return readAny;
}

}  // namespace planwright::gui
