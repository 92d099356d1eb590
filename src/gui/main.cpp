// planwright: the interactive floor-plan designer.
#include "gui/glut_app.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_state.h"

int main(int argc, char** argv) {
  // The one building of the run: it lives until the process ends.
  planwright::sharedOptimizerState().currentBuilding = planwright::makeStartupBuilding().release();
  planwright::gui::runFrontEnd(argc, argv);
}
