// Frame drawing time of the front end: a generated design of wings of rooms
// (500 units unless --units says otherwise, up to the full building) drawn
// by the program's own displayFrame in a 600x600 GLUT window, in every
// floor-plan mode and in two hall display modes, each frame timed up to
// glFinish() so rasterisation counts as well as command submission. Prints
// a table of median, 90th percentile and minimum frame time per mode.
//
// Meant to run under Xvfb with Mesa's llvmpipe (run_frame_bench.sh sets
// that up). It measures and reports; it checks nothing about time.
//
//   frame_time_bench [--units=N] [--frames=N] [--warmup=N] [--tilt=DEGREES]
//                    [--snapshot=PREFIX]
//
// --tilt views the plan obliquely (north away from the eye) instead of from
// straight above; --snapshot writes each mode's frame to PREFIX-hH-fF.ppm.

#include <GL/freeglut.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/camera.h"
#include "gui/drawing_rules.h"
#include "gui/floorplan_drawing.h"
#include "gui/front_end.h"
#include "gui/glut_app.h"
#include "large_design.h"
#include "model/building.h"
#include "optimizer/optimizer_state.h"

namespace planwright::bench {
namespace {

constexpr int kWindowSize = 600;  // as the program opens it
constexpr double kFrameBudgetMs = 16.0;
constexpr double kFitMargin = 1.05;  // the design fills 1/1.05 of the tighter view axis
constexpr double kPi = 3.14159265358979323846;

// Accessways come from the generator at zero size, as the program adds them
// before the optimizer has run; here each is given a corridor's size so it
// rasterises: from one room's centre to the other's, this wide.
constexpr double kAccesswayHalfWidth = 1.5;
// One room in four without a window gets one on a side other than south, so
// panes of every orientation are drawn.
constexpr int kExtraWindowEvery = 4;
constexpr double kExtraWindowLength = 4.0;

struct Options {
  int units = 500;  // a multiple of 20
  int frames = 200;
  int warmup = 20;
  double tiltDegrees = 0;      // 0: plan view from above, as the program starts
  std::string snapshotPrefix;  // empty: no snapshots
};

bool readIntOption(const char* arg, const char* prefix, int& value) {
  const std::size_t n = std::strlen(prefix);
  if (std::strncmp(arg, prefix, n) != 0) return false;
  value = std::atoi(arg + n);
  return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (readIntOption(arg, "--units=", options.units) ||
        readIntOption(arg, "--frames=", options.frames) ||
        readIntOption(arg, "--warmup=", options.warmup)) {
      continue;
    }
    if (std::strncmp(arg, "--tilt=", 7) == 0) {
      options.tiltDegrees = std::atof(arg + 7);
      continue;
    }
    if (std::strncmp(arg, "--snapshot=", 11) == 0) {
      options.snapshotPrefix = arg + 11;
      continue;
    }
    std::fprintf(stderr,
                 "usage: %s [--units=N] [--frames=N] [--warmup=N] [--tilt=DEGREES] "
                 "[--snapshot=PREFIX]\n",
                 argv[0]);
    return false;
  }
  if (options.frames < 1 || options.warmup < 0) {
    std::fprintf(stderr, "frame_time_bench: --frames must be at least 1, --warmup at least 0\n");
    return false;
  }
  if (options.units < 20 || options.units > kMaxUnits || options.units % 20 != 0) {
    std::fprintf(stderr, "frame_time_bench: --units must be a multiple of 20 from 20 to %d\n",
                 kMaxUnits);
    return false;
  }
  return true;
}

void noDisplay() {}

// --- The design ------------------------------------------------------------

struct DesignFacts {
  int units = 0;
  int enclosures = 0;
  int rooms = 0;
  int accessways = 0;
  int windowsBySide[kSideCount] = {0, 0, 0, 0};
  int extraWindowsRefused = 0;
  int labelCharacters = 0;  // name mode 2, before a hall display mode hides any
};

bool isRoom(const Unit& u) {
  return u.index != kBoundary && u.kind != Enclosure && u.kind != Accessway;
}

bool hasWindow(const Unit& u) {
  for (int side = 0; side < kSideCount; ++side) {
    if (u.windowFlags[side] != 0) return true;
  }
  return false;
}

void sizeAccessways(Building& b) {
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (u.kind != Accessway || u.endA == nullptr || u.endB == nullptr) continue;
    const double ax = u.endA->centerX(), ay = u.endA->centerY();
    const double bx = u.endB->centerX(), by = u.endB->centerY();
    u.x = (ax + bx) / 2;
    u.y = (ay + by) / 2;
    u.eastExtent = u.westExtent = std::max(std::abs(bx - ax) / 2, kAccesswayHalfWidth);
    u.northExtent = u.southExtent = std::max(std::abs(by - ay) / 2, kAccesswayHalfWidth);
  }
}

int openExtraWindows(Building& b) {
  static constexpr int kSides[] = {North, East, West};
  int refused = 0, candidate = 0, opened = 0;
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    if (!isRoom(u) || hasWindow(u)) continue;
    if (candidate++ % kExtraWindowEvery != 0) continue;
    const int side = kSides[opened % 3];
    if (!u.addWindow(side)) {
      ++refused;
      continue;
    }
    u.setWindowLength(side, std::min(kExtraWindowLength, u.length() / 2));
    ++opened;
  }
  return refused;
}

DesignFacts describe(const Building& b, int extraWindowsRefused) {
  DesignFacts facts;
  facts.units = b.unitCount;
  facts.extraWindowsRefused = extraWindowsRefused;
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (u.kind == Enclosure) ++facts.enclosures;
    if (u.kind == Accessway) ++facts.accessways;
    if (isRoom(u)) ++facts.rooms;
    for (int side = 0; side < kSideCount; ++side) {
      if (u.windowFlags[side] != 0) ++facts.windowsBySide[side];
    }
    facts.labelCharacters += static_cast<int>(gui::unitLabel(u, gui::kStartNameMode).size());
  }
  return facts;
}

// --- The camera ------------------------------------------------------------

// Looks at the boundary's centre, tilted about the screen's x axis (north
// away from the eye), from just far enough that the boundary and the walls
// standing on it are all inside the 40-degree view.
void fitCamera(gui::FrontEnd& ui, double tiltDegrees) {
  const Building& b = ui.building();
  const Unit& site = *b.boundary();
  double top = 0;
  for (int i = 0; i < b.unitCount; ++i) top = std::max(top, b.units[i]->wallHeight);

  const double cx = site.centerX(), cy = site.centerY();
  const double a = -tiltDegrees * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  // Column-major: rotation about x after moving the centre to the origin.
  const double view[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, -cx, -c * cy, -s * cy, 1};
  std::copy(std::begin(view), std::end(view), ui.viewMatrix);
  ui.panX = ui.panY = 0;
  ui.spinX = ui.spinY = ui.spinZ = 0;

  const double tanHalf = std::tan(gui::kFieldOfViewDegrees / 2 * kPi / 180);
  const double aspect = 1.0;  // the window is square
  double distance = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const double x = ((corner & 1) != 0 ? site.eastEdge() : site.westEdge()) - cx;
    const double y = ((corner & 2) != 0 ? site.northEdge() : site.southEdge()) - cy;
    const double z = (corner & 4) != 0 ? top : 0;
    const double ey = c * y - s * z, ez = s * y + c * z;  // the corner in eye axes
    distance = std::max(distance, ez + kFitMargin * std::abs(x) / (tanHalf * aspect));
    distance = std::max(distance, ez + kFitMargin * std::abs(ey) / tanHalf);
  }
  ui.cameraDistance = static_cast<float>(distance);
}

// --- Measuring -------------------------------------------------------------

struct ModeResult {
  int hallDisplayMode = 0;
  int floorplanMode = 0;
  double medianMs = 0, p90Ms = 0, minMs = 0, meanMs = 0;
  double withinBudget = 0;  // share of frames at most kFrameBudgetMs
  double coverage = 0;      // share of the window's pixels not background
};

double percentile(const std::vector<double>& sorted, double p) {
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

double median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void writeSnapshot(const std::string& path, const std::vector<unsigned char>& pixels) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "frame_time_bench: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", kWindowSize, kWindowSize);
  const std::size_t row = static_cast<std::size_t>(kWindowSize) * 3;
  for (int y = kWindowSize - 1; y >= 0; --y) {  // GL rows run bottom up
    std::fwrite(pixels.data() + static_cast<std::size_t>(y) * row, 1, row, out);
  }
  std::fclose(out);
}

// One frame as displayFrame draws it, left in the back buffer unswapped so
// it can be read: the share of pixels that are not the background.
double drawnCoverage(gui::FrontEnd& ui, const std::string& snapshotPath) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  gui::setupCamera(ui);
  gui::drawFloorplan(ui);
  glFinish();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWindowSize) * kWindowSize * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWindowSize, kWindowSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (!snapshotPath.empty()) writeSnapshot(snapshotPath, pixels);
  const gui::Colour bg = gui::backgroundColour(ui.whiteBackground);
  const auto level = [](float v) { return static_cast<unsigned char>(std::lround(v * 255)); };
  const unsigned char r = level(bg.red), g = level(bg.green), bl = level(bg.blue);
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    if (pixels[i] != r || pixels[i + 1] != g || pixels[i + 2] != bl) ++drawn;
  }
  return static_cast<double>(drawn) / (static_cast<double>(kWindowSize) * kWindowSize);
}

ModeResult measureMode(gui::FrontEnd& ui, int hallDisplayMode, int floorplanMode,
                       const Options& options) {
  using Clock = std::chrono::steady_clock;
  ui.hallDisplayMode = static_cast<gui::HallDisplayMode>(hallDisplayMode);
  ui.floorplanMode = static_cast<gui::FloorplanMode>(floorplanMode);
  for (int i = 0; i < options.warmup; ++i) {
    gui::displayFrame(ui);
    glFinish();
    glutMainLoopEvent();
  }
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(options.frames));
  for (int i = 0; i < options.frames; ++i) {
    const Clock::time_point start = Clock::now();
    gui::displayFrame(ui);
    glFinish();
    const Clock::time_point end = Clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    glutMainLoopEvent();
  }

  ModeResult result;
  result.hallDisplayMode = hallDisplayMode;
  result.floorplanMode = floorplanMode;
  double sum = 0;
  int within = 0;
  for (double t : times) {
    sum += t;
    if (t <= kFrameBudgetMs) ++within;
  }
  std::sort(times.begin(), times.end());
  result.medianMs = median(times);
  result.p90Ms = percentile(times, 0.9);
  result.minMs = times.front();
  result.meanMs = sum / static_cast<double>(times.size());
  result.withinBudget = static_cast<double>(within) / static_cast<double>(times.size());
  std::string snapshotPath;
  if (!options.snapshotPrefix.empty()) {
    snapshotPath = options.snapshotPrefix + "-h" + std::to_string(hallDisplayMode) + "-f" +
                   std::to_string(floorplanMode) + ".ppm";
  }
  result.coverage = drawnCoverage(ui, snapshotPath);
  return result;
}

// The floor of every frame: clear, swap (the copy to the X server) and
// glFinish, drawing nothing. Median in ms.
double emptyFrameMedian(const Options& options) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  for (int i = 0; i < options.warmup + options.frames; ++i) {
    const Clock::time_point start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    const Clock::time_point end = Clock::now();
    if (i >= options.warmup) {
      times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    glutMainLoopEvent();
  }
  std::sort(times.begin(), times.end());
  return median(times);
}

// --- Reporting -------------------------------------------------------------

const char* floorplanModeName(int mode) {
  static const char* const kNames[] = {"outlines", "floors", "walls", "floor+walls", "boxes"};
  return mode >= 0 && mode < gui::kFloorplanModeCount ? kNames[mode] : "?";
}

const char* glString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s != nullptr ? reinterpret_cast<const char*>(s) : "(unknown)";
}

void printHeader(const DesignFacts& facts, const Options& options, double cameraDistance) {
  const char* threads = std::getenv("LP_NUM_THREADS");
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  std::printf("# Frame drawing time, %dx%d window\n\n", kWindowSize, kWindowSize);
  std::printf("renderer:       %s\n", glString(GL_RENDERER));
  std::printf("GL version:     %s\n", glString(GL_VERSION));
  std::printf("cores:          %ld online (hardware_concurrency %u)\n", online,
              std::thread::hardware_concurrency());
  std::printf("LP_NUM_THREADS: %s\n",
              threads != nullptr ? threads : "unset (llvmpipe picks its own, by core count)");
  std::printf(
      "design:         %d units: %d enclosures (boundary, wings), %d rooms, %d accessways "
      "(sized as corridors)\n",
      facts.units, facts.enclosures, facts.rooms, facts.accessways);
  std::printf("windows:        %d south, %d north, %d east, %d west", facts.windowsBySide[South],
              facts.windowsBySide[North], facts.windowsBySide[East], facts.windowsBySide[West]);
  if (facts.extraWindowsRefused > 0) {
    std::printf(" (%d more refused: tables full)", facts.extraWindowsRefused);
  }
  std::printf("\nlabels:         name mode %d, %d characters over all units\n",
              static_cast<int>(gui::kStartNameMode), facts.labelCharacters);
  std::printf("view:           tilt %.0f deg, camera distance %.1f, whole boundary in view\n",
              options.tiltDegrees, cameraDistance);
  std::printf("frames:         %d timed per mode after %d warm-up; each to glFinish()\n",
              options.frames, options.warmup);
  std::printf("budget:         %.0f ms per frame\n\n", kFrameBudgetMs);
}

void printTable(const std::vector<ModeResult>& results, double emptyMedianMs) {
  std::printf(
      "| hall | floorplan mode  | median ms | p90 ms |  min ms | mean ms | fps (median) | "
      "<= 16 ms | drawn px |\n");
  std::printf(
      "|-----:|:----------------|----------:|-------:|--------:|--------:|-------------:|"
      "---------:|---------:|\n");
  for (const ModeResult& r : results) {
    std::printf("| %4d | %d %-13s | %9.2f | %6.2f | %7.2f | %7.2f | %12.1f | %7.0f%% | %7.1f%% |\n",
                r.hallDisplayMode, r.floorplanMode, floorplanModeName(r.floorplanMode), r.medianMs,
                r.p90Ms, r.minMs, r.meanMs, 1000.0 / r.medianMs, 100 * r.withinBudget,
                100 * r.coverage);
  }
  std::printf("\nempty frame (clear, swap, glFinish; nothing drawn): median %.2f ms\n",
              emptyMedianMs);
  std::fflush(stdout);
}

// initGraphics prints the program's banner; the report keeps to its table.
void initGraphicsQuietly() {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  if (saved >= 0 && devNull >= 0) dup2(devNull, STDOUT_FILENO);
  gui::initGraphics();
  std::fflush(stdout);
  if (saved >= 0 && devNull >= 0) dup2(saved, STDOUT_FILENO);
  if (devNull >= 0) close(devNull);
  if (saved >= 0) close(saved);
}

int run(int argc, char** argv) {
  gui::FailureReport failures{"frame_time_bench",
                              "run bench/gui/run_frame_bench.sh, which starts Xvfb"};
  gui::reportGlutFailures(failures);
  glutInit(&argc, argv);
  Options options;
  if (!parseOptions(argc, argv, options)) return EXIT_FAILURE;

  std::unique_ptr<Building> design = makeLargeDesign(options.units);
  sizeAccessways(*design);
  const int refused = openExtraWindows(*design);
  const DesignFacts facts = describe(*design, refused);

  OptimizerState optimizer;
  gui::FrontEnd ui(optimizer, *design);
  ui.nameMode = gui::kStartNameMode;

  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(kWindowSize, kWindowSize);
  glutCreateWindow("planwright frame time");
  glutDisplayFunc(noDisplay);
  glutReshapeFunc(gui::reshapeWindow);
  initGraphicsQuietly();
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // let the window map
  gui::reshapeWindow(kWindowSize, kWindowSize);
  fitCamera(ui, options.tiltDegrees);

  printHeader(facts, options, ui.cameraDistance);
  std::vector<ModeResult> results;
  for (int hallDisplayMode : {static_cast<int>(gui::kStartHallDisplayMode), 0}) {
    for (int floorplanMode = 0; floorplanMode < gui::kFloorplanModeCount; ++floorplanMode) {
      results.push_back(measureMode(ui, hallDisplayMode, floorplanMode, options));
    }
  }
  printTable(results, emptyFrameMedian(options));
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace planwright::bench

int main(int argc, char** argv) {
  return planwright::bench::run(argc, argv);
}
