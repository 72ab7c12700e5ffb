/*
 * Saves five figures at the scene start, replacing the stored ones, then fills each label from
 * what was saved.
 */
#include "rewards/top_userlersay.hpp"

#include <string>

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace rewards {

void TopUserlersay::on_start() {
  // Must be set before the figures array is built, because the array holds copies.
  FUser1 = 179;
  const platform::Ref<platform::Text>* labels[] = {&User1, &User2, &User3, &User4, &User5};
  const int figures[] = {FUser1, FUser2, FUser3, FUser4, FUser5};
  for (int n = 1; n <= 5; ++n) platform::PlainPrefs::SetInt(foundation::keys::UserCash(n), figures[n - 1]);
  for (int n = 1; n <= 5; ++n) {
    const int shown = platform::PlainPrefs::GetInt(foundation::keys::UserCash(n), figures[n - 1]);
    if (platform::Text* label = labels[n - 1]->get()) label->text = "$" + std::to_string(shown);
  }
}

}  // namespace rewards
