/*
 * Takes write access away from an existing path, then tries a real write to learn whether that
 * worked. The effective user decides the method, and undo() makes the same choice again, so the
 * user must not change in between. changed_ is kept apart from ok_ so that a change which failed
 * to stop writes is still undone.
 */
#include "support/read_only_path.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// Whether this process can still change what is at the path.
bool writable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    // Opened without O_TRUNC, so a file that is still writable keeps its contents.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
  const std::string probe = path + "/.write-probe";
  // O_EXCL makes the probe a new file, so the unlink below cannot remove one that was there
  // before.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

ReadOnlyPath::ReadOnlyPath(std::string path) : path_(std::move(path)) {
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) {
    how_ = path_ + ": " + std::strerror(errno);
    return;
  }
  mode_ = info.st_mode & 07777;
  if (::geteuid() != 0) {
    // Clears the three write bits: 0644 becomes 0444.
    changed_ = ::chmod(path_.c_str(), mode_ & ~0222u) == 0;
    how_ = "file mode";
  } else {
    changed_ = set_immutable(true);
    how_ = changed_ ? "immutable attribute" : "the immutable attribute cannot be set here: " + how_;
  }
  ok_ = changed_ && !writable(path_);
  if (changed_ && !ok_) how_ += " did not stop writes";
}

void ReadOnlyPath::undo() {
  if (!changed_) return;
  if (::geteuid() != 0) {
    ::chmod(path_.c_str(), mode_);
  } else {
    set_immutable(false);
  }
  changed_ = false;
}

bool ReadOnlyPath::set_immutable(bool on) {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    how_ = std::strerror(errno);
    return false;
  }
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Changes one bit of the flags just read, so the other attributes survive.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  if (!done) how_ = std::strerror(errno);
  ::close(fd);
  return done;
}

}  // namespace testing_support
