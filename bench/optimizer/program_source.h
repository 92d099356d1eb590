// Which generator a benchmark draws its programs from: the constructed ones,
// each with a certified feasible plan (constructed_program.h), or the random
// ones, which may have no feasible plan at all (makeRandomProgram). Both give
// rooms of the real kinds piled up near the centre, joined by accessways in a
// tree, with about one window per four rooms.
#pragma once

#include <memory>
#include <string>

#include "model/building.h"

namespace planwright::bench {

enum class ProgramSource { Constructed, Random };

// "constructed" or "random", as given on a command line.
const char* programSourceName(ProgramSource source);
bool parseProgramSource(const std::string& text, ProgramSource* source);

// A program of the source; null with the reason in *fault when none was made.
std::unique_ptr<Building> makeProgram(ProgramSource source, int rooms, unsigned seed,
                                      std::string* fault);

}  // namespace planwright::bench
