// Small helpers shared by the model tests: a start-up building and units
// placed by their edges.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/building.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "support/capture_stdout.h"

namespace planwright::testing {

// Puts u's edges at the given coordinates, reference point at the centre.
inline void placeUnit(Unit& u, double west, double east, double south, double north) {
  u.x = (west + east) / 2.0;
  u.y = (south + north) / 2.0;
  u.westExtent = u.eastExtent = (east - west) / 2.0;
  u.southExtent = u.northExtent = (north - south) / 2.0;
}

// A plain unit (no constraints) with the given edges; returns it.
inline Unit& addPlacedUnit(Building& b, const char* name, double west, double east, double south,
                           double north) {
  Unit& u = *b.units[b.addUnit()];
  u.setName(name);
  placeUnit(u, west, east, south, north);
  return u;
}

// Codes of all constraints in table order, as "code:a:b" words.
inline std::string constraintSignature(const Building& b) {
  std::string s;
  b.forEachConstraint([&](const Constraint& c) {
    s += std::to_string(c.code) + ":" + std::to_string(c.unitA->index) + ":" +
         std::to_string(c.unitB->index) + " ";
  });
  return s;
}

// A load as a program shows it: what the loader found and the text the
// console is given for it. The loader itself must print nothing.
struct ShownLoad {
  LoadResult result;
  std::string text;
  bool loaded() const { return result.loaded(); }
};

inline ShownLoad loadShown(const std::string& path, Building& b,
                           LoadNotice notice = LoadNotice::SayLoaded) {
  ShownLoad shown;
  EXPECT_EQ(captureStdout([&] { shown.result = loadDesign(path.c_str(), b); }), "");
  shown.text = loadReportText(path.c_str(), shown.result, notice);
  return shown;
}

// The same for text in memory, labelled as fileName.
inline ShownLoad loadTextShown(const std::string& text, const char* fileName, Building& b) {
  ShownLoad shown;
  EXPECT_EQ(captureStdout([&] { shown.result = loadDesignText(text, b); }), "");
  shown.text = loadReportText(fileName, shown.result);
  return shown;
}

}  // namespace planwright::testing
