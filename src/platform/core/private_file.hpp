#pragma once
// Files that hold the player's data are the player's alone: folders are made with mode 0700,
// files with 0600, and a file that is a symbolic link, a pipe or a device is refused.
#include <string>

namespace platform {

// Creates the folder and any missing parents with mode 0700; an existing folder is kept as it is.
// False, with the reason in `error`, when the path cannot be a folder.
bool make_private_folder(const std::string& dir, std::string* error);

// Opens (creating with mode 0600) a regular file for writing with open(2) `flags` added
// (O_APPEND, O_EXCL ...), without following a symbolic link in its last component. An existing
// file of ours that others may read is narrowed to 0600. -1, with the reason in `error`, on failure.
int open_private_file(const std::string& path, int flags, std::string* error);

}  // namespace platform
