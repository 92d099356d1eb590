// One design: its units (unit 0 is the boundary), the objective catalogue and
// the active objectives, the constraint types, the four constraint tables, the
// climate table and the tunneling reference design.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/climate_data.h"
#include "model/constraint.h"
#include "model/constraint_index.h"
#include "model/constraint_type.h"
#include "model/limits.h"
#include "model/objective.h"
#include "model/unit.h"

namespace planwright {

constexpr int kBoundary = 0;  // index of the boundary unit

// Energy model parameters of a new building.
constexpr double kDefaultWallU = 0.08;
constexpr double kDefaultWindowU = 0.5;
constexpr double kDefaultGlazingTransmittance = 0.7;
constexpr double kDefaultLightingCostScale = 120;
constexpr double kDefaultDaylightScale = 500;

// The room, accessway, window and default-constraint operations go through
// the seven constraint types, so they need a building set up with them
// (makeStartupBuilding in building_setup.h); a bare Building(n) only stores
// units, as the tunneling reference design does.
class Building {
 public:
  // A building with n units made as by addUnit(), empty lists and tables.
  explicit Building(int n);
  ~Building();
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;

  int unitCount = 0;
  std::array<std::unique_ptr<Unit>, kMaxUnits> units;
  int objectiveCount = 0;
  std::array<std::unique_ptr<Objective>, kMaxObjectives> objectives;
  int constraintTypeCount = 0;
  std::array<std::unique_ptr<ConstraintType>, kMaxConstraintTypes> constraintTypes;
  int activeObjectiveCount = 0;
  std::array<Objective*, kMaxActiveObjectives> activeObjectives{};
  // Indexed [inequality][nonlinear] (see ConstraintTable), each in insertion
  // order. A table grows with the design up to kMaxConstraintsPerTable; its
  // vector always holds exactly constraintCounts entries, and the look-up
  // index lists exactly what the tables hold: only addConstraint and the
  // removals change them, and they keep the three together.
  int constraintCounts[2][2] = {{0, 0}, {0, 0}};
  std::vector<std::unique_ptr<Constraint>> constraints[2][2];
  std::unique_ptr<ClimateData> climate;
  double wallU = kDefaultWallU;
  double windowU = kDefaultWindowU;
  double glazingTransmittance = kDefaultGlazingTransmittance;
  double lightingCostScale = kDefaultLightingCostScale;
  double daylightScale = kDefaultDaylightScale;
  double referenceObjective = 0.0;
  std::unique_ptr<Building> referenceDesign;

  // --- Units (building.cpp) ---------------------------------------------
  int getUnitCount() const { return unitCount; }
  Unit* boundary() const { return units[kBoundary].get(); }
  // A new Plain unit named "Unit" at the end; its index, or -1 when full.
  int addUnit();
  int addUnit(double wallHeight);
  // Rooms of a kind with their default constraints and size limits; each
  // returns the new index, or -1 (changing nothing) when the building or a
  // constraint table is full.
  int addRoom();
  int addLivingRoom();
  int addDiningRoom();
  int addBathroom();
  int addBedroom();
  int addKitchen();
  int addHall();
  // A zero-size accessway between a and b, tied to both; its index, or -1
  // (changing nothing) when the building or a constraint table is full.
  int addAccessway(Unit* a, Unit* b);
  // Deletes unit i with its constraints and the accessways joined to it.
  // Refuses (returns false) the boundary and indexes outside the building.
  bool deleteUnit(int i);
  void deleteAllButBoundary();
  // Deletes every unit, the boundary too. Only loading a design and the
  // destructor do this: everything else relies on the boundary existing.
  void deleteAllUnits();
  // Default constraints of a room / an accessway; false when a table was full.
  bool applyRoomDefaults(Unit* u);
  bool applyAccesswayDefaults(Unit* u);
  void recenter();
  void resizeBoundary(double margin);
  void placeAccessways();

  // --- Objectives (objective.cpp) ------------------------------------------
  int addObjective(std::unique_ptr<Objective> o);
  void activateObjective(Objective* o);
  int isObjectiveActive(int id) const;
  void deactivateObjective(const Objective* o);
  double sumObjectives() const;
  double weightedObjective() const;

  // --- Constraint types and tables (constraint_tables.cpp) ------------------
  int addConstraintType(std::unique_ptr<ConstraintType> t);
  ConstraintType* constraintType(ConstraintTypePosition position) const {
    return constraintTypes[position].get();
  }
  // Files c in its table; the table's new count, or -1 (c destroyed) when full.
  int addConstraint(std::unique_ptr<Constraint> c);
  // Whether table [inequality][nonlinear] can take `count` more constraints.
  bool tableHasRoom(int inequality, int nonlinear, int count = 1) const;
  int totalConstraintCount() const;
  Constraint* findConstraint(int code, const Unit* a, const Unit* b) const;
  void setConstraintValue(int code, const Unit* a, const Unit* b, double v);
  int hasConstraint(int code, const Unit* a, const Unit* b) const;
  int hasConstraintFrom(int code, const Unit* u) const;
  int hasConstraintNaming(int code, const Unit* u) const;
  void removeConstraintsOfUnit(const Unit* u);
  void removeConstraintsFrom(int code, const Unit* u);
  void removeConstraintsNaming(int code, const Unit* u);
  void removeConstraint(int code, const Unit* a, const Unit* b);
  void removeConstraintWithValue(int code, const Unit* a, const Unit* b, double v);
  int isViolated(const Constraint& c) const;

  // Calls f(constraint) for every constraint in table order: [0][0], [0][1],
  // [1][0], [1][1], each in insertion order.
  template <typename F>
  void forEachConstraint(F&& f) const {
    for (int inequality = 0; inequality < 2; ++inequality)
      for (int nonlinear = 0; nonlinear < 2; ++nonlinear)
        for (int k = 0; k < constraintCounts[inequality][nonlinear]; ++k)
          f(*constraints[inequality][nonlinear][k]);
  }

  // --- Energy model (energy_model.cpp) --------------------------------------
  double southWindowArea() const;
  double westWindowArea() const;
  double northWindowArea() const;
  double eastWindowArea() const;
  double windowArea() const;
  double southWallArea() const;
  double northWallArea() const;
  double eastWallArea() const;
  double westWallArea() const;
  double wallArea() const;
  double heatingCost() const;
  double coolingCost() const;
  double lightingCost() const;

  // --- Reports to standard output (reports.cpp) -----------------------------
  void reportObjectives() const;
  void reportViolations() const;
  void listConstraints() const;
  void listConstraintsOf(const Unit* u) const;

 private:
  int addRoomOfKind(const char* name, int kind, double minArea, double minLength, double minWidth,
                    double maxLength, double maxWidth);
  void setSizeValues(const Unit* u, double minArea, double minLength, double minWidth,
                     double maxLength, double maxWidth);
  void destroyUnit(Unit* u);
  template <typename Match>
  void removeConstraintsIf(Match&& match);
  void removeAllConstraints();

  ConstraintIndex index_;
};

}  // namespace planwright
