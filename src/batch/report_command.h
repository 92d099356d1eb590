// planwright-batch report: the three console reports of a design file.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// Exit status: 0 printed, 2 the design could not be loaded.
int runReport(const CommandLine& line);

}  // namespace planwright::batch
