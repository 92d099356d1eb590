// Reading a whole file that comes from outside the program, with a bound on
// its size and on what kind of file it may be: a regular file or a pipe, never
// a device (which may never end, like /dev/zero) or a folder.
#pragma once

#include <cstddef>
#include <string>

namespace planwright {

enum class ReadStatus {
  Read,
  CannotOpen,  // error says why
  NotAFile,    // a folder, a device, a socket
  TooLarge,    // more than the bound
  ReadFailed,  // error says why
};

struct ReadResult {
  ReadStatus status = ReadStatus::Read;
  int error = 0;  // errno of the call that failed
  std::string text;
};

// The whole content of fileName, when it is at most maxBytes long.
ReadResult readBoundedFile(const char* fileName, std::size_t maxBytes);

}  // namespace planwright
