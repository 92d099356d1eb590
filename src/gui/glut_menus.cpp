/*
 * Turns the menu tree into freeglut menus and leads their callbacks back to the front end.
 * buildMenus hands freeglut the address of a tag in GlutMenus, from which menuChosen finds the
 * menu and its front end. The status callback keeps inUse up to date, and a rebuild asked for
 * while it is set is only noted, for rebuildMenusIfDue to carry out later.
 */
#include "gui/glut_menus.h"

#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

#include <cstdio>

namespace planwright::gui {
namespace {

void menuChosen(int value, void* tag) {
  const GlutMenuTag& t = *static_cast<const GlutMenuTag*>(tag);
  FrontEnd& ui = *t.menus->ui;
  handleMenuChoice(ui, t.id, value);
  std::fflush(stdout);
  if (ui.hooks.workChanged) ui.hooks.workChanged();
}

void menuStatus(int status, int /*x*/, int /*y*/, void* menus) {
  GlutMenus& m = *static_cast<GlutMenus*>(menus);
  m.inUse = status == GLUT_MENU_IN_USE;
  if (m.ui != nullptr && m.ui->hooks.workChanged) m.ui->hooks.workChanged();
}

}  // namespace

void buildMenus(GlutMenus& m, FrontEnd& ui, int window) {
  m.ui = &ui;
  m.window = window;
  glutSetWindow(window);
  glutMenuStatusFuncUcall(menuStatus, &m);
  const MenuTree tree = describeMenus(ui.building());
  // A submenu has to be created before the menu that holds it, since glutAddSubMenu below takes
  // its handle from m.handles.
  for (MenuId id : menuCreationOrder()) {
    m.tags[id] = {&m, id};
    m.handles[id] = glutCreateMenuUcall(menuChosen, &m.tags[id]);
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

void destroyMenus(GlutMenus& m) {
  if (!m.built) return;
  for (MenuId id : menuDestructionOrder()) glutDestroyMenu(m.handles[id]);
  // Makes a second call do nothing, so no handle is destroyed twice.
  m.built = false;
}

void detachMenu(GlutMenus& m) {
  if (m.inUse || !m.built) return;
  glutSetWindow(m.window);
  glutDetachMenu(GLUT_MIDDLE_BUTTON);
}

void rebuildMenus(GlutMenus& m, FrontEnd& ui) {
  if (m.inUse) {
    m.rebuildWaiting = true;
    return;
  }
  // Cleared first, so the next idle pass does not repeat this rebuild.
  m.rebuildWaiting = false;
  detachMenu(m);
  destroyMenus(m);
  buildMenus(m, ui, m.window);
}

bool menuRebuildWaiting(const GlutMenus& m) {
  return m.rebuildWaiting && !m.inUse;
}

void rebuildMenusIfDue(GlutMenus& m, FrontEnd& ui) {
  if (m.rebuildWaiting && !m.inUse) rebuildMenus(m, ui);
}

}  // namespace planwright::gui
