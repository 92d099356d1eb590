// Capturing what a piece of code prints on standard output, for the tests of
// console texts.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace planwright::testing {

// Runs f and returns what it printed on standard output.
template <typename F>
std::string captureStdout(F&& f) {
  ::testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace planwright::testing
