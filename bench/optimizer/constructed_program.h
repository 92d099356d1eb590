// Benchmark programs that are known to have a feasible plan. A random
// program (makeRandomProgram) may have none at all: windows on opposite walls
// of one room split the plan, an accessway path may have to cross a room tied
// to a wall. Then a failed restoration says nothing about the restoration.
// Here the program is read off a plan drawn first:
//
// 1. a random slicing floorplan (recursive guillotine cuts, as in VLSI
//    floorplanning's slicing structures) of a boundary sized as the random
//    programs size theirs, each room a rectangle its kind's limits allow;
// 2. accessways on a random spanning tree of the rooms whose shared walls
//    hold one, each placed on that wall;
// 3. about one window per four rooms, on rooms whose side lies on that
//    exterior wall.
//
// The reference plan is then checked with the model's own formulas (the
// restoration's strict test) before the units are piled up near the centre,
// so every program handed out has a certificate of feasibility.
#pragma once

#include <memory>
#include <string>

#include "model/building.h"

namespace planwright::bench {

struct ConstructedProgram {
  std::unique_ptr<Building> building;  // null when no plan could be drawn
  std::string fault;                   // why not
};

// The program of `rooms` rooms (3 to 500: with their accessways, up to the
// full building) laid out on its reference plan,
// every inequality strictly met. The same (rooms, seed) gives the same plan.
ConstructedProgram constructReferencePlan(int rooms, unsigned seed);

// The same program piled up near the centre as makeRandomProgram piles its
// rooms (default room sizes, accessways collapsed, windows of length 0),
// ready to solve; null with the reason in *fault when no certified plan was
// drawn.
std::unique_ptr<Building> makeConstructedProgram(int rooms, unsigned seed, std::string* fault);

}  // namespace planwright::bench
