// A topology program as a text file a designer can read and edit: one
// statement a line, '#' to the end of a line is a comment, names are single
// words or "quoted". The first line names the format and its version, which
// is how a program file is told from a design file.
//
//   planwright topology program 1
//   room NAME MAKER [group N] [kind KIND] [min-area A] [min-length L]
//        [min-width W] [max-length L] [max-width W]
//   hall NAME                 the room in the Entryway's role
//   link HALL NAME            a link from the hall that is always there
//   wall NAME PENALTY         NAME needs an outside wall
//   path NAME TO [through NAME ...]
//   mutation P / inherit P    per-bit chances (default: scaled from the example's)
//
// A name must be a room of an earlier line. MAKER is one of hall, kitchen,
// dining, living, bedroom, bathroom, room; KIND (or any size value) gives the
// unit its own kind and limits over the maker's.
#pragma once

#include <string>

#include "topology/topology_program.h"

namespace planwright::topology {

constexpr const char* kProgramFileFirstLine = "planwright topology program 1";

enum class ProgramFileStatus {
  Read,
  CannotOpen,
  NotAProgram,     // the first line is not the format's
  UnknownVersion,  // the format's first line with another version
  UnknownKeyword,
  MissingValue,
  ExtraValue,
  BadNumber,
  BadWord,  // not one of the words the place allows (a maker, a kind, "through")
  BadName,  // an unclosed quote or an empty name
  UnknownRoom,
  DuplicateRoom,
  TooManyRooms,
  NoRooms,
  BadLink,  // neither end is the hall, or no hall was given before
  BadPath,  // a room with itself, or too long a through list
  LimitsWithoutKind,
  HallGivenTwice,
  WallGivenTwice,
};

struct ProgramFileResult {
  ProgramFileStatus status = ProgramFileStatus::Read;
  TopologyProgram program;
  int line = 0;         // the line at fault, from 1; 0 for the whole file
  std::string message;  // "line 7: unknown room "1-Kitchn"", without a line break
  bool read() const { return status == ProgramFileStatus::Read; }
};

// Whether text begins with the format's first line (of any version).
bool looksLikeProgram(const std::string& text);

ProgramFileResult readProgramText(const std::string& text);
ProgramFileResult readProgramFile(const std::string& fileName);

enum class ProgramWriteStatus {
  Written,
  CannotHold,  // a label with a quote or a line break, empty or twice; a kind with no word
  CannotSave,
};

struct ProgramWriteResult {
  ProgramWriteStatus status = ProgramWriteStatus::Written;
  std::string text;     // the whole file
  std::string message;  // why it was not written
  bool written() const { return status == ProgramWriteStatus::Written; }
};

// The text that reads back as the same program.
ProgramWriteResult programText(const TopologyProgram& program);
ProgramWriteResult writeProgramFile(const std::string& fileName, const TopologyProgram& program);

}  // namespace planwright::topology
