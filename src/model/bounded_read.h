// Reading a whole file that comes from outside the program, with a bound on
// its size and on what kind of file it may be: a regular file or a pipe, never
// a device (which may never end, like /dev/zero) or a folder. A pipe that
// nobody writes to is given up after a while instead of waited on for ever.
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
  NoData,      // a pipe that stayed silent for kPipeWaitMilliseconds
};

// How long a pipe may stay silent, before its first byte and between any two
// chunks: long enough for a program that writes it to start.
constexpr int kPipeWaitMilliseconds = 2000;

struct ReadResult {
  ReadStatus status = ReadStatus::Read;
  int error = 0;  // errno of the call that failed
  std::string text;
};

// The whole content of fileName, when it is at most maxBytes long.
ReadResult readBoundedFile(const char* fileName, std::size_t maxBytes);

}  // namespace planwright
