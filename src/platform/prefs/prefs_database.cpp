/*
 * Opens, checks and closes the one SQLite connection and decides which mode a session runs in. A
 * session starts with the widest access and steps down: read-write, then read-only, then
 * immutable, and memory only when none of them works. Each attempt either leaves the connection
 * open with the mode set or releases all it had acquired, so the next one starts from nothing. A
 * file found broken is moved aside and replaced, while one that merely failed to open stays where
 * it is. Closing writes the waiting changes first, because it then drops the connection and
 * everything still held in memory.
 */
#include "platform/prefs/prefs_database.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/private_file.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_file.hpp"

namespace platform {

namespace {

// Runs at every writable open, after read_schema has accepted the tables already there, so it only
// adds a missing one. Its column names, order and keys must match table_columns, or the next open
// takes the file for a foreign one.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS plain_prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS secure_prefs("
    "key_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;";

// The two tables and their columns ("name:primary key position"); they are part of the file format.
constexpr const char* table_names[2] = {"plain_prefs", "secure_prefs"};
// Both arrays are indexed by the Table enum. Column types are not part of the comparison, only
// names, order and key positions.
constexpr const char* table_columns[2] = {"key:1,type:0,value:0", "key_hash:1,sealed:0"};

// An extended result code keeps its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool is_broken_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The message belongs to the connection, so this must run before release().
std::string describe(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// Runs SQL and collects the first column of every result row.
int exec_collect(sqlite3* db, const std::string& sql, std::vector<std::string>* rows) {
  // Captures nothing, so that it converts to the C callback SQLite expects. A NULL column is
  // collected as an empty string, and returning anything but 0 would abort the query.
  auto collect = [](void* out, int columns, char** values, char**) {
    if (out && columns > 0) static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
    return 0;
  };
  return sqlite3_exec(db, sql.c_str(), collect, rows, nullptr);
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A new file gets its private mode here; SQLite gives its log files the mode of the database.
void create_database_file(const std::string& path) {
  // The error is dropped because the try_open that follows meets the same obstacle and reports it.
  // The file has to exist by then, as try_open never passes SQLITE_OPEN_CREATE; an empty file
  // counts as an empty database.
  std::string ignored;
  const int fd = open_private_file(path, 0, &ignored);
  if (fd >= 0) ::close(fd);
}

}  // namespace

PrefsDatabase& PrefsDatabase::instance() {
  static PrefsDatabase database;
  return database;
}

bool PrefsDatabase::open(const std::string& data_dir) {
  close();
  // close() returns early when no session is open and leaves the generation alone, so the first
  // open has to change it here.
  ++generation_;
  // try_open records a failure only while this is empty, so a reason left from an earlier session
  // would hide the new one.
  problem_.clear();
  std::string error;
  if (!make_private_folder(data_dir, &error)) {
    start_memory_only("no data folder: " + error);
    return false;
  }
  path_ = Prefs::database_path(data_dir);
  std::error_code ignored;
  if (std::filesystem::exists(path_, ignored) && !std::filesystem::is_regular_file(path_, ignored)) {
    start_memory_only(path_ + " is not a file");
    return false;
  }
  create_database_file(path_);
  Attempt attempt = try_open(path_, Access::read_write);
  // Only a broken file is moved. One that failed for another reason, such as a lock or missing
  // permission, may still hold the player's progress.
  if (attempt == Attempt::broken && move_prefs_file_aside(path_, broken_why_)) {
    create_database_file(path_);
    attempt = try_open(path_, Access::read_write);
  }
  // A folder that cannot be written holds no write-ahead index either; reading the file as it
  // stands on disk still shows the player's progress.
  if (attempt == Attempt::failed) attempt = try_open(path_, Access::read_only);
  if (attempt == Attempt::failed) attempt = try_open(path_, Access::immutable);
  if (attempt != Attempt::opened) {
    // Attempts that end as broken leave problem_ empty and put their reason in broken_why_, so the
    // message is pieced together from that.
    start_memory_only(problem_.empty() ? path_ + " " + broken_why_ + " and cannot be moved aside" : problem_);
    return false;
  }
  if (mode_ == PrefsMode::saving) return true;
  log("Prefs: progress is not being saved this run (" + problem_ +
      "); saved values are read, changes are kept in memory");
  return false;
}

// Reached only with no connection open: either none was tried yet or the last attempt released it.
void PrefsDatabase::start_memory_only(const std::string& why) {
  mode_ = PrefsMode::memory_only;
  problem_ = why;
  log("Prefs: progress is not being saved this run (" + why + "); values are kept in memory");
}

PrefsDatabase::Attempt PrefsDatabase::try_open(const std::string& path, Access access) {
  const std::string name = access == Access::immutable ? immutable_uri(path) : path;
  int flags = access == Access::read_write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  if (access == Access::immutable) flags |= SQLITE_OPEN_URI;
  auto fail = [&](int rc, const std::string& step) {
    const bool broken = is_broken_code(rc);
    // Built before release() below, which closes the connection the text comes from. SQLite leaves
    // the handle null when it cannot allocate one.
    const std::string line = step + " " + path + ": " + (db_ ? describe(db_) : std::string("out of memory"));
    if (broken) {
      broken_why_ = "is not a readable database";
    } else if (problem_.empty()) {
      // The first failure tells why; the read-only attempts after it fail the same way.
      log("Prefs: " + line);
      problem_ = line;
    }
    release();
    return broken ? Attempt::broken : Attempt::failed;
  };
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the program writing at the same moment should delay a set, not fail it.
  sqlite3_busy_timeout(db_, 250);

  std::vector<std::string> check;
  rc = exec_collect(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, "checking");
  // Damage is reported as result rows, not as an error code; a sound file gives the single row
  // "ok". Passing SQLITE_CORRUPT makes fail() treat the damage as a broken file.
  if (check.empty() || check.front() != "ok") return fail(SQLITE_CORRUPT, "checking");
  bool ours = false;
  rc = read_schema(&ours);
  if (rc != SQLITE_OK) return fail(rc, "reading the tables of");
  if (!ours) {
    broken_why_ = "holds tables that are not this game's";
    release();
    return Attempt::broken;
  }

  // SQLite opens a file it may not write read-only, without an error.
  if (access == Access::read_write && sqlite3_db_readonly(db_, "main") != 1) {
    std::vector<std::string> mode;
    rc = exec_collect(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc, "setting the journal mode of");
    // Without a write-ahead log the rollback journal with full syncs is just as safe, only slower.
    if (mode.empty() || mode.front() != "wal")
      log("Prefs: write-ahead log unavailable on " + path + ", using a rollback journal");
    rc = exec(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc, "setting synchronous writes on");
    // The tables must exist before prepare_all, since SQLite resolves table names while preparing.
    rc = exec(db_, schema);
    if (rc != SQLITE_OK) return fail(rc, "creating the tables of");
    if (!prepare_all()) return fail(sqlite3_errcode(db_), "preparing statements for");
    has_table_[plain] = has_table_[sealed] = true;
    mode_ = PrefsMode::saving;
    log("Prefs: opened " + path);
  } else {
    // Keeps the reason the read-write attempt gave, if any, in brackets behind the general one.
    problem_ = path + " can only be read" + (problem_.empty() ? "" : " (" + problem_ + ")");
    mode_ = PrefsMode::read_only;
    log("Prefs: opened " + path + " to read only");
  }
  return Attempt::opened;
}

int PrefsDatabase::read_schema(bool* ours) {
  has_table_[plain] = has_table_[sealed] = false;
  std::vector<std::string> objects;
  // Lists indexes, views and triggers too, so any object besides the two tables makes the file
  // foreign. An empty file has no rows and counts as ours.
  int rc = exec_collect(db_, "SELECT type || ' ' || name FROM sqlite_schema", &objects);
  *ours = rc == SQLITE_OK;
  for (const std::string& object : objects) {
    const int table = object == std::string("table ") + table_names[plain]    ? plain
                      : object == std::string("table ") + table_names[sealed] ? sealed
                                                                              : -1;
    if (table < 0) *ours = false;
    if (!*ours) break;
    std::vector<std::string> columns;
    // For plain_prefs this yields "key:1,type:0,value:0", where pk is the column's place in the
    // primary key, counted from 1, or 0 outside it.
    rc = exec_collect(
        db_, std::string("SELECT group_concat(name || ':' || pk) FROM pragma_table_info('") + table_names[table] + "')",
        &columns);
    *ours = rc == SQLITE_OK && !columns.empty() && columns.front() == table_columns[table];
    has_table_[table] = *ours;
  }
  return rc;
}

// Stops at the first failure; statements not reached stay null, which release() can finalize
// without effect.
bool PrefsDatabase::prepare_all() {
  struct Entry {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Entry entries[] = {
      {&put_[plain], "INSERT OR REPLACE INTO plain_prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&erase_[plain], "DELETE FROM plain_prefs WHERE key = ?1"},
      {&put_[sealed], "INSERT OR REPLACE INTO secure_prefs(key_hash, sealed) VALUES(?1, ?2)"},
      {&erase_[sealed], "DELETE FROM secure_prefs WHERE key_hash = ?1"},
  };
  for (const Entry& entry : entries) {
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

// Statements go before the connection, because sqlite3_close refuses to close while any is left.
// Also works on a half-opened connection or none, and leaves mode_ and problem_ to the caller.
void PrefsDatabase::release() {
  for (sqlite3_stmt** statement : {&put_[plain], &erase_[plain], &put_[sealed], &erase_[sealed]}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  has_table_[plain] = has_table_[sealed] = false;
}

bool PrefsDatabase::close() {
  if (mode_ == PrefsMode::closed) return true;
  bool saved = !kept_in_memory_;
  // Needs the connection and its statements, so it comes before release().
  if (mode_ == PrefsMode::saving && !flush_waiting()) {
    log("Prefs: " + std::to_string(waiting_count()) + " changes of this run are lost: " + problem_);
    saved = false;
  }
  if (kept_in_memory_) log("Prefs: the changes of this run were kept in memory only and are gone");
  // Changes held together must reach the file together or not at all.
  if (!grouped_[plain].empty() || !grouped_[sealed].empty()) log("Prefs: changes held together were not written");
  release();
  waiting_[plain] = waiting_[sealed] = Waiting{};
  grouped_[plain] = grouped_[sealed] = Waiting{};
  kept_in_memory_ = false;
  mode_ = PrefsMode::closed;
  ++generation_;
  return saved;
}

}  // namespace platform
