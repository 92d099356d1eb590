// planwright-batch render, export and contact-sheet: drawings of design
// files, written whole or not at all.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// Exit status of each: 0 written, 2 bad input (an unreadable design, a
// name of the wrong kind, a plan that does not fit the sheet asked for), 3
// the file could not be written (standard error says why).
int runRender(const CommandLine& line);
int runExport(const CommandLine& line);
int runContactSheet(const CommandLine& line);

}  // namespace planwright::batch
