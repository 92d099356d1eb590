// planwright: the interactive floor-plan designer.
#include <fcntl.h>

#include <memory>

#include "gui/front_end.h"
#include "gui/glut_app.h"
#include "model/building_setup.h"
#include "optimizer/optimizer_state.h"

namespace {

// Started with standard input, output or error closed, the program would
// hand that number to the first file it opens (the X connection), and the
// dialogs would read the display's traffic as answers: give each closed one
// /dev/null instead, so a dialog meets a plain end of input.
void fillClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace

int main(int argc, char** argv) {
  fillClosedStandardStreams();
  // The one building of the run and the optimizer's state: the window's
  // event loop never returns, so they live until the process ends.
  const std::unique_ptr<planwright::Building> building = planwright::makeStartupBuilding();
  planwright::OptimizerState optimizer;
  planwright::gui::FrontEnd ui(optimizer, *building);
  planwright::gui::runFrontEnd(ui, argc, argv);
}
