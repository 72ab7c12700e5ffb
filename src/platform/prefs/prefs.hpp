#pragma once
// The saved-state database behind PlainPrefs and SecurePrefs: one SQLite file, "prefs.db", in the
// player's data folder. The program opens it once at start and closes it at exit.
#include <string>

namespace platform {

class Prefs {
 public:
  // Creates the folder if needed. A file that is not a readable database is moved aside and a fresh
  // one started. Returns false (and logs) when no database could be opened; the stores then read
  // as absent and refuse sets.
  static bool open(const std::string& data_dir);
  static void close();
  static bool is_open();
  // $XDG_DATA_HOME/taxishift, else ~/.local/share/taxishift.
  static std::string default_data_dir();
  static std::string database_path(const std::string& data_dir);
};

}  // namespace platform
