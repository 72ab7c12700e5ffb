/*
 * Forwards the session calls to the one PrefsDatabase instance and works out where the data folder
 * and its file lie.
 */
#include "platform/prefs/prefs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/prefs/prefs_database.hpp"

namespace platform {

bool Prefs::open(const std::string& data_dir) { return PrefsDatabase::instance().open(data_dir); }

bool Prefs::close() { return PrefsDatabase::instance().close(); }

bool Prefs::is_open() { return PrefsDatabase::instance().is_open(); }

bool Prefs::is_saving() { return PrefsDatabase::instance().is_saving(); }

std::string Prefs::problem() { return PrefsDatabase::instance().problem(); }

std::string Prefs::default_data_dir() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention asks.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/taxishift";
  const char* home = std::getenv("HOME");
  if (!home || home[0] == '\0') {
    // With HOME unset or empty, the account entry of the real user id supplies the folder;
    // getpwuid gives null when it finds none.
    const passwd* entry = getpwuid(getuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  // Last resort: a path relative to the working directory.
  if (!home || home[0] == '\0') return "taxishift";
  return std::string(home) + "/.local/share/taxishift";
}

std::string Prefs::database_path(const std::string& data_dir) { return data_dir + "/prefs.db"; }

}  // namespace platform
