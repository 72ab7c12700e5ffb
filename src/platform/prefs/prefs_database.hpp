#pragma once
// The one connection to the saved-state file. Every write is its own committed transaction in a
// fully synchronous write-ahead log, so a set that returned true survives a killed process.
//
// A session that cannot write goes on without the disk, so that the game plays on:
// - a file that can only be read (a read-only folder or file) is read, and nothing is written;
// - no usable file at all (the folder is a file, prefs.db is a folder, the disk is full) leaves
//   the session in memory only;
// - a write that fails while the file is writable (the disk filled up) waits in memory, newest
//   value per key, and the waiting writes go first, in one transaction, before the next write.
// The stores keep every value in memory in all three cases; is_saving() tells whether the disk
// has them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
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

enum class PrefsMode { closed, saving, read_only, memory_only };

class PrefsDatabase {
 public:
  static PrefsDatabase& instance();

  // Starts a session on the data folder, creating it (mode 0700) if needed. A file that is not a
  // database of this game is moved aside and a fresh one started. True when values are saved;
  // otherwise problem() says why.
  bool open(const std::string& data_dir);
  // Ends the session; false (and logged) when values set during it did not reach the disk.
  bool close();
  bool is_open() const { return mode_ != PrefsMode::closed; }
  // Every value set so far is on disk, and the next set goes there too, as far as is known.
  bool is_saving() const { return mode_ == PrefsMode::saving && waiting_empty(); }
  // Why values are not being saved; empty while they are.
  const std::string& problem() const { return problem_; }
  // Changes at every open and close, so the stores know when their caches are stale.
  std::uint64_t generation() const { return generation_; }

  // Writes return true when the change is on disk.
  std::vector<PlainRow> load_plain();
  bool put_plain(const std::string& key, const PrefValue& value);
  bool erase_plain(const std::string& key);
  bool clear_plain();

  std::vector<SealedRow> load_sealed();
  bool put_sealed(const std::string& key_hash, const std::string& sealed);
  bool erase_sealed(const std::string& key_hash);
  bool clear_sealed();

  // Writes what is waiting, then folds the write-ahead log into the file. True when nothing waits.
  bool checkpoint();

  // Between these, writes of both tables are held and then go to the file in one transaction
  // (see PrefsTransaction). Groups nest; the outermost end writes. The end is true when the
  // held changes are on disk.
  void begin_group() { ++group_depth_; }
  bool end_group();

 private:
  enum class Attempt { opened, broken, failed };
  enum class Access { read_write, read_only, immutable };
  enum Table { plain = 0, sealed = 1 };
  // Writes that failed, newest per key; an empty value deletes the key. Sealed values are held
  // as their bytes in the string alternative.
  struct Waiting {
    bool clear = false;
    std::map<std::string, std::optional<PrefValue>> changes;
    bool empty() const { return !clear && changes.empty(); }
  };

  Attempt try_open(const std::string& path, Access access);
  // Whether every table in the file is one of ours with our columns; a SQLite result code.
  int read_schema(bool* ours);
  bool prepare_all();
  void release();
  void start_memory_only(const std::string& why);

  bool write(Table table, const std::string& key, const PrefValue* value);  // null: delete the key
  bool clear(Table table);
  // `alone`: outside a transaction, so a full log may be emptied and the write tried again.
  bool apply(Table table, const std::string& key, const PrefValue* value, bool alone);
  bool flush_waiting();
  int write_waiting();  // a SQLite result code
  bool waiting_empty() const { return waiting_[plain].empty() && waiting_[sealed].empty(); }
  std::size_t waiting_count() const;
  void report_not_written(const std::string& what);
  void roll_back_open_transaction();

  sqlite3* db_ = nullptr;
  PrefsMode mode_ = PrefsMode::closed;
  std::string path_;
  std::string problem_;
  std::string broken_why_;
  std::string last_error_;
  std::uint64_t generation_ = 0;
  bool has_table_[2] = {false, false};
  // A set was made in a session that cannot save it.
  bool kept_in_memory_ = false;
  Waiting waiting_[2];
  int group_depth_ = 0;
  Waiting grouped_[2];
  sqlite3_stmt* put_[2] = {nullptr, nullptr};
  sqlite3_stmt* erase_[2] = {nullptr, nullptr};
};

}  // namespace platform
