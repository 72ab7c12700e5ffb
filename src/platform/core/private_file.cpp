/*
 * Creates folders and opens files with owner-only modes, reporting failure through the caller's
 * error string, which must not be null.
 */
#include "platform/core/private_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

std::string reason(const std::string& path, int code) { return path + ": " + std::strerror(code); }

}  // namespace

bool make_private_folder(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "the data folder is an empty path";
    return false;
  }
  std::filesystem::path partial;
  // Builds the path from the front, so a/b makes a, then a/b.
  for (const std::filesystem::path& part : std::filesystem::path(dir)) {
    partial /= part;
    if (part.empty() || part == "/") continue;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    // Saved at once, as stat may overwrite errno.
    const int code = errno;
    struct stat info {};
    // stat follows links, so a link to a folder is accepted.
    if (code == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    *error = code == EEXIST ? partial.string() + " is not a folder" : reason(partial.string(), code);
    return false;
  }
  return true;
}

// The caller owns the returned descriptor. An existing file of ours loses its group and other
// bits: 0644 becomes 0600.
int open_private_file(const std::string& path, int flags, std::string* error) {
  // Non-blocking, so that a pipe planted under the name cannot hang the program on open.
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    *error = errno == ELOOP ? path + " is a symbolic link" : reason(path, errno);
    return -1;
  }
  struct stat info {};
  // Examines the open descriptor, not the path, so the file checked is the one written.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = path + " is not a regular file";
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Files written by earlier versions were readable by everyone.
  if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
  return fd;
}

}  // namespace platform
