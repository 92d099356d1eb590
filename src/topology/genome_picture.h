// The text picture of a genome (its GAlib write): the connection matrix, the
// rooms on the -10..10 grid and the list of positions. The topology report
// and the genome's stream output both use it.
#pragma once

#include <ostream>

namespace planwright::topology {

class BuildingGenome;

constexpr int kPictureGridLimit = 10;  // the grid shows -10..10 in both directions

void writeGenomePicture(const BuildingGenome& g, std::ostream& os);

}  // namespace planwright::topology
