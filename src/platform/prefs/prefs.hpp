#pragma once
// The saved-state database behind PlainPrefs and SecurePrefs: one SQLite file, "prefs.db", in the
// player's data folder. The program opens it once at start and closes it at exit.
#include <string>

namespace platform {

class Prefs {
 public:
  // Starts the session: creates the folder (mode 0700) if needed; a file that is not a database of
  // this game is moved aside and a fresh one started. True when values are saved. When the file
  // cannot be written the session still runs: the stores read what the file holds (a read-only
  // file) or nothing (no usable file), keep every change in memory, and problem() says why.
  static bool open(const std::string& data_dir);
  // Ends the session; false (and logged) when changes made during it are not on disk.
  static bool close();
  static bool is_open();
  // Changes reach the disk: false while a session keeps changes in memory only, even for a while
  // (a full disk: they are written once a write succeeds again).
  static bool is_saving();
  // Why changes are not being saved, for the player and the log; empty while they are.
  static std::string problem();
  // $XDG_DATA_HOME/taxishift, else ~/.local/share/taxishift.
  static std::string default_data_dir();
  static std::string database_path(const std::string& data_dir);
};

}  // namespace platform
