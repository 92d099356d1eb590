// How one optimize spends its solver iterations: how many starts are
// screened, in what stages, and how long the kept start goes on, chosen from
// the command line and the size of the design. A dense iteration's cost
// grows with the cube of the design variables (a 250-room design's first
// iteration costs sixteen times a 100-room one's), so the stages that are
// cheap on a mid-sized design would take many minutes on a large one: there
// the starts are screened by their restored designs alone and the kept one
// gets a bound of iterations that shrinks with its size. The schedule
// depends on counts only, never on a clock, so a seeded run gives the same
// result on every machine.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// The design size up to which the stages run as tuned on 16 to 100 rooms
// (a 100-room program has about 1,230 variables); larger designs pay
// (variables / kScheduleReferenceVariables)³ times as much per iteration.
constexpr int kScheduleReferenceVariables = 1300;
// The solver iterations a large design's kept start may take, in
// iterations of a reference-sized design: at 250 rooms two, about 40 s on
// the machine of the measurements (bench/README.md); raise it as the
// solver's iterations get cheaper.
constexpr double kLargeDesignIterations = 32.0;

struct StartSchedule {
  int starts = 1;           // of the first stage
  int firstRounds = 0;      // of each first-stage start
  int firstIterations = 0;  // their bound; 0: each start's restored design alone
  int secondStarts = 0;     // the best of the first stage that go on together (0: none)
  int secondRounds = 0;
  int rounds = 0;      // in all, the stages' included
  int iterations = 0;  // the bound of every run after the first stage
  bool sized = false;  // rounds and iterations cut for the design's size
};

// The default starts: one per core, so that the first stage fills the
// default jobs in one wave (with 16 on 15 cores the sixteenth ran alone in
// a second wave), but never fewer than kLeastDefaultStarts nor more than
// kMostDefaultStarts. Only the default depends on the machine: the same
// --starts gives the same result whatever the cores and --jobs.
constexpr int kLeastDefaultStarts = 8;
constexpr int kMostDefaultStarts = 16;
int defaultStarts();

// The schedule of line on a design of `variables`, with `starts` starts.
// Explicit --rounds or --iterations keep the stages as tuned.
StartSchedule startSchedule(const CommandLine& line, int starts, int variables);

}  // namespace planwright::batch
