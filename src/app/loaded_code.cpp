#include "app/loaded_code.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {

struct Mapping {
  std::uintptr_t begin = 0, end = 0;
  std::string perms, path;
};

bool parse(const std::string& line, Mapping& m) {
  std::istringstream in(line);
  std::string range, offset, device, inode;
  if (!(in >> range >> m.perms >> offset >> device >> inode)) return false;
  std::getline(in >> std::ws, m.path);
  const std::size_t dash = range.find('-');
  if (dash == std::string::npos) return false;
  m.begin = std::stoull(range.substr(0, dash), nullptr, 16);
  m.end = std::stoull(range.substr(dash + 1), nullptr, 16);
  return m.end > m.begin;
}

// Read-only, executable, private and backed by a file: its pages are the file's own, never
// written, so dropping them loses nothing. Writable or shared mappings, and code made at run
// time (no file), are left alone.
bool is_file_code(const Mapping& m) {
  return m.perms == "r-xp" && !m.path.empty() && m.path.front() == '/' &&
         m.path.find(" (deleted)") == std::string::npos;
}

}  // namespace

int release_loaded_code() {
  std::ifstream maps("/proc/self/maps");
  int released = 0;
  std::string line;
  Mapping m;
  while (std::getline(maps, line)) {
    if (!parse(line, m) || !is_file_code(m)) continue;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address comes from the kernel's map.
    if (madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_DONTNEED) == 0) {
      ++released;
    }
  }
  return released;
}

}  // namespace app
