// The constant monthly climate and daylight coefficients of the energy model.
// Monthly tables are indexed from 1 (entry 0 is unused) so the formulas read
// as written: month m = 1..12, or season step m = 1..6.
#pragma once

namespace planwright {

struct ClimateData {
  double southDaylightA[13] = {0, 20, 26, 65, 52.5, 46, 35, 46, 52.5, 65, 26, 20, 15};
  double southDaylightB[13] = {0, 20, 23, 13.5, 12, 11, 10, 11, 12, 13.5, 23, 20, 18};
  double westDaylight[13] = {0, 10, 12.5, 7, 7, 7, 7, 7, 7, 7, 12.5, 10, 8};
  double coolingDelta[7] = {0, 1.88, 9.02, 18.5, 23.3, 22.0, 15.6};
  double heatingDelta[7] = {0, 52.4, 50.4, 41.0, 27.1, 35.8, 46.6};
  double southSolar[7] = {0, 83, 53, 45, 52, 80, 124};
  double westSolar[7] = {0, 27, 30, 32, 31, 28, 22};
  double southWallFactor[7] = {0, 0.45, 0.38, 0.34, 0.38, 0.45, 0.57};
  double westWallFactor[7] = {0, 0.35, 0.35, 0.37, 0.35, 0.35, 0.3};
  double solarGainFactor = 0.51;
  double southWindowFactor = 0.57;
  double westWindowFactor = 0.19;
  double heatingFactor = 0.3;
  double lightingFactor = 0.68;
  double lightingEfficacy = 80;
};

constexpr int kMonths = 12;
constexpr int kSeasonSteps = 6;

}  // namespace planwright
