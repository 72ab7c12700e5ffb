/*
 * Steps or sets the marker's index and hands it to ShowPage with the key it is kept under. The
 * index ShowPage returns replaces the requested one, so the next step counts from that result.
 */
#include "career/ch_chance.hpp"

#include "career/pager_pages.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

void ChChance::on_create() { instance = this; }

void ChChance::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ChChance::on_start() {
  m_CurrentActiveObject = platform::PlainPrefs::GetInt(foundation::keys::ChChanc);
  Activate();
}

void ChChance::NextEnable() {
  m_CurrentActiveObject += 1;
  Activate();
}

void ChChance::BackEnable() {
  m_CurrentActiveObject -= 1;
  Activate();
}

void ChChance::Sayi(int value) {
  m_CurrentActiveObject = value;
  Activate();
}

void ChChance::Activate() {
  m_CurrentActiveObject = ShowPage(objects, m_CurrentActiveObject, foundation::keys::ChChanc);
}

}  // namespace career
