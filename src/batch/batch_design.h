// Loading the design a batch command works on, into a building set up as the
// interactive program sets it up, with the command's objectives active.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "model/building.h"

namespace planwright::batch {

// Says on standard output what the load found, as the window does. Null when
// the design cannot be loaded: then one line on standard error names the file.
std::unique_ptr<Building> loadBatchDesign(const CommandLine& line);

// A design the command saved itself, read back without the loader's line on
// success, with the given objectives active. Null when it cannot be read
// (standard output says why).
std::unique_ptr<Building> readBackDesign(const std::string& file,
                                         const std::vector<int>& objectives);

// The constraints of b violated beyond the reports' tolerance.
int violatedCount(const Building& b);

}  // namespace planwright::batch
