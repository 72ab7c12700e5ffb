#pragma once
// The cryptography of the secure store: key names become keyed hashes, values are sealed with an
// AEAD whose associated data is the hashed name, so a value copied to another key fails to open.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/pref_value.hpp"

namespace platform {

class SecureBox {
 public:
  // Slow on purpose (memory-hard hash of the pass phrase); callers keep the result.
  static std::optional<SecureBox> derive(std::string_view passphrase, std::string_view salt);
  // Identifies a (pass phrase, salt) pair without keeping the pass phrase itself.
  static std::string fingerprint(std::string_view passphrase, std::string_view salt);

  SecureBox(const SecureBox&) = default;
  SecureBox& operator=(const SecureBox&) = default;
  ~SecureBox();

  std::string hash_name(const std::string& name) const;
  std::string seal(const std::string& key_hash, const PrefValue& value) const;
  // Empty when the bytes were altered, belong to another key or were sealed with another key.
  std::optional<PrefValue> open(const std::string& key_hash, const std::string& sealed) const;

 private:
  SecureBox() = default;
  std::array<unsigned char, 32> name_key_{};
  std::array<unsigned char, 32> seal_key_{};
};

}  // namespace platform
