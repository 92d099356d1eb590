// Given the problems' own callbacks, the gradient routines evaluate in the
// building directly instead of calling back once per variable. On small
// designs of every kind of unit, with all objectives active, their gradients
// must be the plain forward differences bit for bit, whether or not the
// building already holds the point, and the building must hold it afterwards.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fsqp/finite_difference.h"
#include "model/building_setup.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {
namespace {

constexpr double kStep = 0.001;

void activateAllObjectives(Building& b) {
  for (int k = 0; k < kCatalogueObjectiveCount; ++k) b.activateObjective(b.objectives[k].get());
  b.objectives[kWastedSpaceObjective]->weight = 2.5;  // weights must carry through
}

// Rooms moved off their defaults so that their constraints have slopes.
void spread(Building& b) {
  for (int i = 1; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    u.x = 3.5 * i - 7;
    u.y = 1.25 - 2.0 * i;
    u.northExtent += 0.3 * i;
    u.westExtent -= 0.2 * i;
  }
}

std::unique_ptr<Building> rooms() {
  auto b = makeStartupBuilding();
  b->addBedroom();
  b->addLivingRoom();
  b->addKitchen();
  return b;
}

std::unique_ptr<Building> hallAndAccessways() {
  auto b = makeStartupBuilding();
  const int room = b->addRoom();
  const int hall = b->addHall();
  const int bath = b->addBathroom();
  b->addAccessway(b->units[room].get(), b->units[hall].get());
  b->addAccessway(b->units[hall].get(), b->units[bath].get());
  return b;
}

std::unique_ptr<Building> windows() {
  auto b = makeStartupBuilding();
  const int bed = b->addBedroom();
  const int living = b->addLivingRoom();
  Unit& first = *b->units[bed];
  first.windowFlags[North] = first.windowFlags[West] = 1;
  first.setWindowLength(North, 2.5);
  first.setWindowLength(West, 3);
  Unit& second = *b->units[living];
  second.windowFlags[South] = second.windowFlags[East] = second.windowFlags[West] = 1;
  second.setWindowLength(South, 4);
  second.setWindowLength(East, 1.5);
  second.setWindowLength(West, 2);
  b->boundary()->windowFlags[South] = 1;
  b->boundary()->setWindowLength(South, 6);
  return b;
}

struct Design {
  const char* name;
  std::unique_ptr<Building> (*make)();
};
const Design kDesigns[] = {
    {"rooms", rooms}, {"hall and accessways", hallAndAccessways}, {"windows", windows}};

struct Problem {
  const char* name;
  fsqp::FunctionCallback function;
  fsqp::GradientCallback direct;
  int (*functions)(const Building&);  // how many numbers j the problem has
};
const Problem kProblems[] = {
    {"objective", objectiveCallback, objectiveGradientSkipping, [](const Building&) { return 1; }},
    {"constraints", constraintCallback, constraintGradientSkipping,
     [](const Building& b) { return normalProblemCounts(b).total(); }},
    {"tunneling constraints", tunnelingConstraintCallback, tunnelingConstraintGradientSkipping,
     [](const Building& b) { return tunnelingProblemCounts(b).total(); }},
};

// The building before the direct routine runs: holding x, as after the
// solver's evaluation at x, or holding another point the callbacks wrote.
enum class Before { HoldsX, HoldsAnotherPoint };

std::vector<double> variablesOf(const Building& b) {
  std::vector<double> x(designVariableCount(b));
  getDesignVariables(b, x.data(), static_cast<int>(x.size()));
  return x;
}

void giveReference(Building& b, const std::vector<double>& x) {
  b.referenceDesign = std::make_unique<Building>(b.unitCount);
  for (int i = 0; i < b.unitCount; ++i)
    for (int side = 0; side < kSideCount; ++side)
      b.referenceDesign->units[i]->windowFlags[side] = b.units[i]->windowFlags[side];
  setDesignVariables(x.data(), *b.referenceDesign, static_cast<int>(x.size()));
  b.referenceDesign->boundary()->x -= 1.5;
  b.referenceObjective = b.sumObjectives() - 10;
}

TEST(DirectGradientTest, EqualThePlainDifferencesOnSmallDesigns) {
  for (const Design& design : kDesigns) {
    auto b = design.make();
    activateAllObjectives(*b);
    spread(*b);
    const std::vector<double> x = variablesOf(*b);
    giveReference(*b, x);
    std::vector<double> elsewhere = x;
    for (double& v : elsewhere) v += 0.75;
    const int n = static_cast<int>(x.size());
    CallbackData data(b.get());
    for (const Problem& p : kProblems) {
      const int count = p.functions(*b);
      ASSERT_GT(count, 0) << design.name << ", " << p.name;
      for (int j = 1; j <= count; ++j) {
        for (const Before before : {Before::HoldsX, Before::HoldsAnotherPoint}) {
          const std::string where = std::string(design.name) + ", " + p.name + " " +
                                    std::to_string(j) +
                                    (before == Before::HoldsX ? ", at x" : ", elsewhere");
          double value = 0;
          p.function(n, j, x.data(), &value, &data);
          std::vector<double> plain(n, -1), direct(n, -1);
          fsqp::forwardDifferenceGradient(n, j, x.data(), value, plain.data(), p.function, kStep,
                                          &data);
          double unused = 0;
          p.function(n, j, (before == Before::HoldsX ? x : elsewhere).data(), &unused, &data);
          p.direct(n, j, x.data(), value, direct.data(), p.function, kStep, &data);
          ASSERT_EQ(direct, plain) << where;
          ASSERT_EQ(variablesOf(*b), x) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace planwright
