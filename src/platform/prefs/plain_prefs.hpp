#pragma once
// The plain key-value store. Reads come from memory; every set is written through to the database
// and is durable when it returns true. An absent key, or one stored with another type, reads as the
// default. A set that cannot be written (see PrefsDatabase) returns false, yet is kept in memory:
// reads see it for the rest of the session, and it is written once the disk takes writes again.
// With no session open (before Prefs::open, after Prefs::close) reads give defaults and sets are
// dropped.
#include <cstdint>
#include <string>

namespace platform {

class PlainPrefs {
 public:
  static std::int32_t GetInt(const std::string& key, std::int32_t default_value = 0);
  static float GetFloat(const std::string& key, float default_value = 0.0f);
  static std::string GetString(const std::string& key, const std::string& default_value = {});
  static bool SetInt(const std::string& key, std::int32_t value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();
  // Sets are already on disk; this writes any that wait and folds the write-ahead log into the
  // file. False when values are not being saved.
  static bool Save();
};

}  // namespace platform
