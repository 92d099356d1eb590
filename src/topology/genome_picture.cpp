/*
 * Prints a genome as plain text in three blocks parted by blank lines: the matrix under its
 * header, the grid, then the coordinates. It only reads the genome, and the coordinate list is the
 * one block that gives every room's place whatever its position.
 */
#include "topology/genome_picture.h"

#include "topology/building_genome.h"

namespace planwright::topology {

namespace {

constexpr const char* kWallLabels[kWallCount] = {"N", "S", "E", "W"};

void writeHeader(const BuildingGenome& g, std::ostream& os) {
  os << "   ";
  for (const char* label : kWallLabels) os << label << " ";
  for (int r = 0; r < g.roomCount(); ++r) os << r << " ";
  os << std::endl;
}

// One line per node: the wall columns are always stars, room columns show the
// connection above the diagonal.
void writeMatrix(const BuildingGenome& g, std::ostream& os) {
  for (int node = kFirstNode; node < g.roomCount(); ++node) {
    if (isWall(node)) {
      os << kWallLabels[node + kWallCount];
    } else {
      os << node;
    }
    os << "[ * * * * ";
    for (int j = 0; j < g.roomCount(); ++j) {
      // Wall nodes are negative, so their rows show every room, while a room's row starts after
      // its own column.
      if (j > node) {
        os << g.isConnected(j, node) << " ";
      } else {
        os << "* ";
      }
    }
    os << "]" << std::endl;
  }
}

// When rooms share a cell the lowest number wins, so the others are absent from the grid.
int firstRoomAt(const BuildingGenome& g, int x, int y) {
  for (int r = 0; r < g.roomCount(); ++r) {
    if (g.x(r) == x && g.y(r) == y) return r;
  }
  return -1;
}

void writeGrid(const BuildingGenome& g, std::ostream& os) {
  // Rows run from high y to low, which puts north at the top.
  for (int y = kPictureGridLimit; y >= -kPictureGridLimit; --y) {
    for (int x = -kPictureGridLimit; x <= kPictureGridLimit; ++x) {
      const int r = firstRoomAt(g, x, y);
      if (r >= 0) {
        os << r << " ";
      } else {
        os << "* ";
      }
    }
    os << std::endl;
  }
}

}  // namespace

void writeGenomePicture(const BuildingGenome& g, std::ostream& os) {
  writeHeader(g, os);
  writeMatrix(g, os);
  os << std::endl;
  writeGrid(g, os);
  os << std::endl;
  for (int r = 0; r < g.roomCount(); ++r) os << "(" << g.x(r) << ", " << g.y(r) << ")" << std::endl;
}

}  // namespace planwright::topology
