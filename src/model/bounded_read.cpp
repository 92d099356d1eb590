#include "model/bounded_read.h"

#include <fcntl.h>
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

  const Descriptor fd(open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return failure(ReadStatus::CannotOpen, errno);
  // The name may have been replaced in between.
  if (fstat(fd.get(), &st) != 0) return failure(ReadStatus::ReadFailed, errno);
  if (!readableKind(st.st_mode)) return failure(ReadStatus::NotAFile, 0);

  ReadResult r;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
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
