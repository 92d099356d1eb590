// The folder a batch command writes its outputs into. The optimizer and the
// topology search name their files relative to the working directory, so a
// command that was given a folder makes it its working directory (after it
// has read its input).
#pragma once

#include <string>

namespace planwright::batch {

// Creates dir if it is missing and changes into it; an empty dir means the
// working directory as it is. False, after one line on standard error, when
// the folder cannot be made or entered.
bool enterOutputFolder(const std::string& dir);

}  // namespace planwright::batch
