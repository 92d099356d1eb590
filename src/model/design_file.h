// Saving a design to, and loading it from, a plain text file: a "# N" header,
// N unit records (the boundary first), then one tab-separated line per
// constraint in table order. Objectives, constraint types, the units'
// minOverlap and the climate table are not stored.
#pragma once

#include <string>

#include "model/building.h"

namespace planwright {

// Writes the design under fileName (a path relative to the working directory,
// no extension added). The text goes to a temporary file beside the target,
// which replaces the target only when it is complete, so a failed save never
// leaves half a design in place of a good one. Prints nothing; false when the
// file could not be written.
bool saveDesign(const char* fileName, const Building& b);

// Reads the design in fileName into b, replacing its units and constraints.
// The whole file is read and checked first: on any fault a message says what
// and where, the result is 0 and b is unchanged. On success prints
// "\n\n<fileName> loaded\n" and returns 1. A constraint record of a code the
// reader does not know is skipped with "\nERROR: Constraint not recognized.\n".
int loadDesign(const char* fileName, Building& b);

// loadDesign without the line that says so on success: for a program that
// reads back a design it has just saved. Faults are reported all the same.
int readDesign(const char* fileName, Building& b);

// loadDesign on text already in memory; fileName only labels the messages.
int loadDesignText(const std::string& text, const char* fileName, Building& b);

// A name as the file stores it: its words joined by single spaces, without
// any word "<ENDNAME>" (which would end the name early when read back).
std::string storedName(const std::string& name);

}  // namespace planwright
