// The feasibility benchmark's report: one row per program size with the
// three solvers side by side, and the figures of the explore and topology
// runs with the targets they are held to.
#pragma once

#include <cstdio>
#include <vector>

#include "explore_figure.h"
#include "program_sweep.h"
#include "topology_figures.h"

namespace planwright::bench {

void printSizeTable(std::FILE* out, const std::vector<DesignRecord>& designs,
                    const SweepOptions& options);

// One row per design and solver: how each run ended.
void printRunTable(std::FILE* out, const std::vector<DesignRecord>& designs);

struct Figures {
  ExploreFigure explore;
  LayoutFigure layouts;
  SearchFigure search;
  bool exploreRun = false;
  bool topologyRun = false;
};

void printTargetTable(std::FILE* out, const std::vector<DesignRecord>& designs,
                      const Figures& figures);

}  // namespace planwright::bench
