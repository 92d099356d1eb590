// The pop-up menus as GLUT menus: built from the menu tree, attached to the
// middle button, and rebuilt after every change to what they list.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

// Creates every menu of the tree and attaches the main menu to the middle
// button of `window`.
void buildMenus(FrontEnd& ui, int window);
void destroyMenus();
// Detach, destroy, build. GLUT refuses menu changes while a menu is open, so
// a rebuild asked for then waits until the menu has closed.
void rebuildMenus(FrontEnd& ui);
void detachMenu();
// The next idle pass calls this: it runs a rebuild that had to wait.
void rebuildMenusIfDue(FrontEnd& ui);
// A rebuild asked for while a menu was open still waits.
bool menuRebuildWaiting();

}  // namespace planwright::gui
