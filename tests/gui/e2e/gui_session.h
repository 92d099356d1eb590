// One run of the interactive program as a user meets it: a private X server
// (Xvfb on a display number it picks itself, so parallel tests never share
// one), the program started in a scratch working directory with its console
// on pipes, and the window worked with real key presses, pointer moves and
// button clicks (xdotool) and read back as screenshots (xwd | xwdtopnm).
//
// Everything started here is ended when the session goes, whatever the test
// asserted, and every wait is bounded: a program that hangs fails the test.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gui/e2e/process.h"
#include "gui/e2e/screen_image.h"
#include "support/scratch_dir.h"

namespace planwright::e2e {

// How long anything the program is asked to do may take before the test gives
// up on it. Generous for the sanitizer build; every wait polls, so a program
// that answers quickly is not waited for.
inline constexpr Seconds kProgramWait{30};

// The private X server. The screen is taller than the program's window so
// that its long pop-up menu opens below the pointer without being pushed up.
class XServer {
 public:
  explicit XServer(const std::string& logPath);
  bool ready() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"
  const std::string& error() const { return error_; }
  std::string log() const;

 private:
  std::string logPath_;
  ChildProcess process_;
  std::string display_;
  std::string error_;
};

struct SessionOptions {
  // Copy the shipped example design into the working directory as "example",
  // where key e looks for it.
  bool exampleDesign = false;
  // Have the program print each new status line, and a line per frame drawn,
  // on standard error.
  bool statusTrace = false;
  bool frameTrace = false;
};

class GuiSession {
 public:
  explicit GuiSession(SessionOptions options = {});
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

  // Starts the X server and the program and waits for the program's window.
  ::testing::AssertionResult start();

  // ---- The console.
  std::string output() const;
  // A mark in the output, to look only at what comes after it.
  std::size_t outputMark() const;
  std::string outputSince(std::size_t mark) const;
  // Waits until the output after `from` holds text (or the program's output
  // has ended without it).
  ::testing::AssertionResult waitForOutput(const std::string& text, std::size_t from = 0,
                                           Seconds timeout = kProgramWait) const;
  // Waits until the output after `from` has a line holding anything but
  // white space after text.
  ::testing::AssertionResult waitForMoreAfter(const std::string& text, std::size_t from = 0,
                                              Seconds timeout = kProgramWait) const;
  // The same for what the program writes on standard error.
  std::size_t errorMark() const;
  std::string errorsSince(std::size_t mark) const;
  ::testing::AssertionResult waitForError(const std::string& text, std::size_t from = 0,
                                          Seconds timeout = kProgramWait) const;
  // Types a line of answer on the program's standard input.
  bool answer(const std::string& line);
  // Ends the program's standard input.
  void closeInput();

  // ---- The program's life.
  bool running();
  std::optional<int> waitForExit(Seconds timeout = kProgramWait);
  // Processor time the program has used so far (user and system).
  std::optional<double> cpuSeconds() const;

  // ---- The window. Points are in the window's own coordinates (0,0 at the
  // top left of the drawing area).
  Rect window() const { return window_; }
  // A key press in the window (an xdotool key name: "u", "H", "Return").
  ::testing::AssertionResult key(const std::string& keyName);
  // Press a button (1 left, 2 middle, 3 right) at from, move to `to` in
  // steps, release it; with heldKey (an xdotool key name: "shift") that key
  // is held down from before the press until after the release.
  ::testing::AssertionResult drag(int button, Point from, Point to, int steps = 16,
                                  const std::string& heldKey = "");
  // A click of a button at a point (4 and 5 turn the wheel), with heldKey
  // held as for drag.
  ::testing::AssertionResult click(int button, Point at, const std::string& heldKey = "");
  // Chooses entry number `entry` (1-based) of the middle-button menu, or, with
  // subEntry, entry `subEntry` of the submenu that entry opens.
  ::testing::AssertionResult chooseFromMenu(int entry, int subEntry = 0);
  // Closes the window from outside, as a user can: destroys it outright
  // (xdotool windowclose), or asks the program to close it as a window
  // manager's close button does (a WM_DELETE_WINDOW message).
  ::testing::AssertionResult destroyWindow();
  ::testing::AssertionResult askToCloseWindow();

  // ---- The screen.
  // The window's drawing area as it is on the screen now.
  std::optional<Image> screenshot(std::string* error = nullptr);
  struct ScreenWait {
    Image image;  // the last screenshot taken
    bool matched = false;
  };
  // Takes screenshots until one is accepted (the program redraws on its
  // own, so a change shows up in a later frame) or the time is up.
  ScreenWait waitForScreen(const std::function<bool(const Image&)>& accept,
                           Seconds timeout = kProgramWait);

  const planwright::testing::ScratchDir& directory() const { return dir_; }
  const std::string& display() const;
  // What the program printed, and what else there is to know, for a
  // failure message.
  std::string diagnostics() const;

 private:
  ::testing::AssertionResult waitForText(const std::string& text, std::size_t from, bool more,
                                         Seconds timeout,
                                         std::string GuiSession::*stream = &GuiSession::out_) const;
  CommandResult xdotool(const std::vector<std::string>& args) const;
  ::testing::AssertionResult movePointer(Point screen);
  std::vector<Rect> visibleMenus() const;
  ::testing::AssertionResult waitForMenus(std::size_t count, std::vector<Rect>* menus);
  void readConsole();

  SessionOptions options_;
  planwright::testing::ScratchDir dir_;
  std::unique_ptr<XServer> server_;
  ChildProcess program_;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  int stderrFd_ = -1;
  std::thread reader_;
  std::atomic<bool> stopReading_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::string out_;
  std::string err_;
  bool consoleClosed_ = false;  // the program's output has ended: nothing more will come
  Rect window_;
  std::string windowId_;  // as xdotool gives it: the X window id in decimal
  std::optional<Image> lastShot_;
  std::string lastShotError_;
};

// Escapes text for use inside an extended regular expression.
std::string regexEscaped(const std::string& text);

}  // namespace planwright::e2e
