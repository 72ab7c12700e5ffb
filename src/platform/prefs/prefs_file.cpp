/*
 * Gives an unusable saved-state file and its companions a new, unused name, which frees the old
 * path, and builds the URI for reading a file in place. Neither function opens the database.
 */
#include "platform/prefs/prefs_file.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"

namespace platform {

namespace {

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

// The write-ahead log moves with the file: a stale log replayed into a fresh file would damage it.
bool move_prefs_file_aside(const std::string& path, const std::string& why) {
  std::string target = path + ".broken-" + timestamp();
  std::error_code error;
  // Two moves within one second would share a name, so the second gets "-2", the next "-3". An
  // error while looking counts as "does not exist" and ends the search.
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = path + ".broken-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, error);
  if (error) {
    log("Prefs: " + path + " " + why + " and could not be moved aside: " + error.message());
    return false;
  }
  // SQLite finds a log by the database's name plus "-wal", so the suffix goes after the new name.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + suffix, ignored))
      std::filesystem::rename(path + suffix, target + suffix, ignored);
  }
  log("Prefs: " + path + " " + why + "; moved aside to " + target + ", starting a fresh store");
  return true;
}

std::string immutable_uri(const std::string& path) {
  std::string uri = "file:";
  // Escaping keeps a "?" or "#" in the path from ending it early; a space becomes %20. The
  // unsigned type keeps bytes above 127 to two hex digits.
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace platform
