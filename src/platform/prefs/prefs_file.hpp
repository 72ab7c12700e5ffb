#pragma once
// The saved-state file as a file: moving one that cannot be used out of the way, and naming it
// for a read-only look.
#include <string>

namespace platform {

// Renames the file, with its write-ahead log, to "<path>.broken-<time>" and logs why. False
// (and logged) when it cannot be moved.
bool move_prefs_file_aside(const std::string& path, const std::string& why);

// A URI that opens the file as unchanging: no locks and no write-ahead index, so a file in a
// folder that cannot be written can still be read. Changes still in its log are not seen.
std::string immutable_uri(const std::string& path);

}  // namespace platform
