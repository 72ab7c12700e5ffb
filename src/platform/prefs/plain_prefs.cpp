/*
 * Answers reads of the plain store from a copy in memory, and sends changes to the database before
 * putting them in that copy. Every public call passes through cache(), which turns it away when no
 * session is open and reloads the copy when the database generation has moved. The copy is a
 * single static shared by all calls.
 */
#include "platform/prefs/plain_prefs.hpp"

#include "platform/core/log.hpp"
#include "platform/prefs/prefs_database.hpp"

namespace platform {

namespace {

struct PlainState {
  PrefMap values;
  // Session the values were loaded in. Zero matches no open session, because the database raises
  // its counter before one starts, so the first use loads.
  std::uint64_t generation = 0;
  bool closed_reported = false;
};

PlainState& state() {
  static PlainState s;
  return s;
}

// The values of the open session, loaded from the file (if any) on first use after each open;
// null while no session is open. Use without one is logged once per closed spell, not on every
// frame that tries.
PrefMap* cache(const char* operation, const std::string& key) {
  PrefsDatabase& db = PrefsDatabase::instance();
  PlainState& s = state();
  if (!db.is_open()) {
    s.values.clear();
    if (!s.closed_reported) {
      // An empty key, as DeleteAll and Save pass, logs the bare operation name; key "a" with
      // GetInt logs GetInt("a").
      const std::string call = key.empty() ? operation : operation + ("(\"" + key + "\")");
      log("PlainPrefs: " + call + " with no store open; reads give defaults, sets are dropped");
      s.closed_reported = true;
    }
    return nullptr;
  }
  s.closed_reported = false;
  // A first open gives generation 1, a close 2 and the next open 3, so values loaded under 1 are
  // dropped here.
  if (s.generation != db.generation()) {
    s.values.clear();
    for (PlainRow& row : db.load_plain()) s.values.insert_or_assign(std::move(row.key), std::move(row.value));
    s.generation = db.generation();
  }
  return &s.values;
}

template <class T>
T get(const char* operation, const std::string& key, T fallback) {
  const PrefMap* values = cache(operation, key);
  return values ? pref_value_or(*values, key, std::move(fallback)) : fallback;
}

// The value is kept in memory whether or not the disk takes it.
bool set(const char* operation, const std::string& key, PrefValue value) {
  PrefMap* values = cache(operation, key);
  if (!values) return false;
  // The database call comes first because the next line moves the value away.
  const bool saved = PrefsDatabase::instance().put_plain(key, value);
  values->insert_or_assign(key, std::move(value));
  return saved;
}

}  // namespace

std::int32_t PlainPrefs::GetInt(const std::string& key, std::int32_t default_value) {
  return get("GetInt", key, default_value);
}

float PlainPrefs::GetFloat(const std::string& key, float default_value) { return get("GetFloat", key, default_value); }

std::string PlainPrefs::GetString(const std::string& key, const std::string& default_value) {
  return get("GetString", key, default_value);
}

bool PlainPrefs::SetInt(const std::string& key, std::int32_t value) { return set("SetInt", key, value); }

bool PlainPrefs::SetFloat(const std::string& key, float value) { return set("SetFloat", key, value); }

bool PlainPrefs::SetString(const std::string& key, const std::string& value) { return set("SetString", key, value); }

// True for a key of any stored type, so a getter of another type may still return its default.
bool PlainPrefs::HasKey(const std::string& key) {
  const PrefMap* values = cache("HasKey", key);
  return values && values->contains(key);
}

bool PlainPrefs::DeleteKey(const std::string& key) {
  PrefMap* values = cache("DeleteKey", key);
  if (!values) return false;
  const bool saved = PrefsDatabase::instance().erase_plain(key);
  values->erase(key);
  return saved;
}

bool PlainPrefs::DeleteAll() {
  PrefMap* values = cache("DeleteAll", {});
  if (!values) return false;
  const bool saved = PrefsDatabase::instance().clear_plain();
  values->clear();
  return saved;
}

// The cache() call comes first so that a closed session is reported and returns false without
// reaching the checkpoint.
bool PlainPrefs::Save() { return cache("Save", {}) && PrefsDatabase::instance().checkpoint(); }

}  // namespace platform
