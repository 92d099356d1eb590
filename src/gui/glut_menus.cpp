#include "gui/glut_menus.h"

#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <array>
#include <cstdint>

#include "gui/menu_tree.h"

namespace planwright::gui {
namespace {

// The GLUT side of the menus: one handle per menu of the tree.
struct GlutMenus {
  std::array<int, kMenuCount> handles{};
  bool built = false;
  int window = 0;
  bool inUse = false;           // a menu is open
  bool rebuildWaiting = false;  // asked for while a menu was open
  FrontEnd* ui = nullptr;
};

GlutMenus& menus() {
  static GlutMenus m;
  return m;
}

// Each menu carries its MenuId as user data: freeglut resets the current
// menu before the callback, so glutGetMenu() cannot tell the menus apart.
void menuChosen(int value, void* menu) {
  const auto id = static_cast<MenuId>(reinterpret_cast<std::intptr_t>(menu));
  FrontEnd& ui = *menus().ui;
  handleMenuChoice(ui, id, value);
  std::fflush(stdout);
  if (ui.hooks.workChanged) ui.hooks.workChanged();
}

void menuStatus(int status, int /*x*/, int /*y*/) {
  GlutMenus& m = menus();
  m.inUse = status == GLUT_MENU_IN_USE;
  if (m.ui != nullptr && m.ui->hooks.workChanged) m.ui->hooks.workChanged();
}

}  // namespace

void buildMenus(FrontEnd& ui, int window) {
  GlutMenus& m = menus();
  m.ui = &ui;
  m.window = window;
  glutSetWindow(window);
  glutMenuStatusFunc(menuStatus);
  const MenuTree tree = describeMenus(ui.building());
  for (MenuId id : menuCreationOrder()) {
    m.handles[id] = glutCreateMenuUcall(menuChosen, reinterpret_cast<void*>(std::intptr_t{id}));
    for (const MenuEntry& entry : tree.menus[id]) {
      if (entry.submenu == kNoSubmenu) {
        glutAddMenuEntry(entry.label.c_str(), entry.value);
      } else {
        glutAddSubMenu(entry.label.c_str(), m.handles[entry.submenu]);
      }
    }
  }
  glutSetMenu(m.handles[MainMenu]);
  glutAttachMenu(GLUT_MIDDLE_BUTTON);
  m.built = true;
}

void destroyMenus() {
  GlutMenus& m = menus();
  if (!m.built) return;
  for (MenuId id : menuDestructionOrder()) glutDestroyMenu(m.handles[id]);
  m.built = false;
}

void detachMenu() {
  GlutMenus& m = menus();
  if (m.inUse || !m.built) return;
  glutSetWindow(m.window);
  glutDetachMenu(GLUT_MIDDLE_BUTTON);
}

void rebuildMenus(FrontEnd& ui) {
  GlutMenus& m = menus();
  if (m.inUse) {
    m.rebuildWaiting = true;
    return;
  }
  m.rebuildWaiting = false;
  detachMenu();
  destroyMenus();
  buildMenus(ui, m.window);
}

bool menuRebuildWaiting() {
  const GlutMenus& m = menus();
  return m.rebuildWaiting && !m.inUse;
}

void rebuildMenusIfDue(FrontEnd& ui) {
  GlutMenus& m = menus();
  if (m.rebuildWaiting && !m.inUse) rebuildMenus(ui);
}

}  // namespace planwright::gui
