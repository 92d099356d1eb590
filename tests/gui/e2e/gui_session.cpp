/*
 * Plays the user of the interactive program: it runs the program on a private Xvfb display, sends
 * keys, pointer strokes and menu choices through xdotool, types console lines into a pipe and
 * takes screenshots with xwd. start() comes first, because the input methods rely on the process,
 * the display and the window rectangle it sets up. A reader thread appends both output streams to
 * strings guarded by mutex_, and the text waits sleep on changed_ until the wanted text arrives.
 * Callers take a mark before an action and search from there, so older text cannot satisfy the
 * wait. The screen and the menus are polled instead.
 */
#include "gui/e2e/gui_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#ifndef PLANWRIGHT_PROGRAM
#error "PLANWRIGHT_PROGRAM must name the interactive program to run"
#endif
#ifndef PLANWRIGHT_EXAMPLE_DESIGN
#error "PLANWRIGHT_EXAMPLE_DESIGN must name the shipped example design"
#endif

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>

namespace planwright::e2e {
namespace {

// Limit for a single xdotool call and for one attempt at a screenshot.
constexpr Seconds kToolWait{30};
// Pause between two looks for the program's window or for its menus.
constexpr auto kPoll = std::chrono::milliseconds(50);

// freeglut's pop-up menus, as measured: a menu opens with its top left corner
// at the pointer; inside a 2-pixel border its entries follow each other, each
// the same height (25 pixels for its 18-pixel Helvetica); a submenu opens
// against the right edge of its menu, its top level with its entry's top.
constexpr int kMenuBorder = 2;
// Must equal the number of entries in the program's main menu, since chooseFromMenu derives the
// entry height from it. With 25-pixel entries the menu is 2 * 2 + 30 * 25 = 754 pixels high, just
// within the 768 allowed below.
constexpr int kMainMenuEntries = 30;
// The main menu must fit a 768-pixel screen.
constexpr int kLowestScreenHeight = 768;
// Where the menu is opened, in window coordinates: near the top left, so the
// whole menu fits below and to the right of the pointer.
constexpr Point kMenuAnchor{20, 10};

// A file that cannot be opened gives an empty string, not an error.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the last size bytes and says how many were cut: 10 bytes with a size of 4 become "[... 6
// bytes before]" and the final 4. The result can therefore be longer than size.
std::string tailOf(const std::string& text, std::size_t size) {
  if (text.size() <= size) return text;
  return "[... " + std::to_string(text.size() - size) + " bytes before]" +
         text.substr(text.size() - size);
}

// "KEY=value" lines (xdotool's --shell output) as a rectangle.
std::optional<Rect> parseGeometry(const std::string& text) {
  // Optionals tell a missing key from a true 0, as in "X=0" for a window at the screen's edge.
  // Other keys are passed over, and one missing value of the four makes the whole result empty.
  std::optional<int> x, y, w, h;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") x = value;
    if (key == "Y") y = value;
    if (key == "WIDTH") w = value;
    if (key == "HEIGHT") h = value;
  }
  if (!x || !y || !w || !h) return std::nullopt;
  return Rect{*x, *y, *w, *h};
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> list;
  for (std::string w; in >> w;) list.push_back(w);
  return list;
}

// The sanitizer options of the test with leak checking turned off (a later
// option overrides an earlier one).
std::string withoutLeakChecks(const char* options) {
  // "a=1" becomes "a=1:detect_leaks=0"; a null or empty setting becomes "detect_leaks=0" without a
  // leading colon.
  const std::string given = options != nullptr ? options : "";
  return given + (given.empty() ? "" : ":") + "detect_leaks=0";
}

// Writing to the console pipe of a program that has ended raises SIGPIPE, which would kill the
// whole test process. With the signal ignored the write fails instead and answer() returns false.
// The setting holds for the process and is not restored afterwards.
void ignoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace

// xdotool reads a window name as a regular expression, so a path has to be escaped to match
// literally: "/bin/a.b" becomes "/bin/a\.b".
std::string regexEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// ---------------------------------------------------------------- XServer

XServer::XServer(const std::string& logPath) : logPath_(logPath) {
  Pipe displayNumber;
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!displayNumber.valid() || log < 0) {
    if (log >= 0) ::close(log);
    error_ = "cannot set up the X server's pipes";
    return;
  }
  SpawnOptions options;
  // With -displayfd Xvfb picks a free display itself, so sessions running side by side do not
  // compete for a number. -noreset keeps the server from resetting when its last client leaves,
  // which matters because each xdotool call is a client that comes and goes.
  options.argv = {"Xvfb",         "-displayfd", "3",   "-screen", "0",
                  "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
  options.stdoutFd = log;
  options.stderrFd = log;
  // The 3 here is the descriptor named after -displayfd above; the two must change together.
  options.inheritedFds = {{displayNumber.writeFd(), 3}};
  process_ = ChildProcess(options);
  ::close(log);
  // While this process holds a write end, the read below can never report end of file. Closing it
  // lets the loop notice at once that Xvfb has died, rather than at the deadline.
  displayNumber.closeWrite();
  if (!process_.valid()) {
    error_ = "cannot start Xvfb: " + process_.error();
    return;
  }
  // Xvfb writes the number of the display it took once it accepts clients.
  const auto deadline = Clock::now() + kProgramWait;
  std::string number;
  // The number may arrive in pieces, so it is complete only once the newline is there.
  while (number.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      error_ = "Xvfb did not report a display in time";
      return;
    }
    pollfd fd{displayNumber.readFd(), POLLIN, 0};
    // Waits at most 200 ms at a time; a timeout or an interrupted poll goes back to the deadline
    // check above.
    if (poll(&fd, 1, static_cast<int>(std::min<long long>(left, 200))) <= 0) continue;
    char buffer[64];
    const ssize_t n = ::read(displayNumber.readFd(), buffer, sizeof buffer);
    if (n <= 0) {
      error_ = "Xvfb ended without reporting a display";
      return;
    }
    number.append(buffer, static_cast<std::size_t>(n));
  }
  // "57\n" becomes "57", and the display ":57". A bare newline leaves nothing and is refused by
  // the next check.
  number.erase(number.find('\n'));
  if (number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(c); })) {
    error_ = "Xvfb reported an odd display: " + number;
    return;
  }
  // Set last, so none of the failures above leaves a display name behind.
  display_ = ":" + number;
}

std::string XServer::log() const {
  return readWholeFile(logPath_);
}

// ---------------------------------------------------------------- GuiSession

GuiSession::GuiSession(SessionOptions options) : options_(options) {
  ignoreBrokenPipes();
}

// The report comes before the shutdown because diagnostics() reads the server's log and the
// collected output. A screenshot is kept only when the artifacts variable names a directory and
// some shot has succeeded.
GuiSession::~GuiSession() {
  if (::testing::Test::HasFailure()) {
    std::cerr << "---- planwright session\n" << diagnostics() << "\n---- end of session\n";
    const char* keep = std::getenv("PLANWRIGHT_E2E_ARTIFACTS");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (keep != nullptr && *keep != '\0' && lastShot_ && test != nullptr) {
      const std::string path =
          std::string(keep) + "/" + test->test_suite_name() + "." + test->name() + ".ppm";
      std::ofstream(path, std::ios::binary) << lastShot_->toPpm();
      std::cerr << "last screenshot kept as " << path << "\n";
    }
  }
  // The order matters. Stopping the program first normally brings its output to an end, and
  // stopReading_ frees the reader within one poll if it does not. The thread is joined before the
  // descriptors it polls are closed, and the X server goes last so that the program has its
  // display until it has stopped.
  program_.stop();
  if (stdinFd_ >= 0) ::close(stdinFd_);
  stopReading_ = true;
  if (reader_.joinable()) reader_.join();
  if (stdoutFd_ >= 0) ::close(stdoutFd_);
  if (stderrFd_ >= 0) ::close(stderrFd_);
  server_.reset();
}

const std::string& GuiSession::display() const {
  // The function returns a reference, so the fallback for a session without a server has to
  // outlive the call.
  static const std::string none;
  return server_ ? server_->display() : none;
}

::testing::AssertionResult GuiSession::start() {
  server_ = std::make_unique<XServer>(dir_.file("xvfb.log"));
  if (!server_->ready())
    return ::testing::AssertionFailure() << server_->error() << "\n" << server_->log();

  if (options_.exampleDesign) {
    // With an error code the copy reports failure as a value, which becomes a failed assertion
    // rather than an exception. The copy goes into the program's working directory, so a run does
    // not touch the shipped design.
    std::error_code failed;
    std::filesystem::copy_file(PLANWRIGHT_EXAMPLE_DESIGN, dir_.file("example"), failed);
    if (failed)
      return ::testing::AssertionFailure()
             << "cannot copy the example design: " << failed.message();
  }

  Pipe in;
  Pipe out;
  Pipe err;
  if (!in.valid() || !out.valid() || !err.valid())
    return ::testing::AssertionFailure() << "cannot make the console pipes";
  SpawnOptions options;
  options.argv = {PLANWRIGHT_PROGRAM};
  options.workingDirectory = dir_.path().string();
  // One rendering thread: the program redraws continuously, and tests run
  // side by side.
  options.environment = {
      {"DISPLAY", display()}, {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"LP_NUM_THREADS", "1"}};
  if (options_.statusTrace) options.environment.emplace_back("PLANWRIGHT_STATUS_TRACE", "1");
  if (options_.frameTrace) options.environment.emplace_back("PLANWRIGHT_FRAME_TRACE", "1");
  // In the sanitizer build every GLUT program, however small, ends with the
  // same leak report: the GL driver's buffers, allocated in a module that is
  // unloaded by then. Leak checking stays with the tests that run the
  // program's code without a window; every other sanitizer check stays on.
  options.environment.emplace_back("ASAN_OPTIONS", withoutLeakChecks(std::getenv("ASAN_OPTIONS")));
  options.stdinFd = in.readFd();
  options.stdoutFd = out.writeFd();
  options.stderrFd = err.writeFd();
  program_ = ChildProcess(options);
  if (!program_.valid())
    return ::testing::AssertionFailure() << "cannot start the program: " << program_.error();
  // From here the session owns these three ends, and its destructor closes them. They are set
  // before the reader thread starts because it takes its descriptors from these members.
  stdinFd_ = in.releaseWrite();
  stdoutFd_ = out.releaseRead();
  stderrFd_ = err.releaseRead();
  reader_ = std::thread([this] { readConsole(); });

  // The window is named after argv[0]; freeglut's menu windows are named
  // "freeglut menu", so the name is matched whole.
  const std::string name = "^" + regexEscaped(PLANWRIGHT_PROGRAM) + "$";
  const auto deadline = Clock::now() + kProgramWait;
  std::string windowId;
  while (windowId.empty()) {
    // Checked on each round, so a program that dies at startup is reported as such and not as a
    // missing window.
    if (!running())
      return ::testing::AssertionFailure() << "the program ended before its window appeared";
    if (Clock::now() >= deadline)
      return ::testing::AssertionFailure() << "no window named " << name << " appeared in time";
    const CommandResult found = xdotool({"search", "--onlyvisible", "--name", name});
    const std::vector<std::string> ids = words(found.out);
    if (found.succeeded() && !ids.empty()) {
      windowId = ids.front();
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  windowId_ = windowId;
  const CommandResult geometry = xdotool({"getwindowgeometry", "--shell", windowId});
  const std::optional<Rect> rect = parseGeometry(geometry.out);
  if (!geometry.succeeded() || !rect)
    return ::testing::AssertionFailure() << "cannot measure the window: " << geometry.describe();
  // Measured once and not refreshed here. Pointer positions and the screenshot crop are computed
  // from this rectangle, so they hold only while the window keeps its place and size.
  window_ = *rect;
  // No window manager: the keyboard follows the pointer.
  return movePointer({window_.x + window_.width / 2, window_.y + window_.height / 2});
}

// Runs on the reader thread until both streams have ended or the destructor sets stopReading_.
// Reading both streams all the time also keeps the program from blocking on a full pipe while a
// test is busy elsewhere.
void GuiSession::readConsole() {
  pollfd fds[2] = {{stdoutFd_, POLLIN, 0}, {stderrFd_, POLLIN, 0}};
  std::string* sinks[2] = {&out_, &err_};
  char buffer[8192];
  int open = 2;
  while (open > 0 && !stopReading_) {
    // The 100 ms limit lets a silent program's reader notice stopReading_.
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A hang-up or an error counts as readable too: the read then returns the remaining bytes or
      // shows that the stream has ended.
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        // The lock covers the append but not the read, so waiting tests are not held up by the
        // pipe.
        std::lock_guard<std::mutex> lock(mutex_);
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll ignores a negative descriptor, so the finished stream drops out while the other one
        // is still read.
        fds[i].fd = -1;
        --open;
      }
    }
    changed_.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // True only when both streams really ended; a reader told to stop early leaves it false.
    consoleClosed_ = open == 0;
  }
  changed_.notify_all();
}

std::string GuiSession::output() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return out_;
}

// The number of bytes printed so far. The text is only appended to, so the mark stays a valid
// starting point for later searches.
std::size_t GuiSession::outputMark() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return out_.size();
}

std::string GuiSession::outputSince(std::size_t mark) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A mark at the end gives an empty string, and the test keeps substr from throwing on a mark
  // beyond it.
  return mark < out_.size() ? out_.substr(mark) : std::string();
}

namespace {

// Whether text holds `piece` after `from`, followed by more than white space
// when `more` is set.
bool holdsAfter(const std::string& text, const std::string& piece, std::size_t from, bool more) {
  if (from > text.size()) return false;
  const std::size_t at = text.find(piece, from);
  if (at == std::string::npos) return false;
  // Looks behind the first match only. For the piece "Area:", the text "Area: 12" has more after
  // it, while "Area: \n" does not yet.
  return !more || text.find_first_not_of(" \t\r\n", at + piece.size()) != std::string::npos;
}

}  // namespace

::testing::AssertionResult GuiSession::waitForText(const std::string& text, std::size_t from,
                                                   bool more, Seconds timeout,
                                                   std::string GuiSession::*stream) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The member pointer chooses between the two console streams, so one wait serves both. The
  // reference is read only while the lock is held.
  const std::string& printed = this->*stream;
  changed_.wait_for(lock, timeout,
                    [&] { return consoleClosed_ || holdsAfter(printed, text, from, more); });
  // Tested again because the wait also ends on a timeout or on closed output, and the text may
  // have come with the program's last words.
  if (holdsAfter(printed, text, from, more)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the program did not print \"" << text << "\"" << (more ? " and more after it" : "")
         << (consoleClosed_ ? " before its output ended" : " in time")
         << "; after the mark it printed:\n"
         << tailOf(from < printed.size() ? printed.substr(from) : std::string(), 3000);
}

std::size_t GuiSession::errorMark() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return err_.size();
}

std::string GuiSession::errorsSince(std::size_t mark) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mark < err_.size() ? err_.substr(mark) : std::string();
}

::testing::AssertionResult GuiSession::waitForError(const std::string& text, std::size_t from,
                                                    Seconds timeout) const {
  return waitForText(text, from, false, timeout, &GuiSession::err_);
}

// Processor time the program has used so far, user and system together; empty when its entry under
// /proc cannot be read.
std::optional<double> GuiSession::cpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(program_.pid()) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold blanks: fields count from its end.
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  // What follows the parenthesis and its blank starts with field 3, which is why the loop counts
  // from 3 up to 15.
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long ticks = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k == 14 || k == 15) ticks += std::stol(field);  // utime, stime
  }
  // Ticks become seconds: 250 ticks at 100 per second are 2.5 seconds.
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

::testing::AssertionResult GuiSession::waitForOutput(const std::string& text, std::size_t from,
                                                     Seconds timeout) const {
  return waitForText(text, from, false, timeout);
}

::testing::AssertionResult GuiSession::waitForMoreAfter(const std::string& text, std::size_t from,
                                                        Seconds timeout) const {
  return waitForText(text, from, true, timeout);
}

bool GuiSession::answer(const std::string& line) {
  if (stdinFd_ < 0) return false;
  const std::string text = line + "\n";
  std::size_t done = 0;
  // write may take only part of the line or be interrupted, so it goes on from the first unsent
  // byte. Any other failure, such as a program that no longer reads, returns false.
  while (done < text.size()) {
    const ssize_t n = ::write(stdinFd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void GuiSession::closeInput() {
  if (stdinFd_ >= 0) ::close(stdinFd_);
  // Marks the pipe as gone: answer() then refuses, and neither a second call nor the destructor
  // closes the descriptor again.
  stdinFd_ = -1;
}

bool GuiSession::running() {
  return program_.running();
}

std::optional<int> GuiSession::waitForExit(Seconds timeout) {
  return program_.waitForExit(timeout);
}

CommandResult GuiSession::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // DISPLAY points xdotool at the session's own server and not at the desktop the tests were
  // started from.
  return runCommand(argv, {{"DISPLAY", display()}}, kToolWait);
}

::testing::AssertionResult GuiSession::movePointer(Point screen) {
  // Takes screen coordinates; callers holding a point within the window add the window's corner
  // first.
  const CommandResult moved =
      xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
  if (!moved.succeeded())
    return ::testing::AssertionFailure() << "xdotool mousemove failed: " << moved.describe();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GuiSession::key(const std::string& keyName) {
  if (!running()) return ::testing::AssertionFailure() << "the program is not running";
  // The pointer must be over the window for the key to reach it.
  if (auto moved = movePointer({window_.x + window_.width / 2, window_.y + window_.height / 2});
      !moved)
    return moved;
  const CommandResult pressed = xdotool({"key", keyName});
  if (!pressed.succeeded())
    return ::testing::AssertionFailure() << "xdotool key " << keyName << ": " << pressed.describe();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GuiSession::destroyWindow() {
  // Destroys the window from outside without consulting the program, unlike askToCloseWindow,
  // which sends a request the program can handle.
  if (!running()) return ::testing::AssertionFailure() << "the program is not running";
  const CommandResult closed = xdotool({"windowclose", windowId_});
  if (!closed.succeeded())
    return ::testing::AssertionFailure() << "xdotool windowclose: " << closed.describe();
  return ::testing::AssertionSuccess();
}

// There is no window manager under the test's X server: send what one sends.
::testing::AssertionResult GuiSession::askToCloseWindow() {
  if (!running()) return ::testing::AssertionFailure() << "the program is not running";
  Display* x = XOpenDisplay(display().c_str());
  if (x == nullptr) return ::testing::AssertionFailure() << "cannot open " << display();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(windowId_);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // here the program.
  const Status sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
  // XSendEvent only queues the request; closing the connection flushes it to the server. A nonzero
  // status means the event could be encoded, not that the program has acted on it.
  XCloseDisplay(x);
  if (sent == 0) return ::testing::AssertionFailure() << "XSendEvent failed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GuiSession::drag(int button, Point from, Point to, int steps,
                                            const std::string& heldKey) {
  if (!running()) return ::testing::AssertionFailure() << "the program is not running";
  const std::string b = std::to_string(button);
  if (auto moved = movePointer({window_.x + from.x, window_.y + from.y}); !moved) return moved;
  // The key goes down before the button and comes up after it, so the program sees the modifier on
  // the press, the motion and the release.
  if (!heldKey.empty()) {
    if (const CommandResult held = xdotool({"keydown", heldKey}); !held.succeeded())
      return ::testing::AssertionFailure() << "xdotool keydown: " << held.describe();
  }
  if (const CommandResult down = xdotool({"mousedown", b}); !down.succeeded())
    return ::testing::AssertionFailure() << "xdotool mousedown: " << down.describe();
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the rounding from adding up: 40 pixels in 16 steps pass
    // through 2, 5, 7 and so on, and the last step lands exactly on the target.
    const Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    if (auto moved = movePointer({window_.x + p.x, window_.y + p.y}); !moved) return moved;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (const CommandResult up = xdotool({"mouseup", b}); !up.succeeded())
    return ::testing::AssertionFailure() << "xdotool mouseup: " << up.describe();
  if (!heldKey.empty()) {
    if (const CommandResult released = xdotool({"keyup", heldKey}); !released.succeeded())
      return ::testing::AssertionFailure() << "xdotool keyup: " << released.describe();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult GuiSession::click(int button, Point at, const std::string& heldKey) {
  // With zero steps the motion loop, and the division in it, never runs, which leaves a press and
  // a release in place.
  return drag(button, at, at, 0, heldKey);
}

std::vector<Rect> GuiSession::visibleMenus() const {
  std::vector<Rect> menus;
  const CommandResult found = xdotool({"search", "--onlyvisible", "--name", "^freeglut menu$"});
  for (const std::string& id : words(found.out)) {
    const CommandResult geometry = xdotool({"getwindowgeometry", "--shell", id});
    // A menu that closes between the search and this measurement has no geometry to parse and is
    // left out.
    if (auto rect = parseGeometry(geometry.out)) menus.push_back(*rect);
  }
  return menus;
}

::testing::AssertionResult GuiSession::waitForMenus(std::size_t count, std::vector<Rect>* menus) {
  const auto deadline = Clock::now() + kProgramWait;
  for (;;) {
    *menus = visibleMenus();
    // The count must match exactly, and it is tested before the deadline so that a last look can
    // still succeed. On failure the caller's list holds what that look found.
    if (menus->size() == count) return ::testing::AssertionSuccess();
    if (!running()) return ::testing::AssertionFailure() << "the program ended";
    if (Clock::now() >= deadline)
      return ::testing::AssertionFailure()
             << menus->size() << " menu windows open instead of " << count;
    std::this_thread::sleep_for(kPoll);
  }
}

::testing::AssertionResult GuiSession::chooseFromMenu(int entry, int subEntry) {
  // Entries count from 1 in both menus, and a subEntry of 0 means that the entry opens no submenu.
  if (!running()) return ::testing::AssertionFailure() << "the program is not running";
  std::vector<Rect> menus;
  if (auto none = waitForMenus(0, &menus); !none)
    return ::testing::AssertionFailure() << "a menu was already open: " << none.message();

  // A middle click (press and release in place) opens the menu and leaves it
  // open; a further middle press on an entry chooses it. (freeglut 3.4 tests
  // a release over its menu against the press window's own coordinates, so
  // press, drag and release in one stroke misses the entry whenever the
  // window is not at the screen's origin.)
  const Point anchor{window_.x + kMenuAnchor.x, window_.y + kMenuAnchor.y};
  if (auto moved = movePointer(anchor); !moved) return moved;
  if (const CommandResult click = xdotool({"click", "2"}); !click.succeeded())
    return ::testing::AssertionFailure() << "xdotool click: " << click.describe();
  if (auto opened = waitForMenus(1, &menus); !opened)
    return ::testing::AssertionFailure() << "the menu did not open: " << opened.message();
  const Rect main = menus.front();
  // Catches a main menu whose length has changed: 31 entries of 25 pixels make it 779 high, and
  // 775 is not a multiple of 30. Without this the clicks would land on the wrong rows.
  if ((main.height - 2 * kMenuBorder) % kMainMenuEntries != 0)
    return ::testing::AssertionFailure()
           << "the menu is " << main.height << " pixels high, which is not " << kMainMenuEntries
           << " entries of one height";
  if (main.height > kLowestScreenHeight)
    return ::testing::AssertionFailure()
           << "the menu is " << main.height << " pixels high, more than a " << kLowestScreenHeight
           << "-pixel screen";
  const int entryHeight = (main.height - 2 * kMenuBorder) / kMainMenuEntries;
  auto rowCentre = [&](const Rect& menu, int index) {
    // With 25-pixel entries, entry 2 is centred 2 + 25 + 12 = 39 pixels below the menu's top.
    // Submenus are measured with the same entry height.
    return menu.y + kMenuBorder + (index - 1) * entryHeight + entryHeight / 2;
  };
  const int row = rowCentre(main, entry);
  // Two moves, so that the menu sees the pointer travel onto the entry.
  if (auto moved = movePointer({main.x + main.width / 2, row - entryHeight / 4}); !moved)
    return moved;
  if (auto moved = movePointer({main.x + main.width / 2, row}); !moved) return moved;

  if (subEntry > 0) {
    if (auto opened = waitForMenus(2, &menus); !opened)
      return ::testing::AssertionFailure()
             << "entry " << entry << " opened no submenu: " << opened.message();
    // The search promises no useful order, so the submenu is whichever window does not sit at the
    // main menu's corner.
    const Rect sub =
        menus.front().x == main.x && menus.front().y == main.y ? menus.back() : menus.front();
    // Across into the submenu along the entry's row, then down to the choice.
    if (auto moved = movePointer({sub.x + kMenuBorder + 8, row}); !moved) return moved;
    const int subRow = rowCentre(sub, subEntry);
    // A sixth choice lies 139 pixels down, but a submenu of five entries ends its last row at 127,
    // so the click would miss it.
    if (subRow >= sub.bottom() - kMenuBorder)
      return ::testing::AssertionFailure()
             << "the submenu has fewer than " << subEntry << " entries (" << describe(sub) << ")";
    if (auto moved = movePointer({sub.x + sub.width / 2, subRow}); !moved) return moved;
  }
  if (const CommandResult click = xdotool({"click", "2"}); !click.succeeded())
    return ::testing::AssertionFailure() << "xdotool click: " << click.describe();
  // The menus going away is the sign that the click was taken; what the chosen entry does is left
  // for the caller to check.
  if (auto closed = waitForMenus(0, &menus); !closed)
    return ::testing::AssertionFailure()
           << "the menu stayed open after choosing entry " << entry
           << (subEntry > 0 ? "/" + std::to_string(subEntry) : std::string()) << ": "
           << closed.message();
  // Back over the window's middle, where the keys find it.
  return movePointer({window_.x + window_.width / 2, window_.y + window_.height / 2});
}

std::optional<Image> GuiSession::screenshot(std::string* error) {
  // xwd walks the whole window tree; a window the program creates or destroys
  // meanwhile (a menu, a repaint's helper) makes it fail with BadWindow. That
  // says nothing about the screen, so such a shot is taken again.
  constexpr int kShotAttempts = 4;
  CommandResult shot;
  for (int attempt = 0; attempt < kShotAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The display reaches the script as $0, so it needs no quoting inside the command text. Only
    // the converter's messages are dropped; those of xwd stay in the error output, where the
    // BadWindow test below looks for them.
    shot = runCommand(
        {"sh", "-c", "xwd -root -silent -display \"$0\" | xwdtopnm 2>/dev/null", display()}, {},
        kToolWait);
    if (shot.succeeded() || shot.err.find("BadWindow") == std::string::npos) break;
  }
  std::string why;
  std::optional<Image> screen;
  if (!shot.succeeded()) {
    lastShotError_ = "xwd | xwdtopnm: " + shot.describe();
  } else if (screen = parsePpm(shot.out, &why); !screen) {
    lastShotError_ = "xwd | xwdtopnm gave no image: " + why;
  }
  if (!screen) {
    if (error != nullptr) *error = lastShotError_;
    return std::nullopt;
  }
  // A good shot clears the old error, while a failed one leaves lastShot_ at the previous image
  // for the diagnostics.
  lastShotError_.clear();
  // Cropping the screen to the window makes image coordinates the same as the window coordinates
  // that drag() and click() take.
  lastShot_ = screen->cropped(window_);
  return lastShot_;
}

GuiSession::ScreenWait GuiSession::waitForScreen(const std::function<bool(const Image&)>& accept,
                                                 Seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  ScreenWait wait;
  for (;;) {
    // A failed shot is passed over and tried again on the next round.
    if (std::optional<Image> shot = screenshot()) {
      wait.image = std::move(*shot);
      if (accept(wait.image)) {
        wait.matched = true;
        return wait;
      }
    }
    // Tested after the look, so even a zero timeout examines the screen once. Without a match the
    // caller still gets the last image taken, for its failure message.
    if (Clock::now() >= deadline || !running()) return wait;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Usable at any stage, even when start() failed halfway: the screenshot and the server log are
// added only if they exist, and long texts are cut to their ends.
std::string GuiSession::diagnostics() const {
  std::ostringstream text;
  text << "program: " << PLANWRIGHT_PROGRAM << "\ndisplay: " << display()
       << "\nwindow: " << describe(window_) << "\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text << "-- standard output:\n"
         << tailOf(out_, 6000) << "\n-- standard error:\n"
         << tailOf(err_, 6000) << "\n";
  }
  if (lastShot_) text << "-- last screenshot: " << colourSummary(*lastShot_) << "\n";
  if (!lastShotError_.empty()) text << "-- last screenshot failed: " << lastShotError_ << "\n";
  if (server_) text << "-- X server log:\n" << tailOf(server_->log(), 2000);
  return text.str();
}

}  // namespace planwright::e2e
