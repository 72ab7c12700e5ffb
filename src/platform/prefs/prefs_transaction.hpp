#pragma once
// Sets and deletes made while a PrefsTransaction lives, in either store, reach the file together:
// a killed process or a lost disk before it ends leaves none of them there, after it all of them.
// Reads in this session see each change at once. Inside a transaction a set returns true when
// the session saves; whether the disk took the changes is told by commit() (or, at the end, by
// the log). Transactions nest, and only the outermost one writes.
namespace platform {

class PrefsTransaction {
 public:
  PrefsTransaction();
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  // Ends the transaction now; true when its changes are on disk. Later sets are single again.
  bool commit();

 private:
  bool open_ = true;
  bool saved_ = false;
};

}  // namespace platform
