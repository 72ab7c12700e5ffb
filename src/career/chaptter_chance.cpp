/*
 * Steps through the chapter pages and keeps ChapterSelect in step: start, next, back and opening
 * the panel all end in Activate, which hands the wanted index to ShowPage and keeps the one it
 * returns.
 */
#include "career/chaptter_chance.hpp"

#include "career/chapter_select.hpp"
#include "career/pager_pages.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

void ChaptterChance::on_create() { instance = this; }

void ChaptterChance::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ChaptterChance::on_start() {
  m_CurrentActiveObject = platform::PlainPrefs::GetInt(foundation::keys::ChChance);
  Activate();
}

void ChaptterChance::NextEnable() {
  m_CurrentActiveObject += 1;
  Activate();
}

void ChaptterChance::BackEnable() {
  m_CurrentActiveObject -= 1;
  Activate();
}

void ChaptterChance::ButtonEvents(const std::string& EVENT) {
  if (EVENT == "ChappterEnable") {
    if (platform::GameObject* panel = ChappterPanel.get()) panel->set_active(true);
    Activate();
  } else if (EVENT == "ChappterFalse") {
    if (platform::GameObject* panel = ChappterPanel.get()) panel->set_active(false);
  }
}

void ChaptterChance::Activate() {
  // The returned index replaces the requested one first, so Chapter_Id follows the page kept here;
  // without a ChapterSelect, only the page changes.
  m_CurrentActiveObject = ShowPage(objects, m_CurrentActiveObject, foundation::keys::ChChance);
  if (ChapterSelect* select = ChapterSelect::instance) select->Chapter_IdChange(m_CurrentActiveObject);
}

}  // namespace career
