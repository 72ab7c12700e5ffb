// Reading the rows, and writing them through, or keeping them waiting while the disk refuses.
#include <sqlite3.h>

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs_database.hpp"

namespace platform {

namespace {

// Stored type codes; they are part of the file format.
constexpr int type_int = 1;
// These numbers are written to the type column by bind_plain_value and switched on by load_plain,
// so changing one makes rows already saved read wrongly.
constexpr int type_float = 2;
constexpr int type_string = 3;

// Indexed by Table, so each statement must stay at the position of its table's value.
constexpr const char* clear_sql[2] = {"DELETE FROM plain_prefs", "DELETE FROM secure_prefs"};

// Extended result codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778
// & 0xff is 10, SQLITE_IOERR.
bool is_out_of_room_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// Reads the connection's latest error, so it has to be called before another statement, such as a
// rollback, replaces it.
std::string describe(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call. Parameter
// indexes start at 1.
void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bind_blob(sqlite3_stmt* statement, int index, const std::string& bytes) {
  sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// SQLite gives a null pointer for both NULL and a zero-length blob; both become an empty string.
// The explicit size keeps any zero bytes inside the value.
std::string column_bytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

// Fills parameters 2 (type) and 3 (value); apply binds the key as 1. Widening a float to double is
// exact, so the narrowing in load_plain gives the same number back.
void bind_plain_value(sqlite3_stmt* statement, const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, 2, type_int);
    sqlite3_bind_int(statement, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, type_float);
    sqlite3_bind_double(statement, 3, static_cast<double>(*real));
  } else {
    sqlite3_bind_int(statement, 2, type_string);
    bind_text(statement, 3, std::get<std::string>(value));
  }
}

}  // namespace

// A closed database or an absent table gives no rows. If reading stops early, the rows read so far
// are still returned.
std::vector<PlainRow> PrefsDatabase::load_plain() {
  std::vector<PlainRow> rows;
  if (!db_ || !has_table_[plain]) return rows;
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
        // The row is skipped in the result but stays in the file.
        log("Prefs: plain key \"" + key + "\" has an unknown type; it reads as absent");
    }
  }
  if (rc != SQLITE_DONE) log("Prefs: reading the plain store stopped early: " + describe(db_));
  sqlite3_finalize(statement);
  return rows;
}

// Both columns are passed on as raw bytes; nothing is unsealed here.
std::vector<SealedRow> PrefsDatabase::load_sealed() {
  std::vector<SealedRow> rows;
  if (!db_ || !has_table_[sealed]) return rows;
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

bool PrefsDatabase::put_plain(const std::string& key, const PrefValue& value) { return write(plain, key, &value); }

// A null value tells write, and apply after it, to delete the key.
bool PrefsDatabase::erase_plain(const std::string& key) { return write(plain, key, nullptr); }

bool PrefsDatabase::clear_plain() { return clear(plain); }

bool PrefsDatabase::put_sealed(const std::string& key_hash, const std::string& bytes) {
  // Sealed bytes travel as the string alternative of PrefValue, so both stores share write and the
  // waiting lists; apply takes the string out again.
  const PrefValue value = bytes;
  return write(sealed, key_hash, &value);
}

bool PrefsDatabase::erase_sealed(const std::string& key_hash) { return write(sealed, key_hash, nullptr); }

bool PrefsDatabase::clear_sealed() { return clear(sealed); }

// True means the change is on disk or was accepted into an open group. False means it waits in
// waiting_, or that the session does not save.
bool PrefsDatabase::write(Table table, const std::string& key, const PrefValue* value) {
  if (mode_ != PrefsMode::saving) {
    kept_in_memory_ = kept_in_memory_ || mode_ != PrefsMode::closed;
    return false;
  }
  if (group_depth_ > 0) {
    // One entry per key, the last change winning, with nullopt standing for a delete: setting a
    // key to 1, then 2, then deleting it leaves a single nullopt.
    grouped_[table].changes.insert_or_assign(key, value ? std::optional<PrefValue>(*value) : std::nullopt);
    return true;
  }
  // Older waiting changes go first; otherwise an old value for the same key could later overwrite
  // this one. If they are refused, this change is not tried and joins them.
  if (flush_waiting() && apply(table, key, value, true)) return true;
  // Must be read before the insert below. It limits the report to the first change of a run of
  // failures.
  const bool first = waiting_empty();
  waiting_[table].changes.insert_or_assign(key, value ? std::optional<PrefValue>(*value) : std::nullopt);
  if (first) report_not_written(table == plain ? "plain key \"" + key + "\"" : std::string("a secure value"));
  return false;
}

bool PrefsDatabase::clear(Table table) {
  if (mode_ != PrefsMode::saving) {
    kept_in_memory_ = kept_in_memory_ || mode_ != PrefsMode::closed;
    return false;
  }
  if (group_depth_ > 0) {
    // A clear makes earlier held changes pointless, so they are dropped. Sets that follow are
    // added to it: set a, clear, set b leaves the clear and b.
    grouped_[table] = Waiting{true, {}};
    return true;
  }
  if (flush_waiting()) {
    if (sqlite3_exec(db_, clear_sql[table], nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Saved before the rollback, which would replace the message.
    last_error_ = describe(db_);
    roll_back_open_transaction();
  }
  const bool first = waiting_empty();
  waiting_[table] = Waiting{true, {}};
  if (first) report_not_written(std::string("clearing ") + (table == plain ? "the plain store" : "the secure store"));
  return false;
}

// With alone set, the statement is its own transaction and this method retries and rolls back
// itself. Without it, the statement runs inside write_waiting's transaction, and recovery is left
// to the callers.
bool PrefsDatabase::apply(Table table, const std::string& key, const PrefValue* value, bool alone) {
  sqlite3_stmt* statement = value ? put_[table] : erase_[table];
  if (table == plain) {
    bind_text(statement, 1, key);
    if (value) bind_plain_value(statement, *value);
  } else {
    bind_blob(statement, 1, key);
    if (value) bind_blob(statement, 2, std::get<std::string>(*value));
  }
  int rc = sqlite3_step(statement);
  // A checkpoint cannot run inside an open write transaction, so this retry is for single writes;
  // flush_waiting does the same for a batch once that is rolled back.
  if (alone && rc != SQLITE_DONE && is_out_of_room_code(rc)) {
    // A reset keeps the bindings, so the second step writes the same key and value.
    sqlite3_reset(statement);
    roll_back_open_transaction();
    // Folding the write-ahead log into the file and emptying it may free the room the write needs.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    rc = sqlite3_step(statement);
  }
  if (rc != SQLITE_DONE) last_error_ = describe(db_);
  sqlite3_reset(statement);
  // The statements are reused, so the copied values are released here instead of lingering until
  // the next write.
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE && alone) roll_back_open_transaction();
  return rc == SQLITE_DONE;
}

// All waiting changes go in one transaction, so a disk that takes some of them leaves no mix of
// old and new values behind.
bool PrefsDatabase::flush_waiting() {
  // Nothing waiting counts as success, so callers can go straight on to their own write.
  if (waiting_empty()) return true;
  int rc = write_waiting();
  if (is_out_of_room_code(rc)) {
    // Folding the write-ahead log into the file and emptying it may free the room the writes need.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The first attempt was rolled back and waiting_ is untouched, so the whole batch is run again
    // from the start.
    rc = write_waiting();
  }
  if (rc != SQLITE_OK) return false;
  // Changes held together (not after a failure) are no news.
  if (!problem_.empty())
    log("Prefs: writes succeed again; " + std::to_string(waiting_count()) + " waiting changes saved");
  // Emptied only after the commit, and after the log line above has counted the entries.
  waiting_[plain] = waiting_[sealed] = Waiting{};
  problem_.clear();
  return true;
}

int PrefsDatabase::write_waiting() {
  // IMMEDIATE takes the write lock at once, so a file locked by another writer is refused before
  // any change is made.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const Table table : {plain, sealed}) {
    const Waiting& waiting = waiting_[table];
    // The clear runs before the changes, since those still listed were made after it.
    if (ok && waiting.clear) ok = sqlite3_exec(db_, clear_sql[table], nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto change = waiting.changes.begin(); ok && change != waiting.changes.end(); ++change) {
      ok = apply(table, change->first, change->second ? &*change->second : nullptr, false);
    }
  }
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) return SQLITE_OK;
  // Code and message are both read before the rollback can replace them.
  const int rc = sqlite3_extended_errcode(db_);
  last_error_ = describe(db_);
  roll_back_open_transaction();
  // A failure must not come back as SQLITE_OK, or flush_waiting would discard changes that were
  // never written.
  return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// The held changes join those waiting, which are written in one transaction anyway; when the
// disk refuses them they wait like any failed write.
bool PrefsDatabase::end_group() {
  // Only the outermost end writes: at depth 2 the inner call lowers it to 1 and returns true, and
  // the next one reaches 0 and goes on.
  if (group_depth_ == 0 || --group_depth_ > 0) return true;
  bool any = false;
  for (const Table table : {plain, sealed}) {
    Waiting& held = grouped_[table];
    any = any || !held.empty();
    // The group is newer than what already waits, so its clear drops those entries and its values
    // replace those of the same key.
    if (held.clear) waiting_[table] = Waiting{true, {}};
    for (auto& [key, value] : held.changes) waiting_[table].changes.insert_or_assign(key, std::move(value));
    held = Waiting{};
  }
  // An empty group has nothing to write, but it reports true only if the session saves and no
  // earlier change is still waiting.
  if (!any) return mode_ == PrefsMode::saving && waiting_empty();
  if (mode_ != PrefsMode::saving) return false;
  // The merge above has already filled waiting_, so problem_, not waiting_empty(), tells whether a
  // failure was reported before.
  const bool first = problem_.empty();
  if (flush_waiting()) return true;
  if (first) report_not_written("changes made together");
  return false;
}

std::size_t PrefsDatabase::waiting_count() const {
  std::size_t count = 0;
  // A clear counts as one change, so a clear followed by three sets gives 4.
  for (const Waiting& waiting : waiting_) count += waiting.changes.size() + (waiting.clear ? 1 : 0);
  return count;
}

// Needs last_error_ set by the failed write. problem_ stays set until flush_waiting succeeds,
// which then logs the recovery.
void PrefsDatabase::report_not_written(const std::string& what) {
  problem_ = what + " not saved: " + last_error_;
  log("Prefs: " + problem_ + "; progress is not being saved until a write succeeds again, values are kept in memory");
}

void PrefsDatabase::roll_back_open_transaction() {
  // A failed statement normally rolls its transaction back; make sure none stays open, or every
  // later set would join a transaction that never commits.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::checkpoint() {
  if (mode_ != PrefsMode::saving || !flush_waiting()) return false;
  // A passive checkpoint moves what it can without waiting for other connections.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Every set is already durable in the log, so a checkpoint that cannot run loses nothing.
  if (rc != SQLITE_OK) log("Prefs: checkpoint did not run: " + describe(db_));
  return true;
}

}  // namespace platform
