// The steady-state energy model: window and wall sums, heating, cooling and
// lighting cost of the building, and the natural light of a unit. The facade
// is the boundary's perimeter times its wall height; windows are the units'
// windows. Formulas keep the order and grouping of the model's definition so
// results match its published figures to the last digit that matters.
#include "model/building.h"

namespace planwright {

namespace {

// Photometric and geometric constants of the model.
constexpr double kMonthlyDaylightFactor = 90;
constexpr double kUnitDaylightLux = 865;
constexpr double kLightingPowerPerArea = 4.32;
constexpr double kHeatingLoadFactor = 0.8;
constexpr double kMicro = 1e-6;
constexpr double kMilli = 0.001;

// The window and opaque wall areas of the four facades, from one pass over
// the units: the costs need several of them per evaluation.
struct Facades {
  double window[kSideCount] = {0, 0, 0, 0};
  double wall[kSideCount] = {0, 0, 0, 0};
  // Windows are added south, west, east, north, but walls south, north, east, west. Floating-point
  // sums depend on their order, so making the two alike could change the last digits.
  double windowTotal() const { return window[South] + window[West] + window[East] + window[North]; }
  double wallTotal() const { return wall[South] + wall[North] + wall[East] + wall[West]; }
};

Facades facadesOf(const Building& b) {
  Facades f;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    // The flag works as a factor: width 2 and height 1.5 add 3 when it is 1 and nothing when it is
    // 0, whatever width the unit still holds.
    f.window[North] += u.windowFlags[North] * u.northWindow * u.windowHeight;
    f.window[South] += u.windowFlags[South] * u.southWindow * u.windowHeight;
    f.window[East] += u.windowFlags[East] * u.eastWindow * u.windowHeight;
    f.window[West] += u.windowFlags[West] * u.westWindow * u.windowHeight;
  }
  const Unit& site = *b.boundary();
  // South and north walls run along the site's length, east and west along its width. With length
  // 10, wall height 3 and 6 of south windows, the south wall is 30 - 6 = 24. The window sums must
  // be complete before this point.
  f.wall[South] = site.length() * site.wallHeight - f.window[South];
  f.wall[North] = site.length() * site.wallHeight - f.window[North];
  f.wall[East] = site.width() * site.wallHeight - f.window[East];
  f.wall[West] = site.width() * site.wallHeight - f.window[West];
  return f;
}

}  // namespace

// Each of these area methods makes a full pass over the units. Code that needs several areas
// should call facadesOf once and keep the result, as the cost methods do.
double Building::southWindowArea() const {
  return facadesOf(*this).window[South];
}
double Building::westWindowArea() const {
  return facadesOf(*this).window[West];
}
double Building::northWindowArea() const {
  return facadesOf(*this).window[North];
}
double Building::eastWindowArea() const {
  return facadesOf(*this).window[East];
}

double Building::windowArea() const {
  return facadesOf(*this).windowTotal();
}

double Building::southWallArea() const {
  return facadesOf(*this).wall[South];
}
double Building::northWallArea() const {
  return facadesOf(*this).wall[North];
}
double Building::eastWallArea() const {
  return facadesOf(*this).wall[East];
}
double Building::westWallArea() const {
  return facadesOf(*this).wall[West];
}

double Building::wallArea() const {
  return facadesOf(*this).wallTotal();
}

double Building::heatingCost() const {
  const ClimateData& c = *climate;
  const Facades f = facadesOf(*this);
  const double windows = f.windowTotal();
  const double walls = f.wallTotal();
  double cost = 0.0;
  // The climate tables are read from entry 1 to kSeasonSteps inclusive; entry 0 is not used.
  for (int m = 1; m <= kSeasonSteps; ++m) {
    // All four facades lose heat alike here. With windows 10 at windowU 3 and walls 50 at wallU
    // 0.5 the first bracket is 30 + 25 = 55; a heatingFactor of 1 and a delta of 2 make the step
    // 55 * 1.6 = 88.
    cost += (windows * windowU + walls * wallU) *
            (kHeatingLoadFactor * c.heatingFactor * c.heatingDelta[m]);
  }
  return cost;
}

double Building::coolingCost() const {
  const ClimateData& c = *climate;
  const Facades f = facadesOf(*this);
  // Only the south and west facades enter the cooling cost; north and east areas reach it in no
  // term.
  const double sw = f.window[South];
  const double ww = f.window[West];
  const double sa = f.wall[South];
  const double wa = f.wall[West];
  double cost = 0.0;
  for (int m = 1; m <= kSeasonSteps; ++m) {
    const double walls =
        c.coolingDelta[m] * (wa * c.westWallFactor[m] * wallU + sa * c.southWallFactor[m] * wallU);
    const double glazing = c.coolingDelta[m] *
                           (ww * windowU * c.westWindowFactor + sw * windowU * c.southWindowFactor);
    // Unlike walls and glazing, this term is not multiplied by coolingDelta, so a step whose delta
    // is 0 still adds its solar gain.
    const double solar = ww * c.westSolar[m] * c.solarGainFactor * c.westWindowFactor +
                         sw * c.southSolar[m] * c.solarGainFactor * c.southWindowFactor;
    cost += walls + glazing + solar;
  }
  return cost;
}

double Building::lightingCost() const {
  const ClimateData& c = *climate;
  // k gathers the factors that are the same for every month. lightingEfficacy is a divisor and
  // must not be 0.
  const double k = kMicro * lightingCostScale * c.lightingFactor / c.lightingEfficacy;
  const Facades f = facadesOf(*this);
  const double sw = f.window[South];
  const double ww = f.window[West];
  double saving = 0.0;
  for (int m = 1; m <= kMonths; ++m) {
    // West daylight comes from one table, south daylight from the sum of two.
    saving +=
        ww * c.westDaylight[m] * kMonthlyDaylightFactor * daylightScale * glazingTransmittance * k +
        sw * (c.southDaylightA[m] + c.southDaylightB[m]) * kMonthlyDaylightFactor * daylightScale *
            glazingTransmittance * k;
  }
  const Unit& site = *boundary();
  // The cost of lighting the whole site area, less what daylight saves, so larger south or west
  // windows lower it where their daylight factors are positive. A site of 10 by 20 starts from 200
  // * 4.32 = 864, times lightingFactor.
  return ((site.width() * site.length()) * kLightingPowerPerArea) * c.lightingFactor - saving;
}

// Uses the unit's own south and west windows, so one with windows only to the north or east gets
// 0. Both climate and building are followed without a check and must be set, which is why
// restoreSnapshot puts them back after copying a unit.
double Unit::daylight() const {
  const ClimateData& c = *climate;
  const double transmittance = building->glazingTransmittance;
  const double perLumen = kMilli / c.lightingEfficacy;
  double south = 0.0;
  for (int m = 1; m <= kMonths; ++m) {
    // The window's area is width times height, so 2 by 1.5 counts as 3. The fixed kUnitDaylightLux
    // stands where lightingCost uses the building's daylightScale, so changing that scale does not
    // alter this result.
    south +=
        perLumen * ((c.southDaylightA[m] + c.southDaylightB[m]) * (southWindow * windowHeight) *
                    kMonthlyDaylightFactor * kUnitDaylightLux * transmittance);
  }
  double west = 0.0;
  for (int m = 1; m <= kMonths; ++m) {
    west += perLumen * (c.westDaylight[m] * (westWindow * windowHeight) * kMonthlyDaylightFactor *
                        kUnitDaylightLux * transmittance);
  }
  return south + west;
}

}  // namespace planwright
