// Design files: what a save and load keeps and drops, the exact text of a
// small design, names, the layouts the reader accepts, the files it refuses
// without touching the design in memory, and saves that cannot complete.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/constraint_factory.h"
#include "model/constraints/edge_sharing.h"
#include "model/design_file.h"
#include "model_fixtures.h"
#include "support/file_text.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

namespace fs = std::filesystem;
using testing::addPlacedUnit;
using testing::captureStdout;
using testing::constraintSignature;
using testing::loadShown;
using testing::loadTextShown;
using testing::placeUnit;
using testing::readFile;
using testing::ScratchDir;
using testing::ShownLoad;
using testing::writeFile;

// The reader prints this once for each record it skips, so three skipped records give it three
// times in a row. Its own leading and trailing newlines are part of the text the tests compare.
const std::string kNotRecognized = "\nERROR: Constraint not recognized.\n";
// Half of the last printed place, the largest error that rounding to six decimals can make. A
// window length of 3.1415926 is written as 3.141593 and comes back 4e-7 off, which is inside the
// tolerance.
constexpr double kSixDecimals = 5e-7;  // what "%lf" keeps

// Splits at newlines and drops them, so "a\nb\n" and "a\nb" give the same two lines. A test that
// cares about the final newline has to compare the whole text as well.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The size is tested first because the subtraction is unsigned: with an end longer than the text
// it would wrap round and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the design loaded.
bool loadFile(const std::string& path, Building& b) {
  // For tests that need no more than the outcome; those that check the printed messages call
  // loadShown or loadTextShown themselves.
  return loadShown(path, b).loaded();
}
bool loadText(const std::string& text, Building& b) {
  return loadTextShown(text, "text", b).loaded();
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Everything a load may replace, printed exactly, to tell "unchanged".
std::string fullSignature(const Building& b) {
  std::ostringstream s;
  // Seventeen significant digits are enough to tell any two different doubles apart, so a change
  // in the last bit of a coordinate shows up in the comparison.
  s << std::setprecision(17) << "units " << b.unitCount << "\n";
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    s << u.index << " [" << u.name << "] kind " << u.kind << " at " << u.x << "," << u.y
      << " extents " << u.northExtent << "," << u.southExtent << "," << u.eastExtent << ","
      << u.westExtent << " walls " << u.wallHeight << " windows";
    for (int side = 0; side < kSideCount; ++side) {
      s << " " << u.windowFlags[side] << ":" << u.windowLength(side);
    }
    // Ends are printed as unit indexes, with -1 for none, and not as addresses. That lets two
    // separate buildings with the same content give equal signatures.
    s << " height " << u.windowHeight << " overlap " << u.minOverlap << " ends "
      << (u.endA ? u.endA->index : -1) << "," << (u.endB ? u.endB->index : -1) << "\n";
  }
  // Constraints are listed in the order the building walks them, so a changed order counts as a
  // difference just as a changed value does. The allowed sides of a shared edge are not printed;
  // the round-trip test checks those itself.
  b.forEachConstraint([&](const Constraint& c) {
    s << c.code << " " << c.unitA->index << " " << c.unitB->index << " " << c.value << "\n";
  });
  return s.str();
}

// The small design that the file text below describes: a 40 x 30 boundary
// "Site" and a 12 x 10 room in its south-west part with a south window 4 long.
void buildSmallDesign(Building& b) {
  // placeUnit takes west, east, south and north edges, while the file holds a centre and four
  // extents. The room's edges -11, 1, -14.5 and -4.5 become centre (-5, -9.5), north and south
  // extents of 5, and east and west extents of 6. No constraint is added by hand here: the 16 in
  // the text come with the start-up building and the room.
  b.boundary()->setName("Site");
  placeUnit(*b.boundary(), -20, 20, -15, 15);
  Unit& room = *b.units[b.addRoom()];
  placeUnit(room, -11, 1, -14.5, -4.5);
  room.addWindow(South);
  room.setWindowLength(South, 4);
}

const std::string kSmallDesignText =
    "# 2\n"
    "Site <ENDNAME>\n1\n"
    "0.000000\n0.000000\n15.000000\n15.000000\n20.000000\n20.000000\n8.000000\n"
    "0\n0.000000\n0\n0.000000\n0\n0.000000\n0\n0.000000\n5.000000\n"
    "Room <ENDNAME>\n6\n"
    "-5.000000\n-9.500000\n5.000000\n5.000000\n6.000000\n6.000000\n8.000000\n"
    "0\n0.000000\n1\n4.000000\n0\n0.000000\n0\n0.000000\n5.000000\n"
    "16\t0\t0\t8.000000\n17\t0\t0\t8.000000\n18\t0\t0\t100.000000\n19\t0\t0\t100.000000\n"
    "16\t1\t1\t8.000000\n17\t1\t1\t8.000000\n18\t1\t1\t100.000000\n19\t1\t1\t100.000000\n"
    "6\t1\t0\t0.500000\n7\t1\t0\t0.500000\n8\t1\t0\t0.500000\n9\t1\t0\t0.500000\n"
    "23\t1\t1\t0.000000\n"
    "15\t0\t0\t100.000000\n15\t1\t1\t100.000000\n"
    "12\t1\t0\t0.000000\n";

// kSmallDesignText with line n (from 1) replaced, or cut after line n.
std::string smallDesignWithLine(int n, const std::string& replacement) {
  // Lines count from 1 as in the reader's messages, hence n - 1. A number past the end makes at()
  // throw instead of quietly giving an unchanged design.
  std::vector<std::string> lines = linesOf(kSmallDesignText);
  lines.at(n - 1) = replacement;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
std::string smallDesignUpToLine(int n) {
  std::vector<std::string> lines = linesOf(kSmallDesignText);
  std::string text;
  for (int k = 0; k < n; ++k) text += lines.at(k) + "\n";
  return text;
}

// One unit record with plain geometry; ends only for accessways.
std::string unitRecord(const std::string& nameLine, int kind, const std::string& ends = "") {
  // The ends go between the kind and the geometry and must bring their own newlines, as in
  // "3\n2\n". The name line is passed whole, with its end mark, so that a test can shape it
  // freely. The unit gets x 1, y 2, extents 3, 3, 4 and 4, and no windows.
  return nameLine + "\n" + std::to_string(kind) + "\n" + ends +
         "1.000000\n2.000000\n3.000000\n3.000000\n4.000000\n4.000000\n8.000000\n"
         "0\n0.000000\n0\n0.000000\n0\n0.000000\n0\n0.000000\n5.000000\n";
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so replacing "\n" by "\r\n" does not find the
  // newline it has just put in. The text to replace must not be empty: an empty string matches at
  // every position and the loop would not end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Test names from a case's label.
template <typename Case>
std::string labelOf(const ::testing::TestParamInfo<Case>& caseInfo) {
  // GoogleTest builds the test's name from this, so within a suite the labels must be unique and
  // made of letters, digits and underscores.
  return caseInfo.param.label;
}

// --- What a save and load keeps and drops -----------------------------------

// A design with units of every kind, windows on all four sides, accessways
// (one whose second end comes after it in the file), values with more than
// six decimals and a constraint of every class: the factory's and the three
// it does not read back.
class RoundTripTest : public ::testing::Test {
 protected:
  // The edges have more decimals than the file keeps, to make rounding real. The site's west edge
  // -30.1234567 and east edge 30.5 give x = 0.18827165, which is written as 0.188272, an error of
  // 3.5e-7.
  RoundTripTest() : b(makeStartupBuilding()) {
    Unit& site = *b->boundary();
    site.setName("Site");
    placeUnit(site, -30.1234567, 30.5, -20.25, 20.7654321);
    // The building holds its units through pointers, so this reference and those below stay usable
    // while more units are added.
    Unit& living = *b->units[b->addLivingRoom()];
    placeUnit(living, -29, -5.3333333, -19.5, 0.1111111);
    living.wallHeight = 9.125;
    living.windowHeight = 4.5;
    Unit& bed = *b->units[b->addBedroom()];
    placeUnit(bed, -4, 12, 1, 20);
    Unit& bath = *b->units[b->addBathroom()];
    placeUnit(bath, 13, 29.9, 1, 10);
    hallIndex = b->addHall();
    Unit& hall = *b->units[hallIndex];
    placeUnit(hall, -5, 29, -1, 1);
    Unit& store = addPlacedUnit(*b, "Store", 20, 29, -19, -10);  // Plain, no constraints
    // Differs from the default on purpose: the file has no place for this value, and the loaded
    // unit must show the default again.
    store.minOverlap = 7.25;

    living.addWindow(South);
    living.setWindowLength(South, 6.5);
    living.addWindow(West);
    living.setWindowLength(West, 3.1415926);
    bed.addWindow(North);
    bed.setWindowLength(North, 5);
    bath.addWindow(East);
    bath.setWindowLength(East, 2.25);

    b->addAccessway(&hall, &living);
    Unit& later = *b->units[b->addAccessway(&hall, &bed)];
    // Its end now lies after it in the file: the reader must resolve it late.
    const int porchIndex = b->addUnit();
    b->units[porchIndex]->setName("Porch");
    placeUnit(*b->units[porchIndex], 13, 19, -19, -12);
    // The accessway was made between the hall and the bedroom. Pointing its second end at the
    // porch, added after it, leaves one end earlier in the file and one later, so both directions
    // are covered.
    later.endB = b->units[porchIndex].get();

    b->constraintType(kProhibitIntersectionType)->apply(&store, &living);
    b->constraintType(kForceToEdgeType)->apply(&hall, &site);
    // This gives two ratio constraints, and the natural lighting below gives one more. Those three
    // are what the reader is expected to skip.
    b->constraintType(kLengthToWidthRatiosType)->apply(&bed, &bed);
    b->constraintType(kMinNaturalLightingType)->apply(&living, &living);
    b->setConstraintValue(kMinArea, &bath, &bath, 33.3333333);

    // Values that the reader must not take from the file.
    b->setConstraintValue(kNotIntersect, &store, &living, 2.0);
    b->setConstraintValue(kInsideWestEdge, &bed, &site, 1.75);
    // The hall's shared-edge constraint is swapped for one that allows the south side alone. It is
    // saved with the value 1 and must load as any side, which would prove nothing if it had
    // allowed any side from the start.
    b->removeConstraint(kShareValidEdge, &hall, &site);
    const int southOnly[kSideCount] = {0, 1, 0, 0};
    b->addConstraint(std::make_unique<ShareValidEdge>(&hall, &site, southOnly));
  }

  std::unique_ptr<Building> b;
  int hallIndex = -1;
  ScratchDir dir;
};

TEST_F(RoundTripTest, TheDesignHasEveryConstraintClass) {
  // Guards the fixture: the round trip below is only as strong as its design.
  bool seen[kConstraintCodeCount] = {};
  b->forEachConstraint([&](const Constraint& c) { seen[c.code] = true; });
  for (int code = 0; code < kConstraintCodeCount; ++code) EXPECT_TRUE(seen[code]) << code;
  // One slot more than the last kind, because the kind itself is the index.
  bool kinds[kLastUnitKind + 1] = {};
  for (int i = 0; i < b->unitCount; ++i) kinds[b->units[i]->kind] = true;
  for (int kind = kFirstUnitKind; kind <= kLastUnitKind; ++kind) EXPECT_TRUE(kinds[kind]) << kind;
}

TEST_F(RoundTripTest, UnitsComeBackWithinSixDecimals) {
  const std::string path = dir.file("design");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto loaded = makeStartupBuilding();
  const ShownLoad shown = loadShown(path, *loaded);
  const std::string& out = shown.text;
  ASSERT_TRUE(shown.loaded()) << out;
  // Compares just the end, because the notes about the three skipped constraints are printed
  // before this line.
  EXPECT_TRUE(endsWith(out, "\n\n" + path + " loaded\n")) << out;

  // Stops the test on a different count, since the loop below indexes both buildings with the same
  // i.
  ASSERT_EQ(loaded->unitCount, b->unitCount);
  for (int i = 0; i < b->unitCount; ++i) {
    SCOPED_TRACE("unit " + std::to_string(i));
    const Unit& was = *b->units[i];
    const Unit& now = *loaded->units[i];
    EXPECT_EQ(now.index, i);
    EXPECT_STREQ(now.name, was.name);
    EXPECT_EQ(now.kind, was.kind);
    EXPECT_NEAR(now.x, was.x, kSixDecimals);
    EXPECT_NEAR(now.y, was.y, kSixDecimals);
    EXPECT_NEAR(now.northExtent, was.northExtent, kSixDecimals);
    EXPECT_NEAR(now.southExtent, was.southExtent, kSixDecimals);
    EXPECT_NEAR(now.eastExtent, was.eastExtent, kSixDecimals);
    EXPECT_NEAR(now.westExtent, was.westExtent, kSixDecimals);
    EXPECT_NEAR(now.wallHeight, was.wallHeight, kSixDecimals);
    EXPECT_NEAR(now.windowHeight, was.windowHeight, kSixDecimals);
    for (int side = 0; side < kSideCount; ++side) {
      EXPECT_EQ(now.windowFlags[side], was.windowFlags[side]) << "side " << side;
      EXPECT_NEAR(now.windowLength(side), was.windowLength(side), kSixDecimals) << side;
    }
    EXPECT_EQ(now.minOverlap, kDefaultMinOverlap);  // not stored
    // Loaded units must refer to the building they were loaded into and to its climate, whatever
    // the reader used while it was working.
    EXPECT_EQ(now.building, loaded.get());
    EXPECT_EQ(now.climate, loaded->climate.get());
    if (was.kind == Accessway) {
      ASSERT_NE(now.endA, nullptr);
      ASSERT_NE(now.endB, nullptr);
      // The old end's index is looked up in the new building, so an end that pointed to the wrong
      // unit, or to a unit of another building, would fail.
      EXPECT_EQ(now.endA, loaded->units[was.endA->index].get());
      EXPECT_EQ(now.endB, loaded->units[was.endB->index].get());
    } else {
      EXPECT_EQ(now.endA, nullptr);
      EXPECT_EQ(now.endB, nullptr);
    }
  }
  // The objectives and constraint types stay those of the building loaded into.
  EXPECT_EQ(loaded->objectiveCount, kCatalogueObjectiveCount);
  EXPECT_EQ(loaded->constraintTypeCount, kDefaultConstraintTypeCount);
}

TEST_F(RoundTripTest, KnownConstraintsComeBackInTableOrderAndTheRestAreDropped) {
  const std::string path = dir.file("design");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto loaded = makeStartupBuilding();
  const ShownLoad shown = loadShown(path, *loaded);
  const std::string& out = shown.text;
  ASSERT_TRUE(shown.loaded());
  // Two ratio constraints and one natural-light constraint.
  EXPECT_EQ(shown.result.skippedConstraints, 3);
  EXPECT_EQ(occurrences(out, kNotRecognized), 3) << out;

  struct Expected {
    int code, a, b;
    double value;
  };
  std::vector<Expected> expected;
  // Builds the expected list from the original design: leave out the three codes that are not read
  // back, then put in the values the reader sets by itself. The walk keeps its order, which is
  // what makes the comparison by position below a test of order too.
  b->forEachConstraint([&](const Constraint& c) {
    if (c.code == kLengthToWidthRatio || c.code == kWidthToLengthRatio ||
        c.code == kMinNaturalLight) {
      return;
    }
    double value = c.value;
    if (c.code == kNotIntersect || (c.code >= kInsideWestEdge && c.code <= kInsideNorthEdge)) {
      value = kClearance;
    }
    if (c.code == kShareValidEdge) value = ShareValidEdge::kAnySide;
    expected.push_back({c.code, c.unitA->index, c.unitB->index, value});
  });
  std::vector<const Constraint*> got;
  loaded->forEachConstraint([&](const Constraint& c) { got.push_back(&c); });
  // Must stop the test on a mismatch, since the loop runs over one list and indexes the other with
  // the same k.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE("constraint " + std::to_string(k) + ", code " + std::to_string(expected[k].code));
    EXPECT_EQ(got[k]->code, expected[k].code);
    EXPECT_EQ(got[k]->unitA, loaded->units[expected[k].a].get());
    EXPECT_EQ(got[k]->unitB, loaded->units[expected[k].b].get());
    EXPECT_NEAR(got[k]->value, expected[k].value, kSixDecimals);
  }
  // The cast gives null both when the constraint is absent and when it is of another class, so the
  // single check below covers the two.
  const auto* edge = dynamic_cast<const ShareValidEdge*>(loaded->findConstraint(
      kShareValidEdge, loaded->units[hallIndex].get(), loaded->units[kBoundary].get()));
  ASSERT_NE(edge, nullptr);
  // The fixture allowed the south side alone, so four ones here show that the sides were reset and
  // not restored.
  for (int side = 0; side < kSideCount; ++side) EXPECT_EQ(edge->sideAllowed[side], 1) << side;
}

TEST_F(RoundTripTest, ALoadedDesignSavesToTheSameText) {
  const std::string first = dir.file("first");
  const std::string second = dir.file("second");
  ASSERT_TRUE(saveDesign(first.c_str(), *b));
  auto loaded = makeStartupBuilding();
  ASSERT_TRUE(loadFile(first, *loaded));
  ASSERT_TRUE(saveDesign(second.c_str(), *loaded));
  // Only what the reader resets differs: drop those lines from the first file.
  std::string kept;
  // Turns the first file into what the second must be. Lines that start with 20, 21 or 26 and a
  // tab are the skipped ratio and lighting records; unit lines hold no tabs here, so a unit's
  // numbers cannot be dropped by mistake. The remaining numbers need no change, as a value already
  // rounded to six decimals prints the same again.
  for (const std::string& line : linesOf(readFile(first))) {
    if (line.rfind("20\t", 0) == 0 || line.rfind("21\t", 0) == 0 || line.rfind("26\t", 0) == 0) {
      continue;
    }
    kept += line + "\n";
  }
  // The tab before and the newline after tie the match to a whole constraint value, so 12.000000
  // or a plain unit line is left alone.
  kept = replaceAll(kept, "\t2.000000\n", "\t0.500000\n");  // the NotIntersect value
  kept = replaceAll(kept, "\t1.750000\n", "\t0.500000\n");  // the inside clearance
  // The constraint between the hall and the boundary, unit 0. Its value goes from 1, the south
  // side, to -1, which stands for any side.
  const std::string edge = "10\t" + std::to_string(hallIndex) + "\t0\t";
  kept = replaceAll(kept, edge + "1.000000\n", edge + "-1.000000\n");
  EXPECT_EQ(linesOf(readFile(second)), linesOf(kept));
}

// Everything loading prints but its line on success.
TEST_F(RoundTripTest, ReadingBackGivesTheLoadedDesignWithoutSayingSo) {
  const std::string path = dir.file("back");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto loaded = makeStartupBuilding();
  auto read = makeStartupBuilding();
  const ShownLoad load = loadShown(path, *loaded);
  // The same file goes into a second, separate building, so the two loads can be compared both in
  // what they print and in what they build.
  const ShownLoad readBack = loadShown(path, *read, LoadNotice::LeaveOut);
  EXPECT_TRUE(load.loaded());
  EXPECT_TRUE(readBack.loaded());
  // Adding the success line to the shorter text must give the longer one exactly, which shows that
  // nothing else was left out.
  EXPECT_EQ(readBack.text + "\n\n" + path + " loaded\n", load.text);
  EXPECT_NE(readBack.text, "");  // the ratios and the natural light are still noted
  EXPECT_EQ(fullSignature(*read), fullSignature(*loaded));
}

// --- The exact text of a small design ---------------------------------------

TEST(DesignTextTest, ASmallDesignIsWrittenExactly) {
  auto b = makeStartupBuilding();
  buildSmallDesign(*b);
  ScratchDir dir;
  const std::string path = dir.file("small");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  const std::string text = readFile(path);
  // The comparison by lines comes first because its failure shows which line differs. The count is
  // 1 for the header, 2 times 18 for the units and 16 for the constraints, 53 in all.
  EXPECT_EQ(linesOf(text), linesOf(kSmallDesignText));
  EXPECT_EQ(linesOf(text).size(), 53u);
  EXPECT_EQ(text, kSmallDesignText);  // also: nothing after the last newline
}

TEST(DesignTextTest, TheSmallDesignTextLoadsInPlaceOfALargerDesign) {
  auto loaded = makeStartupBuilding();
  ASSERT_TRUE(loadFile(PLANWRIGHT_EXAMPLE_DESIGN, *loaded));
  // The design already in memory must have more than the two units of the text, or units left over
  // from it could not show up.
  ASSERT_GT(loaded->unitCount, 2);
  const ShownLoad shown = loadTextShown(kSmallDesignText, "small", *loaded);
  ASSERT_TRUE(shown.loaded());
  EXPECT_EQ(shown.text, "\n\nsmall loaded\n");

  auto built = makeStartupBuilding();
  buildSmallDesign(*built);
  EXPECT_EQ(fullSignature(*loaded), fullSignature(*built));
  EXPECT_EQ(loaded->totalConstraintCount(), 16);
  // 13 linear and 3 nonlinear inequalities make up the 16 constraint lines of the text.
  EXPECT_EQ(loaded->constraintCounts[kInequality][kLinear], 13);
  EXPECT_EQ(loaded->constraintCounts[kInequality][kNonlinear], 3);
  EXPECT_STREQ(loaded->units[1]->name, "Room");
  EXPECT_EQ(loaded->boundary()->kind, Enclosure);
}

// --- Names -------------------------------------------------------------------

struct NameCase {
  const char* label;
  // Each suite uses this differently. SavedNameTest sets it on a unit, LoadedNameTest puts it in
  // the file as the complete name line with its end mark, and CutNameTest adds the mark after it.
  std::string given;     // as set on the unit, or as it stands in the file
  std::string expected;  // the name after loading
};
// GoogleTest finds this by argument-dependent lookup and shows the label for a parameter; without
// it a failure would print the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

// Well over the 99 bytes a name can hold; k99 below is what remains of it after the cut.
const std::string k150 = std::string(150, 'n');
const std::string k99 = std::string(99, 'n');

class SavedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SavedNameTest, ComesBackByteForByte) {
  auto b = makeStartupBuilding();
  Unit& u = addPlacedUnit(*b, "", 0, 10, 0, 10);
  // Set after the unit is made, so that the name under test goes through setName itself.
  u.setName(GetParam().given.c_str());
  ScratchDir dir;
  const std::string path = dir.file("names");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto loaded = makeStartupBuilding();
  ASSERT_TRUE(loadFile(path, *loaded));
  ASSERT_EQ(loaded->unitCount, 2);
  EXPECT_EQ(std::string(loaded->units[1]->name), GetParam().expected);
  EXPECT_STREQ(loaded->boundary()->name, "");  // the start-up boundary's empty name
  // A load then a save gives the same bytes.
  const std::string again = dir.file("again");
  ASSERT_TRUE(saveDesign(again.c_str(), *loaded));
  EXPECT_EQ(readFile(again), readFile(path));
}

// The end mark counts only as a word of its own. From "a <ENDNAME> b" it is taken out and the
// blanks on both sides stay, giving "a  b" with two spaces, while in "a<ENDNAME> x<ENDNAME>y" it
// is part of longer words and is kept.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, SavedNameTest,
    ::testing::Values(NameCase{"TwoSpaces", "Living  Room", "Living  Room"},
                      NameCase{"Empty", "", ""},
                      NameCase{"OuterSpacesAndTabs", " \tBed\t room ", " \tBed\t room "},
                      NameCase{"LeadAndTrail", "  lead  trail  ", "  lead  trail  "},
                      NameCase{"OnlySpaces", "   ", "   "},
                      // The one word a name cannot hold: it would end the name early.
                      NameCase{"HoldsTheEndMark", "a <ENDNAME> b", "a  b"},
                      NameCase{"EndsWithTheEndMark", "a <ENDNAME>", "a "},
                      NameCase{"EndMarkInsideAWord", "a<ENDNAME> x<ENDNAME>y",
                               "a<ENDNAME> x<ENDNAME>y"},
                      NameCase{"Long", k150, k99},
                      NameCase{"Utf8", "Caf\xc3\xa9 terrace", "Caf\xc3\xa9 terrace"}),
    labelOf<NameCase>);

class LoadedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LoadedNameTest, IsCutTo99BytesOnACharacterBoundary) {
  // A single unit is enough, and as unit 0 it is the boundary, so the name is checked there.
  const std::string text = "# 1\n" + unitRecord(GetParam().given, Plain);
  auto b = makeStartupBuilding();
  ASSERT_TRUE(loadText(text, *b));
  EXPECT_EQ(std::string(b->boundary()->name), GetParam().expected);
}

// The blank just before the end mark separates the two and is not part of the name, so "
// <ENDNAME>" is an empty name. Blank lines before a name are passed over, but blanks on the name's
// own line belong to it. "Room " and 94 letters make 99 bytes; 98 letters and a two-byte character
// make 100, and cutting at 99 would split the character, so it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, LoadedNameTest,
    ::testing::Values(NameCase{"OneLongWord", k150 + " <ENDNAME>", k99},
                      NameCase{"ManyWords", "Room " + k150 + " <ENDNAME>",
                               "Room " + std::string(94, 'n')},
                      // 98 ASCII bytes and a two-byte character: the character goes whole.
                      NameCase{"SplitCharacter", std::string(98, 'n') + "\xc3\xa9 <ENDNAME>",
                               std::string(98, 'n')},
                      NameCase{"Exactly99", k99 + " <ENDNAME>", k99},
                      NameCase{"NameOnTwoLines", "Dining\n\t Room <ENDNAME>", "Dining\n\t Room"},
                      NameCase{"BlankLinesBefore", "\n \t\n  Hall <ENDNAME>", "  Hall"},
                      NameCase{"EmptyName", " <ENDNAME>", ""},
                      NameCase{"NoSpaceBeforeTheMark", "<ENDNAME>", ""}),
    labelOf<NameCase>);

// A cut name is still a name of whole words that the writer and reader agree
// on: saving the loaded design and loading it again works and keeps the name.
class CutNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CutNameTest, SurvivesAnotherSaveAndLoad) {
  auto b = makeStartupBuilding();
  const std::string text = "# 2\n" + unitRecord("Site <ENDNAME>", Enclosure) +
                           unitRecord(GetParam().given + " <ENDNAME>", Living);
  ASSERT_TRUE(loadText(text, *b));
  // The cut happens in this first load. The save and second load after it show that the shortened
  // name can itself be written and read.
  EXPECT_EQ(std::string(b->units[1]->name), GetParam().expected);
  ScratchDir dir;
  const std::string path = dir.file("again");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  auto again = makeStartupBuilding();
  ASSERT_TRUE(loadFile(path, *again)) << "saved as [" << b->units[1]->name << "]";
  ASSERT_EQ(again->unitCount, 2);
  EXPECT_STREQ(again->units[1]->name, b->units[1]->name);
}

// Both names are 100 bytes, one too many. 89 letters, a space, the 9-byte mark and "x" lose the
// "x", which would leave the bare mark as the last word, so the mark goes as well and the space
// stays. 98 letters, a space and "x" lose the "x" and keep the space.
INSTANTIATE_TEST_SUITE_P(DesignFile, CutNameTest,
                         ::testing::Values(
                             // The cut leaves the end mark as the name's last word.
                             NameCase{"CutAfterTheMark", std::string(89, 'n') + " <ENDNAME>x",
                                      std::string(89, 'n') + " "},
                             // The cut leaves a space at the end of the name.
                             NameCase{"CutAfterASpace", std::string(98, 'n') + " x",
                                      std::string(98, 'n') + " "}),
                         labelOf<NameCase>);

// --- Layouts the reader accepts ---------------------------------------------

struct LayoutCase {
  const char* label;
  std::string text;
  // The default lets most cases give just a label and a text.
  std::string namePrefix = {};  // what the layout puts before each name on its line
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.label;
}

class ReaderLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReaderLayoutTest, GivesExactlyTheRecordsInTheFile) {
  auto b = makeStartupBuilding();
  const ShownLoad shown = loadTextShown(GetParam().text, "layout", *b);
  ASSERT_TRUE(shown.loaded()) << shown.text;
  // Exact text, so an accepted layout must not cause any note about a skipped record either.
  EXPECT_EQ(shown.text, "\n\nlayout loaded\n");
  auto built = makeStartupBuilding();
  buildSmallDesign(*built);
  for (int i = 0; i < built->unitCount; ++i) {
    // Blanks in front of a name on its own line become part of the name, so the design to compare
    // with gets the same prefix.
    built->units[i]->setName((GetParam().namePrefix + built->units[i]->name).c_str());
  }
  EXPECT_EQ(fullSignature(*b), fullSignature(*built));
}

// Any mix of blanks may separate values, so the whole design may stand on one line. The last two
// cases end within a constraint record: it is dropped without a message, and the design must equal
// the one without it. A complete record with a bad value is refused instead, as the bad-file cases
// show.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, ReaderLayoutTest,
    ::testing::Values(
        LayoutCase{"AsWritten", kSmallDesignText},
        LayoutCase{"NoFinalNewline", kSmallDesignText.substr(0, kSmallDesignText.size() - 1)},
        LayoutCase{"TrailingBlankLines", kSmallDesignText + "\n \t\n\n"},
        LayoutCase{"CrLf", replaceAll(kSmallDesignText, "\n", "\r\n")},
        LayoutCase{"AllOnOneLine", replaceAll(replaceAll(kSmallDesignText, "\n", " "), "\t", " ")},
        LayoutCase{"BlanksBeforeEveryValue",
                   replaceAll(replaceAll(kSmallDesignText, "\n", "\n \t\v\f\n   "), "\t", "\t\t "),
                   "   "},
        LayoutCase{"NoSpaceAfterTheMark", "#2" + kSmallDesignText.substr(3)},
        LayoutCase{"RecordCutShortAtTheEnd", kSmallDesignText + "15\t1\t1"},
        LayoutCase{"LoneCodeAtTheEnd", kSmallDesignText + "15\n"}),
    labelOf<LayoutCase>);

TEST(ReaderTest, UnknownConstraintCodesAreSkippedAndLoadingGoesOn) {
  // Codes 27 and -1 are unknown, and 20 is one the writer produces but the reader does not take.
  // The valid record after them shows that each skip uses up exactly one record: 16 constraints
  // become 17.
  auto b = makeStartupBuilding();
  const ShownLoad shown =
      loadTextShown(kSmallDesignText + "27\t1\t1\t0.000000\n-1\t1\t0\t0.000000\n" +
                        "20\t1\t1\t0.000000\n15\t1\t1\t50.000000\n",
                    "codes", *b);
  ASSERT_TRUE(shown.loaded());
  EXPECT_EQ(shown.result.skippedConstraints, 3);
  EXPECT_EQ(shown.text, kNotRecognized + kNotRecognized + kNotRecognized + "\n\ncodes loaded\n");
  EXPECT_EQ(b->totalConstraintCount(), 17);
  // The text already fills places 0 to 2 of the nonlinear inequalities, so the appended record
  // must be the one at place 3.
  const Constraint& last = *b->constraints[kInequality][kNonlinear][3];
  EXPECT_EQ(last.code, kMinArea);
  EXPECT_EQ(last.value, 50);
}

TEST(ReaderTest, AccesswayEndsMayComeLaterInTheFile) {
  // Unit 1 joins units 3 and 2, both of which come after it, so neither exists when its record is
  // read. Naming them in falling order also shows that the first end stays the first.
  const std::string text = "# 4\n" + unitRecord("Site <ENDNAME>", Enclosure) +
                           unitRecord("A <ENDNAME>", Accessway, "3\n2\n") +
                           unitRecord("Hall <ENDNAME>", Hall) +
                           unitRecord("Room <ENDNAME>", Living) + "1\t1\t3\t0.000000\n";
  auto b = makeStartupBuilding();
  ASSERT_TRUE(loadText(text, *b));
  ASSERT_EQ(b->unitCount, 4);
  EXPECT_EQ(b->units[1]->endA, b->units[3].get());
  EXPECT_EQ(b->units[1]->endB, b->units[2].get());
  // Code 1 between units 1 and 3: the constraint must refer to the same units that the accessway's
  // ends were resolved to.
  EXPECT_EQ(constraintSignature(*b), "1:1:3 ");
}

TEST(ReaderTest, EachTableHoldsUpToItsCapacity) {
  // The small design has 13 constraints in the linear inequality table.
  std::string text = kSmallDesignText;
  // Starts at the 13 already there and stops one below the capacity, which fills the table
  // exactly. The same record repeated counts anew each time.
  for (int k = 13; k < kMaxConstraintsPerTable; ++k) text += "16\t1\t1\t8.000000\n";
  // Records the reader drops do not count.
  for (int k = 0; k < 10; ++k) text += "20\t1\t1\t0.000000\n";
  auto b = makeStartupBuilding();
  ASSERT_TRUE(loadText(text, *b));
  EXPECT_EQ(b->constraintCounts[kInequality][kLinear], kMaxConstraintsPerTable);
}

// --- Files the reader refuses ----------------------------------------------

// The two-unit small design with an accessway record for unit 1.
std::string accesswayDesign(const std::string& ends) {
  // The ends are the only thing that varies. With two units in the design, 0 is the one valid end:
  // 2 does not exist and 1 is the accessway itself.
  return "# 2\n" + unitRecord("Site <ENDNAME>", Enclosure) +
         unitRecord("A <ENDNAME>", Accessway, ends);
}

std::string tooManyConstraints() {
  std::string text = kSmallDesignText;
  // Runs one step further than the loop in the capacity test, so it gives the smallest number of
  // records that no longer fits.
  for (int k = 13; k <= kMaxConstraintsPerTable; ++k) text += "16\t1\t1\t8.000000\n";
  return text;
}

struct BadFileCase {
  const char* label;
  // Written to a file for the first load and then passed directly as text for the second.
  std::string text;
  // Just a part, because the complete message also holds the file's path, which differs from run
  // to run.
  std::string message;  // a part of what the loader prints
  bool noFile = false;  // there is no file at all: the text is not written
};
void PrintTo(const BadFileCase& c, std::ostream* os) {
  *os << c.label;
}

const BadFileCase kBadFiles[] = {
    {"MissingFile", "", "\nFILE READ ERROR\t", true},
    {"EmptyFile", "", "begins with \"#\""},
    {"NoUnitBlock", "16\t0\t0\t8.000000\n", "begins with \"#\""},
    {"LeadingBlankBeforeMark", " " + kSmallDesignText, "begins with \"#\""},
    {"MarkOnly", "#", "\nERROR: Invalid number of units\n"},
    {"NegativeCount", "# -1\n", "\nERROR: Invalid number of units\n"},
    {"ZeroCount", "# 0\n", "\nERROR: Invalid number of units\n"},
    {"CountOverTheCap", "# 1001\n" + kSmallDesignText.substr(4), "\nERROR: Invalid number of units\n"},
    {"CountNotANumber", "# two\n", "\nERROR: Invalid number of units\n"},
    {"CountLargerThanTheUnits", "# 3" + kSmallDesignText.substr(3),
     "the name of unit 2 ends with <ENDNAME>"},
    {"EndsMidRecord", smallDesignUpToLine(25),
     "the file ends early, before the east extent of unit 1"},
    {"EndsMidName", "# 2\nSite <ENDNAME>\n1\n0\n0\n1\n1\n1\n1\n8\n0\n0\n0\n0\n0\n0\n0\n0\n5\nRoom",
     "the file ends early, before the name of unit 1"},
    {"EndsBeforeWindowHeight", smallDesignUpToLine(36), "before the window height of unit 1"},
    {"GeometryNotANumber", smallDesignWithLine(4, "0.0x"),
     "line 4: x of unit 0 must be a number, not \"0.0x\""},
    {"GeometryEmptyExponent", smallDesignWithLine(9, "20e"), "line 9: the west extent of unit 0"},
    {"GeometryNaN", smallDesignWithLine(24, "nan"), "line 24: the north extent of unit 1"},
    {"GeometryInfinite", smallDesignWithLine(28, "-inf"), "line 28: the wall height of unit 1"},
    {"GeometryOverflows", smallDesignWithLine(5, "1e999"), "line 5: y of unit 0"},
    {"WindowLengthNaN", smallDesignWithLine(32, "NAN"), "the south window length of unit 1"},
    // Finite, but far beyond any building: the model's sums of them overflow.
    {"ExtentHuge", smallDesignWithLine(26, "1e200"),
     "line 26: the east extent of unit 1 is outside -1000000 to 1000000 feet"},
    {"PositionLargest", smallDesignWithLine(4, "-1.7976931348623157e308"), "line 4: x of unit 0"},
    {"WallJustOver", smallDesignWithLine(10, "1000000.5"), "line 10: the wall height of unit 0"},
    {"WindowLengthHuge", smallDesignWithLine(32, "1e300"), "the south window length of unit 1 is"},
    {"WindowHeightHuge", smallDesignWithLine(37, "-1e7"), "the window height of unit 1 is"},
    {"ConstraintValueHuge", kSmallDesignText + "15\t1\t1\t1e200\n",
     "line 54: a constraint value is outside -1000000000000 to 1000000000000"},
    {"KindNine", smallDesignWithLine(21, "9"), "line 21: the kind of unit 1 must be 1 to 7, not 9"},
    {"KindZero", smallDesignWithLine(3, "0"), "the kind of unit 0 must be 1 to 7, not 0"},
    {"KindNotWhole", smallDesignWithLine(3, "1.0"), "the kind of unit 0 must be a whole number"},
    {"WindowFlagTwo", smallDesignWithLine(31, "2"),
     "line 31: the south window flag of unit 1 must be 0 or 1, not 2"},
    {"WindowFlagNegative", smallDesignWithLine(11, "-1"), "the north window flag of unit 0"},
    {"AccesswayEndOutOfRange", accesswayDesign("0\n2\n"), "accessway of unit 1 joins unit 2"},
    {"AccesswayEndNegative", accesswayDesign("-1\n0\n"), "accessway of unit 1 joins unit -1"},
    {"AccesswayNamesItself", accesswayDesign("0\n1\n"), "accessway of unit 1 joins unit 1"},
    {"AccesswayEndNotANumber", accesswayDesign("0\nzero\n"), "the second end of unit 1"},
    {"ConstraintNamesUnitN", kSmallDesignText + "16\t2\t2\t8.000000\n",
     "line 54: a constraint names unit 2, but the design has units 0 to 1"},
    {"ConstraintNamesNegativeUnit", kSmallDesignText + "6\t1\t-1\t0.500000\n",
     "a constraint names unit -1"},
    // Even a code the reader would skip may not name a unit that is not there.
    {"UnknownCodeNamesUnitN", kSmallDesignText + "20\t7\t7\t0.000000\n",
     "a constraint names unit 7"},
    {"ConstraintUnitNotANumber", kSmallDesignText + "16\t1\tone\t8.000000\n",
     "line 54: a constraint record is four numbers"},
    {"ConstraintCodeNotANumber", kSmallDesignText + "x16\t1\t1\t8.000000\n",
     "a constraint record is four numbers"},
    {"ConstraintValueNaN", kSmallDesignText + "16\t1\t1\tnan\n",
     "a constraint record is four numbers"},
    {"ConstraintAfterABadOne", kSmallDesignText + "16\t1\t1\t8.0.0\n15\t1\t1\t9.000000\n",
     "line 54: a constraint record is four numbers"},
    {"MoreThanATableHolds", tooManyConstraints(),
     "more constraints than a design can hold (" + std::to_string(kMaxConstraintsPerTable) +
         " of a kind)"},
};

// The design in memory: the shipped example, larger than any bad file's.
class BadFileTest : public ::testing::TestWithParam<BadFileCase> {
 protected:
  // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed load of the example is
  // reported with EXPECT.
  BadFileTest() : b(makeStartupBuilding()) {
    EXPECT_TRUE(loadFile(PLANWRIGHT_EXAMPLE_DESIGN, *b));
    b->units[1]->minOverlap = 4.5;  // not in any file: a load may not reset it either
    // Taken after the overlap was changed, so the later comparisons cover that value too.
    before = fullSignature(*b);
  }
  std::unique_ptr<Building> b;
  std::string before;
  ScratchDir dir;
};

TEST_P(BadFileTest, IsRefusedAndTheDesignInMemoryStays) {
  const std::string path = dir.file("bad");
  // For a case without a file, nothing is created at this path, so the load meets a name that does
  // not exist.
  if (!GetParam().noFile) writeFile(path, GetParam().text);
  const ShownLoad shown = loadShown(path, *b);
  const std::string& out = shown.text;
  EXPECT_FALSE(shown.loaded());
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
  // The success line must be absent too: a message about the fault is not enough if the load also
  // claims to have worked.
  EXPECT_EQ(out.find(" loaded"), std::string::npos) << out;
  EXPECT_EQ(fullSignature(*b), before);
  // Reading back reports a fault just as loading does.
  EXPECT_EQ(loadReportText(path.c_str(), shown.result, LoadNotice::LeaveOut), out);
  if (GetParam().noFile) return;

  // The same content given as text must be refused for the same reason, and the design must
  // survive this second attempt as well. A missing file has no content to try, hence the return
  // above.
  const ShownLoad fromText = loadTextShown(GetParam().text, "bad", *b);
  EXPECT_FALSE(fromText.loaded());
  EXPECT_NE(fromText.text.find(GetParam().message), std::string::npos) << fromText.text;
  EXPECT_EQ(fullSignature(*b), before);
}

INSTANTIATE_TEST_SUITE_P(DesignFile, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         labelOf<BadFileCase>);

// A directory is refused as a read error, not taken for an empty design
// file.
TEST_F(BadFileTest, ADirectoryIsAFileThatCannotBeRead) {
  // An empty name gives the scratch directory itself. This test is not parameterized though its
  // fixture is, so it must not call GetParam(), which has a value in TEST_P tests alone.
  const ShownLoad shown = loadShown(dir.file(""), *b);
  EXPECT_EQ(shown.result.status, LoadStatus::NotRegularFile);
  EXPECT_EQ(shown.text.rfind("\nFILE READ ERROR\t", 0), 0u) << shown.text;
  EXPECT_EQ(fullSignature(*b), before);
}

// --- Saving -------------------------------------------------------------------

class SaveTest : public ::testing::Test {
 protected:
  // Saves the small design, so that a written file can be compared with kSmallDesignText as a
  // whole.
  SaveTest() : b(makeStartupBuilding()) { buildSmallDesign(*b); }
  std::unique_ptr<Building> b;
  ScratchDir dir;
};

TEST_F(SaveTest, SucceedsOverAnOldFileAndLeavesNoTemporaryFile) {
  const std::string path = dir.file("design");
  // The old content is shorter than the design and different from it, so the save has to replace
  // it and not add to it.
  writeFile(path, "an older design\n");
  std::string out = captureStdout([&] { EXPECT_TRUE(saveDesign(path.c_str(), *b)); });
  EXPECT_EQ(out, "");  // the callers print their own messages
  EXPECT_EQ(readFile(path), kSmallDesignText);
  // The directory may hold the design and nothing else, so a temporary file left behind fails the
  // test by its name.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"design"});
}

TEST_F(SaveTest, FailsWhenTheDirectoryDoesNotExist) {
  // The save must report failure and must not create the directory on its own; the check for no
  // entries below covers that.
  const std::string path = dir.file("missing/design");
  EXPECT_FALSE(saveDesign(path.c_str(), *b));
  EXPECT_TRUE(dir.entries().empty());
}

// Lowers this process's file size limit, so writes beyond it fail (EFBIG)
// whoever runs the test, root included.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process when a write passes the limit. It has to be ignored
    // before the limit is lowered, so that the write returns an error which the code under test
    // can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    // Lowers the soft limit and leaves the hard one, because a process without privileges may
    // raise its soft limit again up to the hard one but cannot get a lowered hard limit back.
    lower.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
  }
  ~FileSizeLimit() {
    // The limit goes back first and the signal second, the reverse of the constructor, so that no
    // write can meet the low limit with the default signal action in force.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  // A copy would restore the limit and the handler a second time, at the end of its own life, so
  // copying is ruled out.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // False when the limit could not be set. A test has to check this, or a save that succeeds would
  // be blamed on the code being tested.
  bool active() const { return active_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

TEST_F(SaveTest, AWriteThatStopsHalfwayKeepsTheOldFileAndLeavesNoPart) {
  const std::string path = dir.file("design");
  ASSERT_TRUE(saveDesign(path.c_str(), *b));
  const std::string good = readFile(path);
  // Makes the new text differ from the old, so a file that had been replaced could not pass for
  // the old one.
  b->units[1]->setName("Changed");
  bool saved = true;
  {
    // The limit holds for the whole process, including the test program's own output to a file, so
    // it lives in a block around the save alone. It is lifted before the results are checked, and
    // also when the assertion below leaves the test early.
    FileSizeLimit limit(200);  // the design takes about 900 bytes
    ASSERT_TRUE(limit.active());
    saved = saveDesign(path.c_str(), *b);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(readFile(path), good);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"design"});
}

// --- The shipped example ----------------------------------------------------

TEST(ShippedExampleTest, LoadsWithNoConstraintViolated) {
  auto b = makeStartupBuilding();
  const ShownLoad shown = loadShown(PLANWRIGHT_EXAMPLE_DESIGN, *b);
  ASSERT_TRUE(shown.loaded());
  EXPECT_EQ(shown.text, std::string("\n\n") + PLANWRIGHT_EXAMPLE_DESIGN + " loaded\n");
  // Without units and constraints the check below would pass with nothing tested.
  EXPECT_GT(b->unitCount, 1);
  EXPECT_GT(b->totalConstraintCount(), 0);
  int violated = 0;
  b->forEachConstraint([&](const Constraint& c) {
    if (b->isViolated(c)) {
      ++violated;
      // Reports each violated constraint by its description, so one run shows all of them and not
      // just their number.
      ADD_FAILURE() << c.description();
    }
  });
  EXPECT_EQ(violated, 0);
}

}  // namespace
}  // namespace planwright
