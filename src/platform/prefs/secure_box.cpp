/*
 * Derives two separate keys from a pass phrase and salt, one for hashing key names and one for
 * encrypting values. A value is encoded as a tag byte and payload, then encrypted; opening
 * authenticates first and decodes afterwards. Sealed bytes are laid out as nonce, ciphertext and
 * authentication tag. Since a box comes only from derive or from copying another, its methods can
 * count on libsodium being initialised and both keys being set.
 */
#include "platform/prefs/secure_box.hpp"

#include <sodium.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The header sizes both key arrays with a bare 32; these checks stop the build if libsodium's
// sizes differ.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_generichash_KEYBYTES == 32);

constexpr std::size_t hash_bytes = crypto_generichash_BYTES;
constexpr std::size_t nonce_bytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t tag_bytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Type tags inside the sealed plaintext; part of the file format.
constexpr unsigned char tag_int = 1;
constexpr unsigned char tag_float = 2;
constexpr unsigned char tag_string = 3;

const unsigned char* bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Writes the low byte first on every machine, so 258 becomes 02 01 00 00.
void append_u32(std::string& out, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((word >> shift) & 0xffu));
}

// The caller makes sure four bytes exist from `at` on. Going through unsigned char stops a byte of
// 0x80 or more from being sign-extended over the higher bits.
std::uint32_t read_u32(const std::string& in, std::size_t at) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i)
    word |= std::uint32_t{static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])} << (8 * i);
  return word;
}

// The int -1 becomes the tag and four ff bytes. Floats are stored as their exact bits, so NaN
// survives here without special handling.
std::string encode(const PrefValue& value) {
  std::string plain;
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    plain.push_back(static_cast<char>(tag_int));
    append_u32(plain, static_cast<std::uint32_t>(*number));
  } else if (const auto* real = std::get_if<float>(&value)) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, real, sizeof bits);
    plain.push_back(static_cast<char>(tag_float));
    append_u32(plain, bits);
  } else {
    plain.push_back(static_cast<char>(tag_string));
    plain += std::get<std::string>(value);
  }
  return plain;
}

// A string may have any length, so its tag alone yields an empty string. Numbers need exactly 5
// bytes, the tag and four more; other sizes and unknown tags give nullopt.
std::optional<PrefValue> decode(const std::string& plain) {
  if (plain.empty()) return std::nullopt;
  const auto tag = static_cast<unsigned char>(plain[0]);
  if (tag == tag_string) return PrefValue{plain.substr(1)};
  if (plain.size() != 5) return std::nullopt;
  const std::uint32_t word = read_u32(plain, 1);
  if (tag == tag_int) return PrefValue{static_cast<std::int32_t>(word)};
  if (tag == tag_float) {
    float real = 0.0f;
    std::memcpy(&real, &word, sizeof real);
    return PrefValue{real};
  }
  return std::nullopt;
}

}  // namespace

std::optional<SecureBox> SecureBox::derive(std::string_view passphrase, std::string_view salt) {
  if (sodium_init() < 0) return std::nullopt;
  // The salt setting is free text; the password hash wants exactly its own salt length.
  unsigned char salt_bytes[crypto_pwhash_SALTBYTES];
  crypto_generichash(salt_bytes, sizeof salt_bytes, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                     nullptr, 0);
  unsigned char master[crypto_kdf_KEYBYTES];
  // The limits and the algorithm shape the key as much as the pass phrase does, so changing them
  // would make values already stored unreadable. The call can fail when the memory it needs is not
  // available.
  if (crypto_pwhash(master, sizeof master, passphrase.data(), passphrase.size(), salt_bytes,
                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                    crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  SecureBox box;
  // The differing ids and contexts yield two unrelated keys from one master. They must stay as
  // they are for stored data to be found and opened, and a context is exactly 8 characters.
  crypto_kdf_derive_from_key(box.name_key_.data(), box.name_key_.size(), 1, "prefname", master);
  crypto_kdf_derive_from_key(box.seal_key_.data(), box.seal_key_.size(), 2, "prefseal", master);
  sodium_memzero(master, sizeof master);
  return box;
}

// A quick hash, unlike derive, so it suits checking for a repeated pair. The result is empty if
// libsodium cannot start.
std::string SecureBox::fingerprint(std::string_view passphrase, std::string_view salt) {
  if (sodium_init() < 0) return {};
  // Length-prefixed so that ("ab", "c") and ("a", "bc") differ.
  std::string joined;
  append_u32(joined, static_cast<std::uint32_t>(passphrase.size()));
  joined.append(passphrase);
  joined.append(salt);
  std::string out(hash_bytes, '\0');
  crypto_generichash(bytes(out), out.size(), bytes(joined), joined.size(), nullptr, 0);
  sodium_memzero(joined.data(), joined.size());
  return out;
}

SecureBox::~SecureBox() {
  sodium_memzero(name_key_.data(), name_key_.size());
  sodium_memzero(seal_key_.data(), seal_key_.size());
}

// Nothing random goes in, so a name gives the same hash under the same key each time; lookups
// depend on that.
std::string SecureBox::hash_name(const std::string& name) const {
  std::string out(hash_bytes, '\0');
  crypto_generichash(bytes(out), out.size(), bytes(name), name.size(), name_key_.data(), name_key_.size());
  return out;
}

// An int encodes to 5 bytes and seals to 24 + 5 + 16 = 45. Each call draws a fresh random nonce,
// so sealing the same value twice gives different bytes.
std::string SecureBox::seal(const std::string& key_hash, const PrefValue& value) const {
  std::string plain = encode(value);
  std::string sealed(nonce_bytes + plain.size() + tag_bytes, '\0');
  randombytes_buf(bytes(sealed), nonce_bytes);
  unsigned long long written = 0;
  // The hashed name is authenticated but not stored in the output, so open has to be given the
  // same hash.
  crypto_aead_xchacha20poly1305_ietf_encrypt(bytes(sealed) + nonce_bytes, &written, bytes(plain), plain.size(),
                                             bytes(key_hash), key_hash.size(), nullptr, bytes(sealed),
                                             seal_key_.data());
  sodium_memzero(plain.data(), plain.size());
  return sealed;
}

std::optional<PrefValue> SecureBox::open(const std::string& key_hash, const std::string& sealed) const {
  // The shortest valid plaintext is the lone tag of an empty string, so at least 24 + 16 + 1 = 41
  // bytes are needed. The check also keeps the subtraction below from wrapping around.
  if (sealed.size() < nonce_bytes + tag_bytes + 1) return std::nullopt;
  std::string plain(sealed.size() - nonce_bytes - tag_bytes, '\0');
  unsigned long long length = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytes(plain), &length, nullptr, bytes(sealed) + nonce_bytes,
                                                 sealed.size() - nonce_bytes, bytes(key_hash), key_hash.size(),
                                                 bytes(sealed), seal_key_.data()) != 0) {
    return std::nullopt;
  }
  plain.resize(static_cast<std::size_t>(length));
  return decode(plain);
}

}  // namespace platform
