#pragma once
// The one connection to the saved-state file. Every write is its own committed transaction in a
// fully synchronous write-ahead log, so a set that returned survives a killed process.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct PlainRow {
  std::string key;
  PrefValue value;
};

struct SealedRow {
  std::string key_hash;
  std::string sealed;
};

class PrefsDatabase {
 public:
  static PrefsDatabase& instance();

  bool open(const std::string& data_dir);
  void close();
  bool is_open() const { return db_ != nullptr; }
  // Changes at every open and close, so the stores know when their caches are stale.
  std::uint64_t generation() const { return generation_; }

  std::vector<PlainRow> load_plain();
  bool put_plain(const std::string& key, const PrefValue& value);
  bool erase_plain(const std::string& key);
  bool clear_plain();

  std::vector<SealedRow> load_sealed();
  bool put_sealed(const std::string& key_hash, const std::string& sealed);
  bool erase_sealed(const std::string& key_hash);
  bool clear_sealed();

  bool checkpoint();

 private:
  enum class Attempt { opened, broken, failed };
  Attempt try_open(const std::string& path);
  bool prepare_all();
  bool run(sqlite3_stmt* statement, std::string_view what, std::string_view key = {});
  void finish_failed_write();
  void release();

  sqlite3* db_ = nullptr;
  std::uint64_t generation_ = 0;
  sqlite3_stmt* put_plain_ = nullptr;
  sqlite3_stmt* erase_plain_ = nullptr;
  sqlite3_stmt* put_sealed_ = nullptr;
  sqlite3_stmt* erase_sealed_ = nullptr;
};

}  // namespace platform
