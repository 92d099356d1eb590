// A front end over a start-up building of its own, in a scratch working
// directory, with hooks that record what the window system was asked to do
// and a console fed from a string.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gui/front_end.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "support/capture_stdout.h"

namespace planwright::testing {

struct HookLog {
  int redisplays = 0;
  int detaches = 0;
  int rebuilds = 0;
  int topologySearches = 0;
  std::vector<bool> lighting;
  std::vector<int> exits;
};

class FrontEndTest : public InScratchDirectory {
 protected:
  FrontEndTest() : building_(makeStartupBuilding()), ui(state, *building_) {
    runs.install(state);
    ui.hooks.postRedisplay = [this] { ++log.redisplays; };
    ui.hooks.detachMenu = [this] { ++log.detaches; };
    ui.hooks.rebuildMenus = [this] { ++log.rebuilds; };
    ui.hooks.setLighting = [this](bool on) { log.lighting.push_back(on); };
    ui.hooks.exitProgram = [this](int status) { log.exits.push_back(status); };
    ui.hooks.runTopologySearch = [this] { ++log.topologySearches; };
    setConsole("");
  }
  ~FrontEndTest() override {
    if (ui.console != nullptr) std::fclose(ui.console);
  }

  // What the dialogs will read next.
  void setConsole(const std::string& text) {
    if (ui.console != nullptr && ui.console != stdin) std::fclose(ui.console);
    ui.console = std::tmpfile();
    std::fputs(text.c_str(), ui.console);
    std::rewind(ui.console);
  }

  // Runs f and returns what it printed on standard output.
  template <typename F>
  std::string printed(F&& f) {
    return captureStdout(std::forward<F>(f));
  }

  Building& building() { return *building_; }
  Unit& unit(int i) { return *building_->units[i]; }
  // A plain unit with room defaults, named, at (x, y); its index.
  int addRoom(const char* name, double x = 0, double y = 0) {
    const int i = building_->addUnit();
    building_->applyRoomDefaults(building_->units[i].get());
    unit(i).setName(name);
    unit(i).x = x;
    unit(i).y = y;
    return i;
  }

 private:
  std::unique_ptr<Building> building_;

 protected:
  OptimizerState state;
  ScriptedRuns runs;
  gui::FrontEnd ui;
  HookLog log;
};

}  // namespace planwright::testing
