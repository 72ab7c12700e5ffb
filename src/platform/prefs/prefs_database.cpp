#include "platform/prefs/prefs_database.hpp"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

namespace platform {

namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS plain_prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS secure_prefs("
    "key_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;";

// Stored type codes; they are part of the file format.
constexpr int type_int = 1;
constexpr int type_float = 2;
constexpr int type_string = 3;

bool is_broken_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool is_out_of_room_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::string describe(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// Runs SQL and collects the first column of every result row.
int exec_collect(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  auto collect = [](void* out, int columns, char** values, char**) {
    if (out && columns > 0) static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
    return 0;
  };
  return sqlite3_exec(db, sql, collect, rows, nullptr);
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Moves the file and its write-ahead log aside together: a stale log replayed into a fresh file
// would damage it.
bool move_aside(const std::string& path) {
  std::string target = path + ".broken-" + timestamp();
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = path + ".broken-" + timestamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, error);
  if (error) {
    log("Prefs: could not move " + path + " aside: " + error.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + suffix, ignored))
      std::filesystem::rename(path + suffix, target + suffix, ignored);
  }
  log("Prefs: " + path + " is not a readable database; moved aside to " + target + ", starting a fresh store");
  return true;
}

void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bind_blob(sqlite3_stmt* statement, int index, const std::string& bytes) {
  sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

std::string column_bytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

PrefsDatabase& PrefsDatabase::instance() {
  static PrefsDatabase database;
  return database;
}

bool PrefsDatabase::open(const std::string& data_dir) {
  close();
  std::error_code error;
  std::filesystem::create_directories(data_dir, error);
  if (error) {
    log("Prefs: cannot create data folder " + data_dir + ": " + error.message());
    return false;
  }
  const std::string path = Prefs::database_path(data_dir);
  Attempt attempt = try_open(path);
  if (attempt == Attempt::broken && move_aside(path)) attempt = try_open(path);
  if (attempt != Attempt::opened) {
    log("Prefs: cannot open " + path + "; saved values are unavailable this run");
    return false;
  }
  ++generation_;
  return true;
}

PrefsDatabase::Attempt PrefsDatabase::try_open(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    log("Prefs: cannot open " + path + ": " + (db_ ? describe(db_) : std::string("out of memory")));
    release();
    return Attempt::failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the program writing at the same moment should delay a set, not fail it.
  sqlite3_busy_timeout(db_, 250);
  auto fail = [&](int rc, const char* step) {
    const bool broken = is_broken_code(rc);
    if (!broken) log("Prefs: " + std::string(step) + " failed on " + path + ": " + describe(db_));
    release();
    return broken ? Attempt::broken : Attempt::failed;
  };

  std::vector<std::string> check;
  int rc = exec_collect(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, "checking");
  if (check.empty() || check.front() != "ok") {
    release();
    return Attempt::broken;
  }
  std::vector<std::string> mode;
  rc = exec_collect(db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc, "setting the journal mode");
  // Without a write-ahead log the rollback journal with full syncs is just as safe, only slower.
  if (mode.empty() || mode.front() != "wal")
    log("Prefs: write-ahead log unavailable on " + path + ", using a rollback journal");
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "setting synchronous writes");
  rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "creating the tables");
  if (!prepare_all()) return fail(sqlite3_errcode(db_), "preparing statements");
  log("Prefs: opened " + path);
  return Attempt::opened;
}

bool PrefsDatabase::prepare_all() {
  struct Entry {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Entry entries[] = {
      {&put_plain_, "INSERT OR REPLACE INTO plain_prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&erase_plain_, "DELETE FROM plain_prefs WHERE key = ?1"},
      {&put_sealed_, "INSERT OR REPLACE INTO secure_prefs(key_hash, sealed) VALUES(?1, ?2)"},
      {&erase_sealed_, "DELETE FROM secure_prefs WHERE key_hash = ?1"},
  };
  for (const Entry& entry : entries) {
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

void PrefsDatabase::release() {
  for (sqlite3_stmt** statement : {&put_plain_, &erase_plain_, &put_sealed_, &erase_sealed_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsDatabase::close() {
  if (!db_) return;
  release();
  ++generation_;
}

bool PrefsDatabase::run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && is_out_of_room_code(rc)) {
    sqlite3_reset(statement);
    finish_failed_write();
    // Folding the write-ahead log into the file and emptying it may free the room the write needs.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    rc = sqlite3_step(statement);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) {
    std::string line = "Prefs: " + std::string(what);
    if (!key.empty()) line += " \"" + std::string(key) + "\"";
    log(line + " not saved: " + describe(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!ok) finish_failed_write();
  return ok;
}

void PrefsDatabase::finish_failed_write() {
  // A failed statement normally rolls its transaction back; make sure none stays open, or every
  // later set would join a transaction that never commits.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<PlainRow> PrefsDatabase::load_plain() {
  std::vector<PlainRow> rows;
  if (!db_) return rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM plain_prefs", -1, &statement, nullptr) != SQLITE_OK) {
    log("Prefs: cannot read the plain store: " + describe(db_));
    return rows;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string key = column_bytes(statement, 0);
    switch (sqlite3_column_int(statement, 1)) {
      case type_int:
        rows.push_back({std::move(key), static_cast<std::int32_t>(sqlite3_column_int(statement, 2))});
        break;
      case type_float:
        // SQLite keeps NaN as NULL.
        rows.push_back({std::move(key), sqlite3_column_type(statement, 2) == SQLITE_NULL
                                            ? std::nanf("")
                                            : static_cast<float>(sqlite3_column_double(statement, 2))});
        break;
      case type_string:
        rows.push_back({std::move(key), column_bytes(statement, 2)});
        break;
      default:
        log("Prefs: plain key \"" + key + "\" has an unknown type; it reads as absent");
    }
  }
  if (rc != SQLITE_DONE) log("Prefs: reading the plain store stopped early: " + describe(db_));
  sqlite3_finalize(statement);
  return rows;
}

bool PrefsDatabase::put_plain(const std::string& key, const PrefValue& value) {
  if (!db_) return false;
  bind_text(put_plain_, 1, key);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(put_plain_, 2, type_int);
    sqlite3_bind_int(put_plain_, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(put_plain_, 2, type_float);
    sqlite3_bind_double(put_plain_, 3, static_cast<double>(*real));
  } else {
    sqlite3_bind_int(put_plain_, 2, type_string);
    bind_text(put_plain_, 3, std::get<std::string>(value));
  }
  return run(put_plain_, "plain key", key);
}

bool PrefsDatabase::erase_plain(const std::string& key) {
  if (!db_) return false;
  bind_text(erase_plain_, 1, key);
  return run(erase_plain_, "deleting plain key", key);
}

bool PrefsDatabase::clear_plain() {
  if (!db_) return false;
  if (sqlite3_exec(db_, "DELETE FROM plain_prefs", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  log("Prefs: clearing the plain store not saved: " + describe(db_));
  finish_failed_write();
  return false;
}

std::vector<SealedRow> PrefsDatabase::load_sealed() {
  std::vector<SealedRow> rows;
  if (!db_) return rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key_hash, sealed FROM secure_prefs", -1, &statement, nullptr) != SQLITE_OK) {
    log("Prefs: cannot read the secure store: " + describe(db_));
    return rows;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rows.push_back({column_bytes(statement, 0), column_bytes(statement, 1)});
  }
  if (rc != SQLITE_DONE) log("Prefs: reading the secure store stopped early: " + describe(db_));
  sqlite3_finalize(statement);
  return rows;
}

bool PrefsDatabase::put_sealed(const std::string& key_hash, const std::string& sealed) {
  if (!db_) return false;
  bind_blob(put_sealed_, 1, key_hash);
  bind_blob(put_sealed_, 2, sealed);
  return run(put_sealed_, "secure value");
}

bool PrefsDatabase::erase_sealed(const std::string& key_hash) {
  if (!db_) return false;
  bind_blob(erase_sealed_, 1, key_hash);
  return run(erase_sealed_, "deleting a secure value");
}

bool PrefsDatabase::clear_sealed() {
  if (!db_) return false;
  if (sqlite3_exec(db_, "DELETE FROM secure_prefs", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  log("Prefs: clearing the secure store not saved: " + describe(db_));
  finish_failed_write();
  return false;
}

bool PrefsDatabase::checkpoint() {
  if (!db_) return false;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Every set is already durable in the log, so a checkpoint that cannot run loses nothing.
  if (rc != SQLITE_OK) log("Prefs: checkpoint did not run: " + describe(db_));
  return true;
}

}  // namespace platform
