// The text of examples/apartments.program, put into the binary by the build
// (from example_program_text.cpp.in), so the built-in example is exactly that
// file wherever the program runs from.
#pragma once

namespace planwright::topology {

extern const char* const kExampleProgramText;

}  // namespace planwright::topology
