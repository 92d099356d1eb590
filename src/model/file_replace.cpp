#include "model/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace planwright {

namespace {

// Hops through symbolic links before a name counts as a loop, as the
// system's own limit for path lookups.
constexpr int kMaxLinkHops = 40;
// Room left for the temporary file's suffix within a file name's 255 bytes.
constexpr std::size_t kMaxBaseNameInTemporary = 200;

// The temporary file of the save in progress, for the signal handler. The
// program is single-threaded and saves one file at a time; the name is
// written and the flag changed only while the stopping signals are blocked,
// so the handler never sees half a name.
char gTemporary[PATH_MAX];
volatile std::sig_atomic_t gTemporaryRecorded = 0;

extern "C" void removeTemporaryAndEnd(int signalNumber) {
  if (gTemporaryRecorded) unlink(gTemporary);
  // SA_RESETHAND has restored the default action: the signal, pending until
  // this handler returns, ends the program as it would have.
  raise(signalNumber);
}

// Signals whose default action ends the program, and that a save may meet:
// a keyboard's, a kill's, a closed terminal's and a closed pipe's.
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

class StopSignalsBlocked {
 public:
  StopSignalsBlocked() {
    sigset_t stop;
    sigemptyset(&stop);
    for (int s : kStopSignals) sigaddset(&stop, s);
    pthread_sigmask(SIG_BLOCK, &stop, &previous_);
  }
  ~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignalsBlocked(const StopSignalsBlocked&) = delete;
  StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

bool hasDefaultAction(int signalNumber) {
  struct sigaction current {};
  return sigaction(signalNumber, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_DFL;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that fileName leads to through any symbolic links.
struct Target {
  std::string path;
  SaveResult problem;      // Saved when the path may be written
  bool exists = false;     // a regular file stands there now
  mode_t permissions = 0;  // its permissions, when it exists
};

Target resolveTarget(const char* fileName) {
  Target t;
  t.path = fileName;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (lstat(t.path.c_str(), &st) != 0) {
      // A name not there yet is made; any other failure (a folder on the way
      // that is missing or not a folder) will stop the temporary file too.
      if (errno != ENOENT) t.problem = {SaveStatus::CannotCreate, errno};
      return t;
    }
    if (S_ISREG(st.st_mode)) {
      t.exists = true;
      t.permissions = st.st_mode & 07777;
      // The rename would replace it regardless, as it would for anyone who
      // may write the folder; an editor refuses, and so does a save. The bit
      // is looked at, not access(2), which lets the superuser write anything.
      if ((st.st_mode & S_IWUSR) == 0) t.problem = {SaveStatus::ReadOnly, 0};
      return t;
    }
    if (!S_ISLNK(st.st_mode)) {
      t.problem = {SaveStatus::NotAFile, 0};
      return t;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(t.path.c_str(), link, sizeof link - 1);
    if (length < 0) {
      t.problem = {SaveStatus::CannotCreate, errno};
      return t;
    }
    link[length] = '\0';
    t.path = link[0] == '/' ? std::string(link) : folderOf(t.path) + link;
  }
  t.problem = {SaveStatus::TooManyLinks, ELOOP};
  return t;
}

std::string temporaryPattern(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string base = target.substr(folder.size(), kMaxBaseNameInTemporary);
  return folder + base + ".saving-XXXXXX";
}

// What a new file gets when it replaces none: what open() would give it.
mode_t newFilePermissions() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

SaveResult writeTemporary(int fd, mode_t permissions,
                          const std::function<bool(std::FILE*)>& write) {
  if (fchmod(fd, permissions) != 0) {
    const int error = errno;
    close(fd);
    return {SaveStatus::WriteFailed, error};
  }
  std::FILE* f = fdopen(fd, "w");
  if (f == nullptr) {
    const int error = errno;
    close(fd);
    return {SaveStatus::WriteFailed, error};
  }
  errno = 0;
  int error = 0;
  const bool written = write(f);
  if (!written || std::fflush(f) != 0 || std::ferror(f)) error = errno != 0 ? errno : EIO;
  if (error == 0 && fsync(fileno(f)) != 0) error = errno;
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (error != 0) return {SaveStatus::WriteFailed, error};
  return {};
}

// The rename is on the disk only once the folder is: a crash right after a
// save then keeps the new file. Some file systems cannot sync a folder; the
// file itself is whole either way.
void syncFolderOf(const std::string& path) {
  const std::string folder = folderOf(path);
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void installSaveSignalHandlers() {
  for (int s : kStopSignals) {
    if (!hasDefaultAction(s)) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, nullptr);
  }
  if (hasDefaultAction(SIGXFSZ)) std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// Fills the temporary file at path, open as fd (which fill closes), and gives
// it the permissions the target is to have.
using TemporaryFill =
    std::function<SaveResult(int fd, const std::string& path, mode_t permissions)>;

SaveResult replaceWith(const char* fileName, const TemporaryFill& fill) {
  installSaveSignalHandlers();
  if (fileName == nullptr || *fileName == '\0') return {SaveStatus::CannotCreate, ENOENT};
  const Target target = resolveTarget(fileName);
  if (!target.problem.saved()) return target.problem;
  const std::string pattern = temporaryPattern(target.path);
  if (pattern.size() >= sizeof gTemporary) return {SaveStatus::CannotCreate, ENAMETOOLONG};

  int fd = -1;
  std::string temporary;
  {
    StopSignalsBlocked blocked;
    std::memcpy(gTemporary, pattern.c_str(), pattern.size() + 1);
    fd = mkostemp(gTemporary, O_CLOEXEC);
    if (fd < 0) return {SaveStatus::CannotCreate, errno};
    temporary = gTemporary;
    gTemporaryRecorded = 1;
  }
  SaveResult result =
      fill(fd, temporary, target.exists ? target.permissions : newFilePermissions());
  {
    StopSignalsBlocked blocked;
    if (result.saved() && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
      result = {SaveStatus::CannotReplace, errno};
    }
    if (!result.saved()) unlink(temporary.c_str());
    gTemporaryRecorded = 0;
  }
  if (result.saved()) syncFolderOf(target.path);
  return result;
}

// For writers that open the file themselves: the descriptor is only used to
// set the permissions, and the written file is reopened to reach the disk.
SaveResult fillByName(int fd, const std::string& path, mode_t permissions,
                      const std::function<bool(const std::string&)>& write) {
  const bool prepared = fchmod(fd, permissions) == 0;
  const int error = prepared ? 0 : errno;
  close(fd);
  if (!prepared) return {SaveStatus::WriteFailed, error};
  errno = 0;
  if (!write(path)) return {SaveStatus::WriteFailed, errno != 0 ? errno : EIO};
  const int written = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (written < 0) return {SaveStatus::WriteFailed, errno};
  const bool synced = fsync(written) == 0;
  const int syncError = synced ? 0 : errno;
  close(written);
  if (!synced) return {SaveStatus::WriteFailed, syncError};
  return {};
}

}  // namespace

SaveResult replaceFile(const char* fileName, const std::function<bool(std::FILE*)>& write) {
  return replaceWith(fileName, [&write](int fd, const std::string&, mode_t permissions) {
    return writeTemporary(fd, permissions, write);
  });
}

SaveResult replaceFileByName(const char* fileName,
                             const std::function<bool(const std::string& temporaryPath)>& write) {
  return replaceWith(fileName, [&write](int fd, const std::string& path, mode_t permissions) {
    return fillByName(fd, path, permissions, write);
  });
}

std::string saveFailureText(const char* fileName, const SaveResult& r) {
  const std::string name = std::string("Could not save ") + fileName + ": ";
  const std::string why = r.error != 0 ? std::strerror(r.error) : "";
  switch (r.status) {
    case SaveStatus::Saved:
      break;
    case SaveStatus::NotAFile:
      return name + "it is not a regular file (a folder, a device or such), so it is not replaced";
    case SaveStatus::ReadOnly:
      return name + "it is read-only, so it is not replaced";
    case SaveStatus::TooManyLinks:
      return name + "its symbolic links do not lead to a file (" + why + ")";
    case SaveStatus::CannotCreate:
      return name + "no file can be made there (" + why + ")";
    case SaveStatus::WriteFailed:
      return name + "writing it failed (" + why + "); any earlier file of that name is unchanged";
    case SaveStatus::CannotReplace:
      return name + "the new file could not take its place (" + why +
             "); any earlier file of that name is unchanged";
  }
  return name + "saved";
}

}  // namespace planwright
