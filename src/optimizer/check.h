// Internal guards: a broken invariant stops the program with its assertion
// text, in every build type.
#pragma once

namespace planwright {

[[noreturn]] void failCheck(const char* assertionText);

// Stops the program with the text of `condition` when it does not hold.
#define PLANWRIGHT_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::planwright::failCheck(#condition))

}  // namespace planwright
