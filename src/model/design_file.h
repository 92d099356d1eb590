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

// A design file larger than this is refused unread. A full building with
// every pair of its units kept apart takes a sixth of it, one full table
// about half; the bound keeps what a file can make the program allocate to
// a few hundred MB.
constexpr std::size_t kMaxDesignFileBytes = 64 * 1024 * 1024;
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

enum class LoadStatus {
  Loaded,
  Unreadable,      // the file could not be opened or read; error says why
  NotRegularFile,  // a folder, a device, a socket: only files and pipes are read
  TooLarge,        // more than kMaxDesignFileBytes
  NoDataFromPipe,  // a pipe that nothing wrote to within kPipeWaitMilliseconds
  BadUnitCount,    // the header gives no unit count of 1 to kMaxUnits
  Malformed,       // a record is wrong: line and fault say where and what
};

struct LoadResult {
  LoadStatus status = LoadStatus::Loaded;
  int error = 0;               // Unreadable: errno of the call that failed
  int line = 0;                // Malformed: the line the fault is on
  std::string fault;           // Malformed: what is wrong there
  int skippedConstraints = 0;  // Loaded: records of a code the reader does not know
  bool loaded() const { return status == LoadStatus::Loaded; }
};

// Reads the design in fileName into b, replacing its units and constraints.
// Only a regular file or a pipe is read, and only up to kMaxDesignFileBytes.
// The whole file is read and checked first: on any fault b is unchanged. A
// constraint record of a code the reader does not know is skipped and
// counted. Prints nothing.
LoadResult loadDesign(const char* fileName, Building& b);

// loadDesign on text already in memory.
LoadResult loadDesignText(const std::string& text, Building& b);

// Whether the console text of a load ends, on success, with the line that
// says so: a program reading back a design it has just saved leaves it out.
enum class LoadNotice { SayLoaded, LeaveOut };

// What the console is told of a load, all of it for standard output: a
// fault ("\nFILE READ ERROR\tNAME: why\n" or "\nERROR: ...\n"), or one
// "\nERROR: Constraint not recognized.\n" per skipped record followed, with
// SayLoaded, by "\n\nNAME loaded\n".
std::string loadReportText(const char* fileName, const LoadResult& r,
                           LoadNotice notice = LoadNotice::SayLoaded);

// A name as the file stores it: byte for byte, but without any word
// "<ENDNAME>" (which would end the name early when read back).
std::string storedName(const std::string& name);

}  // namespace planwright
