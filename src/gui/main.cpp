// planwright: the interactive floor-plan designer.
#include <fcntl.h>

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
  // The one building of the run: it lives until the process ends.
  planwright::sharedOptimizerState().currentBuilding = planwright::makeStartupBuilding().release();
  planwright::gui::runFrontEnd(argc, argv);
}
