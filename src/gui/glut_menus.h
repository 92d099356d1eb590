// The pop-up menus as GLUT menus: built from the menu tree, attached to the
// middle button, and rebuilt after every change to what they list.
#pragma once

#include <array>

#include "gui/front_end.h"
#include "gui/menu_tree.h"

namespace planwright::gui {

struct GlutMenus;

// What a menu's choice callback is handed: freeglut resets the current menu
// before the callback, so glutGetMenu() cannot tell the menus apart.
struct GlutMenuTag {
  GlutMenus* menus = nullptr;
  MenuId id = MainMenu;
};

// The GLUT side of the menus: one handle per menu of the tree. It must stay
// where it is while its menus exist (their callbacks hold its address).
struct GlutMenus {
  std::array<int, kMenuCount> handles{};
  std::array<GlutMenuTag, kMenuCount> tags{};
  bool built = false;
  int window = 0;
  bool inUse = false;           // a menu is open
  bool rebuildWaiting = false;  // asked for while a menu was open
  FrontEnd* ui = nullptr;
};

// Creates every menu of the tree and attaches the main menu to the middle
// button of `window`.
void buildMenus(GlutMenus& m, FrontEnd& ui, int window);
void destroyMenus(GlutMenus& m);
// Detach, destroy, build. GLUT refuses menu changes while a menu is open, so
// a rebuild asked for then waits until the menu has closed.
void rebuildMenus(GlutMenus& m, FrontEnd& ui);
void detachMenu(GlutMenus& m);
// The next idle pass calls this: it runs a rebuild that had to wait.
void rebuildMenusIfDue(GlutMenus& m, FrontEnd& ui);
// A rebuild asked for while a menu was open still waits.
bool menuRebuildWaiting(const GlutMenus& m);

}  // namespace planwright::gui
