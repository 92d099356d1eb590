// Loading the design a batch command works on, into a building set up as the
// interactive program sets it up, with the command's objectives active.
#pragma once

#include <memory>

#include "batch/command_line.h"
#include "model/building.h"

namespace planwright::batch {

// Null when the design cannot be loaded: the loader has said why on standard
// output, and one line on standard error names the file.
std::unique_ptr<Building> loadBatchDesign(const CommandLine& line);

}  // namespace planwright::batch
