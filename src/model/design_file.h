// Saving a design to, and loading it from, a plain text file: a "# N" header,
// N unit records (the boundary first), then one tab-separated line per
// constraint in table order. Objectives, constraint types, the units'
// minOverlap and the climate table are not stored.
#pragma once

#include <cstddef>
#include <string>

#include "model/building.h"
#include "model/file_replace.h"

namespace planwright {

// The word that ends a unit's name in the file.
constexpr const char* kEndOfName = "<ENDNAME>";

// A design file larger than this is refused unread: a design of 200 units
// with full constraint tables takes a small part of it.
constexpr std::size_t kMaxDesignFileBytes = 10 * 1024 * 1024;
// Positions, extents, heights and window lengths beyond this many feet are
// refused on load, as are constraint values beyond kMaxConstraintValue (the
// area of a square that size): nothing that large is a building, and the
// model's sums of such numbers overflow.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxConstraintValue = kMaxCoordinate * kMaxCoordinate;

// Writes the design under fileName (a path relative to the working directory,
// no extension added) as replaceFile does: whole or not at all, through a
// symbolic link to the file it names, never over a folder or a device.
// Prints nothing.
SaveResult saveDesignFile(const char* fileName, const Building& b);
// saveDesignFile, true when the design was saved.
bool saveDesign(const char* fileName, const Building& b);
// saveDesignFile that says on standard error why a save failed
// ("\nERROR: Could not save NAME: why\n"); true when the design was saved.
bool saveDesignReported(const char* fileName, const Building& b);

// Reads the design in fileName into b, replacing its units and constraints.
// Only a regular file or a pipe is read, and only up to kMaxDesignFileBytes.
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

// A name as the file stores it: byte for byte, but without any word
// "<ENDNAME>" (which would end the name early when read back).
std::string storedName(const std::string& name);

}  // namespace planwright
