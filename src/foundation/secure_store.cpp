/*
 * Hands both build macros to SecurePrefs and passes its result back.
 */
#include "foundation/secure_store.hpp"

#include "platform/prefs/secure_prefs.hpp"

namespace foundation {

bool SecureStore::Init() { return platform::SecurePrefs::Init(TAXISHIFT_SECURE_PASSPHRASE, TAXISHIFT_SECURE_SALT); }

}  // namespace foundation
