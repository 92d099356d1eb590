// Fixed-size, always terminated display names of units, objectives and
// constraint types.
#pragma once

#include "model/limits.h"

namespace planwright {

// Copies text into name (kNameCapacity bytes), cutting it to 99 bytes. The cut
// backs off to a UTF-8 character boundary so a name never ends in half a
// character. A null text gives the empty name.
void copyName(char (&name)[kNameCapacity], const char* text);

}  // namespace planwright
