// Saves that say on the console why they failed, for the programs' own
// files (the solver runs' CurrentLayout and FinalLayout, the exploration's
// auto<N>, the batch tool's outputs, the topology search's files). The model
// only returns a SaveResult; this is where its failure is told.
#pragma once

#include "model/building.h"
#include "model/file_replace.h"

namespace planwright {

// Says so on standard error, after what is on standard output:
// "\nERROR: Could not save NAME: why\n".
void reportSaveFailure(const char* fileName, const SaveResult& r);

// saveDesignFile that says on standard error why a save failed; true when
// the design was saved.
bool saveDesignReported(const char* fileName, const Building& b);

}  // namespace planwright
