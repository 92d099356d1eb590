#include "model/bounded_read.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace planwright {

namespace {

bool readableKind(mode_t mode) {
  return S_ISREG(mode) || S_ISFIFO(mode);
}

ReadResult failure(ReadStatus status, int error) {
  ReadResult r;
  r.status = status;
  r.error = error;
  return r;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Waits until the pipe has data or its writer has gone; false when it stays
// silent. A pipe no writer has opened yet shows neither, so this also waits
// for a writer to come.
bool pipeSpeaks(int fd) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&p, 1, kPipeWaitMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    return ready != 0;  // an error shows in the read that follows
  }
}

}  // namespace

ReadResult readBoundedFile(const char* fileName, std::size_t maxBytes) {
  // Looked at before it is opened: opening a device can have effects of its
  // own (a terminal, a tape).
  struct stat st {};
  if (stat(fileName, &st) != 0) return failure(ReadStatus::CannotOpen, errno);
  if (!readableKind(st.st_mode)) return failure(ReadStatus::NotAFile, 0);
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > maxBytes) {
    return failure(ReadStatus::TooLarge, 0);
  }

  // Without O_NONBLOCK, opening a pipe waits for a writer for as long as it
  // takes; with it, reads of a pipe wait for nothing, so each read of one is
  // preceded by a bounded wait.
  const Descriptor fd(open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return failure(ReadStatus::CannotOpen, errno);
  // The name may have been replaced in between.
  if (fstat(fd.get(), &st) != 0) return failure(ReadStatus::ReadFailed, errno);
  if (!readableKind(st.st_mode)) return failure(ReadStatus::NotAFile, 0);
  const bool pipe = S_ISFIFO(st.st_mode);

  ReadResult r;
  char buffer[1 << 16];
  for (;;) {
    if (pipe && !pipeSpeaks(fd.get())) return failure(ReadStatus::NoData, 0);
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return failure(ReadStatus::ReadFailed, errno);
    if (got == 0) return r;
    // A file that grows, or a pipe, is cut off at the bound.
    if (r.text.size() + static_cast<std::size_t>(got) > maxBytes) {
      return failure(ReadStatus::TooLarge, 0);
    }
    r.text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace planwright
