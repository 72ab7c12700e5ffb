/*
 * Serves reads from a decrypted copy of the secure store in memory and sends each set or delete to
 * the database as well. Operations on keys go through cache, which checks that a key and an open
 * store exist and reloads the copy when either has changed. The copy is keyed by hashed names, so
 * names are hashed before a lookup. All of it sits in one static state with no lock of its own, so
 * calls must not overlap.
 */
#include "platform/prefs/secure_prefs.hpp"

#include <sodium.h>

#include <optional>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs_database.hpp"
#include "platform/prefs/secure_box.hpp"

namespace platform {

namespace {

struct SecureState {
  std::optional<SecureBox> box;
  std::string fingerprint;
  // Decrypted values by hashed key name.
  PrefMap values;
  // The database generation the values were loaded from; a different number there means they
  // belong to an earlier session.
  std::uint64_t generation = 0;
  bool loaded = false;
  bool unusable_reported = false;
};

SecureState& state() {
  static SecureState s;
  return s;
}

// Eight bytes make 16 hex digits, and the terminator fills the 17th place.
std::string short_hex(const std::string& hash) {
  char hex[17];
  sodium_bin2hex(hex, sizeof hex, reinterpret_cast<const unsigned char*>(hash.data()), 8);
  return hex;
}

// Needs s.box to be set, which cache checks first. Rows that fail to open are left out of the map
// but stay in the database.
void load(SecureState& s, PrefsDatabase& db) {
  s.values.clear();
  for (const SealedRow& row : db.load_sealed()) {
    if (std::optional<PrefValue> value = s.box->open(row.key_hash, row.sealed)) {
      s.values.insert_or_assign(row.key_hash, std::move(*value));
    } else {
      log("SecurePrefs: stored value " + short_hex(row.key_hash) + " failed to open; it reads as absent");
    }
  }
  s.generation = db.generation();
  s.loaded = true;
}

// The decrypted values of the open session under the current key; null before Init or while no
// session is open. Such use is logged once per spell, not on every frame that tries.
PrefMap* cache(const char* operation, const std::string& key) {
  PrefsDatabase& db = PrefsDatabase::instance();
  SecureState& s = state();
  if (!s.box || !db.is_open()) {
    s.values.clear();
    s.loaded = false;
    if (!s.unusable_reported) {
      // Operations without a key pass an empty one and are logged by bare name, as in Save; others
      // appear as GetInt("hp").
      const std::string call = key.empty() ? operation : operation + ("(\"" + key + "\")");
      log("SecurePrefs: " + call + (s.box ? " with no store open" : " before Init") +
          "; reads give defaults, sets are dropped");
      s.unusable_reported = true;
    }
    return nullptr;
  }
  s.unusable_reported = false;
  // Init clears `loaded` after a key change, and a new session shows in the generation; either one
  // forces a reload.
  if (!s.loaded || s.generation != db.generation()) load(s, db);
  return &s.values;
}

// T is deduced from the fallback, so the default's type decides which type is asked for.
template <class T>
T get(const char* operation, const std::string& key, T fallback) {
  const PrefMap* values = cache(operation, key);
  return values ? pref_value_or(*values, state().box->hash_name(key), std::move(fallback)) : fallback;
}

// False covers both a value dropped because the store is unusable and one held only in memory. The
// hash and value are moved into the map last, because sealing and writing still need them.
bool set(const char* operation, const std::string& key, PrefValue value) {
  PrefMap* values = cache(operation, key);
  if (!values) return false;
  const SecureBox& box = *state().box;
  std::string hash = box.hash_name(key);
  // The value is kept in memory whether or not the disk takes it.
  const bool saved = PrefsDatabase::instance().put_sealed(hash, box.seal(hash, value));
  values->insert_or_assign(std::move(hash), std::move(value));
  return saved;
}

}  // namespace

bool SecurePrefs::Init(const std::string& passphrase, const std::string& salt) {
  SecureState& s = state();
  std::string fingerprint = SecureBox::fingerprint(passphrase, salt);
  // Comparing fingerprints avoids the slow derivation when the same pair is given again.
  if (s.box && fingerprint == s.fingerprint) return true;
  s.box = SecureBox::derive(passphrase, salt);
  s.values.clear();
  s.loaded = false;
  // A failed derivation has already replaced the former box, so the store is unusable until a
  // later Init succeeds.
  if (!s.box) {
    s.fingerprint.clear();
    log("SecurePrefs: key derivation failed; the secure store stays closed");
    return false;
  }
  s.fingerprint = std::move(fingerprint);
  s.unusable_reported = false;
  return true;
}

std::int32_t SecurePrefs::GetInt(const std::string& key, std::int32_t default_value) {
  return get("GetInt", key, default_value);
}

float SecurePrefs::GetFloat(const std::string& key, float default_value) { return get("GetFloat", key, default_value); }

std::string SecurePrefs::GetString(const std::string& key, const std::string& default_value) {
  return get("GetString", key, default_value);
}

bool SecurePrefs::SetInt(const std::string& key, std::int32_t value) { return set("SetInt", key, value); }

bool SecurePrefs::SetFloat(const std::string& key, float value) { return set("SetFloat", key, value); }

bool SecurePrefs::SetString(const std::string& key, const std::string& value) { return set("SetString", key, value); }

bool SecurePrefs::HasKey(const std::string& key) {
  const PrefMap* values = cache("HasKey", key);
  return values && values->contains(state().box->hash_name(key));
}

// The value leaves the memory copy even when the disk refuses the deletion, so reads give the
// default at once.
bool SecurePrefs::DeleteKey(const std::string& key) {
  PrefMap* values = cache("DeleteKey", key);
  if (!values) return false;
  const std::string hash = state().box->hash_name(key);
  const bool saved = PrefsDatabase::instance().erase_sealed(hash);
  values->erase(hash);
  return saved;
}

bool SecurePrefs::DeleteAll() {
  PrefMap* values = cache("DeleteAll", {});
  if (!values) return false;
  const bool saved = PrefsDatabase::instance().clear_sealed();
  values->clear();
  return saved;
}

// The call to cache checks and logs an unusable store; the checkpoint runs only if it returns a
// map.
bool SecurePrefs::Save() { return cache("Save", {}) && PrefsDatabase::instance().checkpoint(); }

}  // namespace platform
