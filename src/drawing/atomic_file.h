// Writing a file so that anyone who opens it sees either the file as it was
// or the whole new one, never a half-written drawing.
#pragma once

#include <functional>
#include <string>

namespace planwright::drawing {

// Makes a new, uniquely named temporary file in the target's folder and
// calls write with its path. When write returns true, the file is flushed to
// disk and renamed over target, with the permissions a newly created file
// gets; otherwise, or when any of those steps fails, the temporary file is
// removed and target is left as it was. Returns whether target was replaced.
bool replaceFile(const std::string& target,
                 const std::function<bool(const std::string& temporaryPath)>& write);

}  // namespace planwright::drawing
