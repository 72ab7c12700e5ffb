#pragma once
// Makes a file or folder read-only for this process, root included, for as long as it lives.
// Root ignores file modes, so as root the immutable attribute is set instead (ext4, xfs, btrfs;
// needs CAP_LINUX_IMMUTABLE). ok() is false where neither works; such a test skips.
#include <string>

namespace testing_support {

class ReadOnlyPath {
 public:
  explicit ReadOnlyPath(std::string path);
  ~ReadOnlyPath() { undo(); }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

  // Writing into the path was tried and refused.
  bool ok() const { return ok_; }
  // "file mode" or "immutable attribute"; the reason when not ok.
  const std::string& how() const { return how_; }
  void undo();

 private:
  bool set_immutable(bool on);
  std::string path_;
  std::string how_;
  unsigned mode_ = 0;
  bool changed_ = false;
  bool ok_ = false;
};

}  // namespace testing_support
