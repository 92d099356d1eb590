/*
 * Ties each program source to its name and its generator; parsing compares against the printed
 * names, so the two directions cannot drift apart.
 */
#include "program_source.h"

#include "constructed_program.h"
#include "layout_designs.h"

namespace planwright::bench {

const char* programSourceName(ProgramSource source) {
  return source == ProgramSource::Constructed ? "constructed" : "random";
}

// The match is exact, case included, and *source stays untouched when it fails.
bool parseProgramSource(const std::string& text, ProgramSource* source) {
  for (const ProgramSource s : {ProgramSource::Constructed, ProgramSource::Random}) {
    if (text == programSourceName(s)) {
      *source = s;
      return true;
    }
  }
  return false;
}

std::unique_ptr<Building> makeProgram(ProgramSource source, int rooms, unsigned seed,
                                      std::string* fault) {
  return source == ProgramSource::Constructed ? makeConstructedProgram(rooms, seed, fault)
                                              : makeRandomProgram(rooms, seed, fault);
}

}  // namespace planwright::bench
