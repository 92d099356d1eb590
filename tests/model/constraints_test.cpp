// Every constraint class: its value on a small fixture, its description, and
// the table its flags choose; and the factory that design files use.
#include <cctype>
#include <functional>
#include <memory>

#include "model/constraint_factory.h"
#include "model/constraints/edge_sharing.h"
#include "model/constraints/inside.h"
#include "model/constraints/intersection.h"
#include "model/constraints/natural_light.h"
#include "model/constraints/not_intersect.h"
#include "model/constraints/proportions.h"
#include "model/constraints/size_limits.h"
#include "model/constraints/window_fits.h"
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::captureStdout;
using testing::placeUnit;

// The order west, east, south, north is the order placeUnit takes them in, so {0, 10, 0, 12} is 10
// long from west to east and 12 wide from south to north.
struct Rect {
  double west, east, south, north;
};

struct ClassCase {
  const char* label;
  // Builds the constraint from both units; makers for one-unit constraints ignore the second.
  std::function<std::unique_ptr<Constraint>(Unit*, Unit*)> make;
  Rect a;
  Rect b;
  std::function<void(Unit&, Unit&)> tweak;  // windows, overlaps
  int code;
  // Together with nonlinear this selects the table a constraint belongs to. It is 0 only in the
  // valid-edge cases, which are met at exactly zero.
  int inequality;
  int nonlinear;
  // For inequalities, zero or less means the constraint holds and a positive value is the amount
  // of violation. Two units 0.25 apart with a clearance of 0.5 give 0.25; at 0.5 apart the value
  // is 0.
  double value;
  const char* description;
};

// The three makers below let a table row name just a class, and a bound where it has one. The
// concrete pointer converts to the base pointer when std::function returns it.
template <typename T>
std::function<std::unique_ptr<Constraint>(Unit*, Unit*)> pair() {
  return [](Unit* a, Unit* b) { return std::make_unique<T>(a, b); };
}
template <typename T>
std::function<std::unique_ptr<Constraint>(Unit*, Unit*)> single() {
  return [](Unit* a, Unit*) { return std::make_unique<T>(a); };
}
template <typename T>
std::function<std::unique_ptr<Constraint>(Unit*, Unit*)> bounded(double bound) {
  // The bound is captured by copy because the lambda is stored in the table and runs long after
  // this call has returned.
  return [bound](Unit* a, Unit*) { return std::make_unique<T>(a, bound); };
}

// Stands in for rows that need no change, since calling an empty std::function would throw.
void noTweak(Unit&, Unit&) {}

const Rect kTen{0, 10, 0, 10};
// Unequal sides expose a mix-up of length and width: a minimum of 8 gives 8 - 10 = -2 for length
// but 8 - 12 = -4 for width.
const Rect kTenByTwelve{0, 10, 0, 12};

// Overlap is judged by the larger of its two extents: 2 by 4 against a minimum of 3 gives 3 - 4 =
// -1, and 2 by 2 gives 1. Inside adds the 0.5 clearance, so an east edge at 8.5 within 10 gives
// 8.5 + 0.5 - 10 = -1. Sharing a named edge takes the squared distance less 1: north edges at 10
// and 10.5 give 0.25 - 1 = -0.75. A window's value is its length less that of its wall, so 4 on a
// wall of 10 gives -6.
const ClassCase kClassCases[] = {
    {"apart by a quarter foot",
     pair<NotIntersect>(),
     kTen,
     {10.25, 20.25, 0, 10},
     noTweak,
     0,
     1,
     1,
     0.25,
     "\nA must not intersect B.\n"},
    {"apart by the clearance",
     pair<NotIntersect>(),
     kTen,
     {10.5, 20.5, 0, 10},
     noTweak,
     0,
     1,
     1,
     0.0,
     "\nA must not intersect B.\n"},
    {"west edge",
     pair<IntersectWestEdge>(),
     {0, 4, 0, 4},
     {2, 12, -1, 9},
     noTweak,
     1,
     1,
     0,
     -12,
     "\nA must intersect B.\n"},
    {"south edge",
     pair<IntersectSouthEdge>(),
     {0, 4, 0, 4},
     {2, 12, -1, 9},
     noTweak,
     2,
     1,
     0,
     -9,
     "\nA must intersect B.\n"},
    {"east edge",
     pair<IntersectEastEdge>(),
     {0, 4, 0, 4},
     {2, 12, -1, 9},
     noTweak,
     3,
     1,
     0,
     -2,
     "\nA must intersect B.\n"},
    {"north edge",
     pair<IntersectNorthEdge>(),
     {0, 4, 0, 4},
     {2, 12, -1, 9},
     noTweak,
     4,
     1,
     0,
     -5,
     "\nA must intersect B.\n"},
    {"overlap 2 by 4",
     pair<IntersectByAtLeast>(),
     {0, 4, 0, 4},
     {2, 12, 0, 10},
     noTweak,
     5,
     1,
     1,
     -1,
     "\nA must intersect B by at least 3.000000'.\n"},
    {"overlap 2 by 2",
     pair<IntersectByAtLeast>(),
     {0, 4, 0, 4},
     {2, 12, 2, 10},
     noTweak,
     5,
     1,
     1,
     1,
     "\nA must intersect B by at least 3.000000'.\n"},
    {"larger minOverlap wins",
     pair<IntersectByAtLeast>(),
     {0, 4, 0, 4},
     {2, 12, 0, 10},
     [](Unit& a, Unit&) { a.minOverlap = 4.5; },
     5,
     1,
     1,
     0.5,
     "\nA must intersect B by at least 4.500000'.\n"},
    {"inside west",
     pair<InsideWestEdge>(),
     {1, 8.5, 2, 6},
     kTen,
     noTweak,
     6,
     1,
     0,
     -0.5,
     "\nA must be inside of B.\n"},
    {"inside south",
     pair<InsideSouthEdge>(),
     {1, 8.5, 2, 6},
     kTen,
     noTweak,
     7,
     1,
     0,
     -1.5,
     "\nA must be inside of B.\n"},
    {"inside east",
     pair<InsideEastEdge>(),
     {1, 8.5, 2, 6},
     kTen,
     noTweak,
     8,
     1,
     0,
     -1,
     "\nA must be inside of B.\n"},
    {"inside north",
     pair<InsideNorthEdge>(),
     {1, 8.5, 2, 6},
     kTen,
     noTweak,
     9,
     1,
     0,
     -3.5,
     "\nA must be inside of B.\n"},
    {"inside with just the clearance",
     pair<InsideNorthEdge>(),
     {0.5, 9.5, 0.5, 9.5},
     kTen,
     noTweak,
     9,
     1,
     0,
     0,
     "\nA must be inside of B.\n"},
    {"valid edge, any side",
     pair<ShareValidEdge>(),
     {1, 10, 1, 10},
     {0, 20, 0, 20},
     noTweak,
     10,
     0,
     1,
     1,
     "\nA must share at least one valid edge with B.\n"},
    {"valid edge, flush",
     pair<ShareValidEdge>(),
     kTen,
     {0, 20, -5, 10},
     noTweak,
     10,
     0,
     1,
     0,
     "\nA must share at least one valid edge with B.\n"},
    {"valid edge, east only",
     [](Unit* a, Unit* b) {
       // Flags run north, south, east, west. The east edges are 10 apart, so the value is 10
       // squared, 100, although the west and south edges are only 1 apart. With all sides allowed
       // the smallest square counts, which gives 1.
       const int eastOnly[kSideCount] = {0, 0, 1, 0};
       return std::make_unique<ShareValidEdge>(a, b, eastOnly);
     },
     {1, 10, 1, 10},
     {0, 20, 0, 20},
     noTweak,
     10,
     0,
     1,
     100,
     "\nA must share at least one valid edge with B.\n"},
    {"valid edge, no side",
     [](Unit* a, Unit* b) {
       // With no side allowed the squares of all four distances are added: 1 + 1 + 100 + 100 =
       // 202. The value therefore cannot reach zero unless all four edges coincide.
       const int none[kSideCount] = {0, 0, 0, 0};
       return std::make_unique<ShareValidEdge>(a, b, none);
     },
     {1, 10, 1, 10},
     {0, 20, 0, 20},
     noTweak,
     10,
     0,
     1,
     202,
     "\nA must share at least one valid edge with B.\n"},
    {"north within a foot",
     pair<ShareNorthEdge>(),
     kTen,
     {-5, 20, -3, 10.5},
     noTweak,
     11,
     1,
     1,
     -0.75,
     "\nA must share North edge with B.\n"},
    {"south",
     pair<ShareSouthEdge>(),
     kTen,
     {-5, 20, -3, 10.5},
     noTweak,
     12,
     1,
     1,
     8,
     "\nA must share South edge with B.\n"},
    {"east",
     pair<ShareEastEdge>(),
     kTen,
     {-5, 20, -3, 10.5},
     noTweak,
     13,
     1,
     1,
     99,
     "\nA must share East edge with B.\n"},
    {"west",
     pair<ShareWestEdge>(),
     kTen,
     {-5, 20, -3, 10.5},
     noTweak,
     14,
     1,
     1,
     24,
     "\nA must share West edge with B.\n"},
    {"min area", bounded<MinArea>(100), kTenByTwelve, kTen, noTweak, 15, 1, 1, -20,
     "\nA area must be > 100.000000 sq. ft.\n"},
    {"min length", bounded<MinLength>(8), kTenByTwelve, kTen, noTweak, 16, 1, 0, -2,
     "\nA length must be > 8.000000'.\n"},
    {"min width", bounded<MinWidth>(8), kTenByTwelve, kTen, noTweak, 17, 1, 0, -4,
     "\nA width must be > 8.000000'.\n"},
    {"max length", bounded<MaxLength>(100), kTenByTwelve, kTen, noTweak, 18, 1, 0, -90,
     "\nA length must be < 100.000000'.\n"},
    {"max width", bounded<MaxWidth>(11), kTenByTwelve, kTen, noTweak, 19, 1, 0, 1,
     "\nA width must be < 11.000000'.\n"},
    {"length to width", single<LengthToWidthRatio>(), kTenByTwelve, kTen, noTweak, 20, 1, 0, -5.2,
     "\nA length to width ratio is invalid.\n"},
    {"width to length", single<WidthToLengthRatio>(), kTenByTwelve, kTen, noTweak, 21, 1, 0, -8,
     "\nA width to length ratio is invalid.\n"},
    {"north window", single<NorthWindowFits>(), kTenByTwelve, kTen,
     [](Unit& a, Unit&) { a.northWindow = 4; }, 22, 1, 0, -6,
     "\nA north window length must be < room length.\n"},
    {"south window", single<SouthWindowFits>(), kTenByTwelve, kTen,
     [](Unit& a, Unit&) { a.southWindow = 11; }, 23, 1, 0, 1,
     "\nA south window length must be < room length.\n"},
    {"east window", single<EastWindowFits>(), kTenByTwelve, kTen,
     [](Unit& a, Unit&) { a.eastWindow = 3; }, 24, 1, 0, -9,
     "\nA east window length must be < room widt.\n"},
    {"west window", single<WestWindowFits>(), kTenByTwelve, kTen,
     [](Unit& a, Unit&) { a.westWindow = 12.5; }, 25, 1, 0, 0.5,
     "\nA west window length must be < room width.\n"},
    {"natural light", bounded<MinNaturalLight>(100), kTenByTwelve, kTen,
     [](Unit& a, Unit&) { a.southWindow = 4; }, 26, 1, 1, 100 - 8937.18,
     "\nA must receive > 100.000000 lumens of natrual lighting per year.\n"},
};

// Holds no state of its own; each row of the table becomes one separate test.
class ConstraintClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ConstraintClassTest, ValueDescriptionAndTable) {
  const ClassCase& c = GetParam();
  // A building of two units is enough, since the constraints are made directly and never added to
  // its tables.
  Building b(2);
  Unit& a = *b.units[0];
  Unit& other = *b.units[1];
  a.setName("A");
  other.setName("B");
  placeUnit(a, c.a.west, c.a.east, c.a.south, c.a.north);
  placeUnit(other, c.b.west, c.b.east, c.b.south, c.b.north);
  // Runs after placement and before the constraint is made, so windows and minimum overlaps are in
  // place when it is built and evaluated.
  c.tweak(a, other);

  const std::unique_ptr<Constraint> constraint = c.make(&a, &other);
  EXPECT_EQ(constraint->code, c.code);
  EXPECT_EQ(constraint->inequality, c.inequality);
  EXPECT_EQ(constraint->nonlinear, c.nonlinear);
  // A tolerance is needed because values such as -5.2 have no exact binary form.
  EXPECT_NEAR(constraint->evaluate(), c.value, 1e-9);
  // The reports and the drawings' lists of violated constraints use these
  // words.
  EXPECT_EQ(constraint->description(), c.description);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. Several rows share a code, so the label is added to it: code 0 with "apart by the
// clearance" becomes 0_apart_by_the_clearance.
INSTANTIATE_TEST_SUITE_P(AllClasses, ConstraintClassTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& caseInfo) {
                           std::string name = std::to_string(caseInfo.param.code) + "_";
                           for (const char* p = caseInfo.param.label; *p; ++p) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// When exactly one side is allowed, value holds that side's index in the flags, so south gives 1.
// With several sides allowed, or with no flags passed, it is -1.
TEST(ShareValidEdgeTest, ValueNamesTheOnlyAllowedSide) {
  Building b(2);
  const int southOnly[kSideCount] = {0, 1, 0, 0};
  const int northAndWest[kSideCount] = {1, 0, 0, 1};
  EXPECT_EQ(ShareValidEdge(b.units[0].get(), b.units[1].get(), southOnly).value, 1.0);
  EXPECT_EQ(ShareValidEdge(b.units[0].get(), b.units[1].get(), northAndWest).value, -1.0);
  EXPECT_EQ(ShareValidEdge(b.units[0].get(), b.units[1].get()).value, -1.0);
}

struct FactoryCase {
  int code;
  // The value as read from a file. Where the type has a fixed value, 7 is passed because it
  // differs from every expected result, so a value wrongly taken from the file would show.
  double fileValue;
  double expectedValue;
};

// Only codes 15 to 19 keep the file's number, as their bound. The rest ignore it: 0 and 6 to 9
// take the 0.5 clearance, 10 takes -1 for any side, and the others take 0.
TEST(MakeConstraintTest, KnownCodesTakeTheirTypesValueOrTheFilesBound) {
  const FactoryCase cases[] = {
      {0, 7, 0.5},  {1, 7, 0},    {2, 7, 0},   {3, 7, 0},      {4, 7, 0},   {5, 7, 0},
      {6, 7, 0.5},  {7, 7, 0.5},  {8, 7, 0.5}, {9, 7, 0.5},    {10, 7, -1}, {11, 7, 0},
      {12, 7, 0},   {13, 7, 0},   {14, 7, 0},  {15, 120, 120}, {16, 9, 9},  {17, 9.5, 9.5},
      {18, 40, 40}, {19, 41, 41}, {22, 7, 0},  {23, 7, 0},     {24, 7, 0},  {25, 7, 0},
  };
  Building b(2);
  Unit* a = b.units[0].get();
  Unit* other = b.units[1].get();
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(c.code);
    std::unique_ptr<Constraint> made;
    EXPECT_EQ(captureStdout([&] { made = makeConstraint(c.code, a, other, c.fileValue); }), "");
    // Stops the test here on null, since the checks below dereference the result.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->code, c.code);
    EXPECT_EQ(made->value, c.expectedValue);
    EXPECT_EQ(made->unitA, a);
    // Codes of one unit are made for unit a alone.
    EXPECT_EQ(made->unitB, c.code >= kMinArea ? a : other);
  }
}

// The reader of a design file notes the skipped record; the factory only
// makes nothing, and prints nothing.
TEST(MakeConstraintTest, UnknownCodesMakeNothingAndPrintNothing) {
  Building b(1);
  Unit* a = b.units[0].get();
  // Codes 20, 21 and 26 do have constraint classes, the two ratios and natural light, but the
  // factory does not make them. The others lie outside the range of codes in the class table, on
  // both ends.
  for (int code : {20, 21, 26, 27, -1, 1000}) {
    SCOPED_TRACE(code);
    std::unique_ptr<Constraint> made;
    EXPECT_EQ(captureStdout([&] { made = makeConstraint(code, a, a, 1.0); }), "");
    EXPECT_EQ(made, nullptr);
  }
}

}  // namespace
}  // namespace planwright
