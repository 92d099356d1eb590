// Reading the designer's answers from the console, a whole line at a time.
#pragma once

#include <cstdio>
#include <string>

namespace planwright::gui {

// Reads one line of any length from `input` into `line`, without its line
// break. False at end of input with nothing read (a closed console), so a
// dialog can give up instead of waiting for ever.
bool readConsoleLine(std::FILE* input, std::string& line);

}  // namespace planwright::gui
