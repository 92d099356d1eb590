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

double windowAreaOnSide(const Building& b, int side) {
  double sum = 0.0;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    sum += u.windowFlags[side] * u.windowLength(side) * u.windowHeight;
  }
  return sum;
}

}  // namespace

double Building::southWindowArea() const {
  return windowAreaOnSide(*this, South);
}
double Building::westWindowArea() const {
  return windowAreaOnSide(*this, West);
}
double Building::northWindowArea() const {
  return windowAreaOnSide(*this, North);
}
double Building::eastWindowArea() const {
  return windowAreaOnSide(*this, East);
}

double Building::windowArea() const {
  return southWindowArea() + westWindowArea() + eastWindowArea() + northWindowArea();
}

double Building::southWallArea() const {
  return boundary()->length() * boundary()->wallHeight - southWindowArea();
}
double Building::northWallArea() const {
  return boundary()->length() * boundary()->wallHeight - northWindowArea();
}
double Building::eastWallArea() const {
  return boundary()->width() * boundary()->wallHeight - eastWindowArea();
}
double Building::westWallArea() const {
  return boundary()->width() * boundary()->wallHeight - westWindowArea();
}

double Building::wallArea() const {
  return southWallArea() + northWallArea() + eastWallArea() + westWallArea();
}

double Building::heatingCost() const {
  const ClimateData& c = *climate;
  const double windows = windowArea();
  const double walls = wallArea();
  double cost = 0.0;
  for (int m = 1; m <= kSeasonSteps; ++m) {
    cost += (windows * windowU + walls * wallU) *
            (kHeatingLoadFactor * c.heatingFactor * c.heatingDelta[m]);
  }
  return cost;
}

double Building::coolingCost() const {
  const ClimateData& c = *climate;
  const double sw = southWindowArea();
  const double ww = westWindowArea();
  const double sa = southWallArea();
  const double wa = westWallArea();
  double cost = 0.0;
  for (int m = 1; m <= kSeasonSteps; ++m) {
    const double walls =
        c.coolingDelta[m] * (wa * c.westWallFactor[m] * wallU + sa * c.southWallFactor[m] * wallU);
    const double glazing = c.coolingDelta[m] *
                           (ww * windowU * c.westWindowFactor + sw * windowU * c.southWindowFactor);
    const double solar = ww * c.westSolar[m] * c.solarGainFactor * c.westWindowFactor +
                         sw * c.southSolar[m] * c.solarGainFactor * c.southWindowFactor;
    cost += walls + glazing + solar;
  }
  return cost;
}

double Building::lightingCost() const {
  const ClimateData& c = *climate;
  const double k = kMicro * lightingCostScale * c.lightingFactor / c.lightingEfficacy;
  const double sw = southWindowArea();
  const double ww = westWindowArea();
  double saving = 0.0;
  for (int m = 1; m <= kMonths; ++m) {
    saving +=
        ww * c.westDaylight[m] * kMonthlyDaylightFactor * daylightScale * glazingTransmittance * k +
        sw * (c.southDaylightA[m] + c.southDaylightB[m]) * kMonthlyDaylightFactor * daylightScale *
            glazingTransmittance * k;
  }
  const Unit& site = *boundary();
  return ((site.width() * site.length()) * kLightingPowerPerArea) * c.lightingFactor - saving;
}

double Unit::daylight() const {
  const ClimateData& c = *climate;
  const double transmittance = building->glazingTransmittance;
  const double perLumen = kMilli / c.lightingEfficacy;
  double south = 0.0;
  for (int m = 1; m <= kMonths; ++m) {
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
