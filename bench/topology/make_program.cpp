// Writes a generated program (a hall, rooms, an accessway tree, windows) as
// a design file, for the benchmark of the topology search on programs:
//   planwright-make-program ROOMS SEED OUT
#include <cstdio>
#include <cstdlib>

#include "model/design_file.h"
#include "topology/program_generator.h"
#include "topology/topology_program.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: planwright-make-program ROOMS SEED OUT\n");
    return 2;
  }
  const int rooms = std::atoi(argv[1]);
  if (rooms < 1 || rooms > planwright::topology::kMaxProgramRooms) {
    std::fprintf(stderr, "planwright-make-program: ROOMS must be 1 to %d\n",
                 planwright::topology::kMaxProgramRooms);
    return 2;
  }
  const auto seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  const auto b = planwright::topology::generateProgram(rooms, seed);
  if (b == nullptr || !planwright::saveDesign(argv[3], *b)) return 3;
  return 0;
}
