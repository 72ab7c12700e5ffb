#pragma once
// The encrypted key-value store, a separate name space from PlainPrefs with the same operations.
// Neither key names nor values are stored in the clear. Until Init has been given the pass phrase and
// salt, reads give defaults and sets are dropped (logged). A stored value that fails to open (altered,
// moved to another key, or sealed under another pass phrase) reads as absent and is logged once.
// Sets that cannot be written are kept in memory as PlainPrefs describes.
#include <cstdint>
#include <string>

namespace platform {

class SecurePrefs {
 public:
  // Deriving the key takes a moment; repeating Init with the same pass phrase and salt is free.
  static bool Init(const std::string& passphrase, const std::string& salt);
  static std::int32_t GetInt(const std::string& key, std::int32_t default_value = 0);
  static float GetFloat(const std::string& key, float default_value = 0.0f);
  static std::string GetString(const std::string& key, const std::string& default_value = {});
  static bool SetInt(const std::string& key, std::int32_t value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  // Removes every sealed value, including any sealed under another pass phrase.
  static bool DeleteAll();
  static bool Save();
};

}  // namespace platform
