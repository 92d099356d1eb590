// planwright-batch schedule: a design's area schedule (each room's name,
// kind, length, width and area, with the totals) as CSV or JSON.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// Exit status: 0 written, 2 bad input (an unreadable design, a name that
// ends in neither .csv nor .json), 3 the file could not be written.
int runSchedule(const CommandLine& line);

}  // namespace planwright::batch
