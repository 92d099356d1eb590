// Exit statuses of planwright-batch.
#pragma once

namespace planwright::batch {

constexpr int kExitOk = 0;
constexpr int kExitViolated = 1;     // a result that still violates constraints
constexpr int kExitBadInput = 2;     // bad command line or unreadable design
constexpr int kExitNotSaved = 3;     // a file the command was to write could not be written
constexpr int kExitFolderInUse = 4;  // explore's or topology's --out folder is another live run's

}  // namespace planwright::batch
