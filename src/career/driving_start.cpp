/*
 * Runs the menu's first-time introduction, the player's name and picture, and the draw of a
 * challenge opponent. on_start loads the saved name and picture, then uses two stored flags to
 * choose between leaving the panels alone, playing the introduction and showing the start panel.
 * Edits to the name and picture are stored first and then shown from the kept value. The two
 * delayed steps, StartPanelClose and ChallSaveAvatarat, are reached by the call names registered
 * in on_create.
 */
#include "career/driving_start.hpp"

#include <array>

#include "career/name_generator.hpp"
#include "foundation/player_name.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

constexpr const char* kOpenBool = "OpenBool";
constexpr const char* kAvatarEvent = "Avatar";

using PictureField = DrivingStart::Picture DrivingStart::*;
// Entry n - 1 holds picture n, so the order here fixes which number shows which picture.
constexpr std::array<PictureField, DrivingStart::kPictureCount> kPictures{
    &DrivingStart::A1, &DrivingStart::A2,  &DrivingStart::A3,  &DrivingStart::A4,
    &DrivingStart::A5, &DrivingStart::A6,  &DrivingStart::A7,  &DrivingStart::A8,
    &DrivingStart::A9, &DrivingStart::A10, &DrivingStart::A11, &DrivingStart::A12};

void set_active(const DrivingStart::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

void set_text(const DrivingStart::TextRef& t, const std::string& words) {
  if (platform::Text* text = t.get()) text->text = words;
}

void show(const DrivingStart::ImageRef& image, const DrivingStart::Picture& picture) {
  if (platform::Image* i = image.get()) i->sprite = picture;
}

// "Avatar1" ... "Avatar12" → 1 ... 12; 0 for any other text.
int avatar_number(const std::string& event) {
  const std::string_view prefix = kAvatarEvent;
  // The size test also rules out a bare "Avatar", so digits has at least one character when
  // front() is read.
  if (event.size() <= prefix.size() || event.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = event.substr(prefix.size());
  // Refuses a leading zero and more than two digits: "Avatar07" gives 0, while "Avatar12" builds
  // 1, then 1 * 10 + 2 = 12.
  if (digits.size() > 2 || digits.front() == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= DrivingStart::kPictureCount ? n : 0;
}

}  // namespace

void DrivingStart::on_create() {
  define_call("StartPanelClose", [this] { StartPanelClose(); });
  define_call("ChallSaveAvatarat", [this] { ChallSaveAvatarat(); });
}

void DrivingStart::on_start() {
  const std::string name = foundation::PlayerName::Clean(SecurePrefs::GetString(keys::PlayerName));
  ShowName(name);
  if (platform::InputField* field = NameText.get()) field->set_text_without_notify(name);
  ChangedAvatar();
  // Once the introduction has been played from here, later starts leave both panels as the scene
  // has them.
  if (PlainPrefs::GetInt(keys::IlkGirisintro) == 1) return;
  if (PlainPrefs::GetInt(keys::NameEnterEditor) == 1) {
    set_active(PanelStartP, false);
    set_active(PanelAnimationP, true);
    // Marked at once, not when the panel closes, so leaving during the introduction still counts
    // as having seen it.
    PlainPrefs::SetInt(keys::IlkGirisintro, 1);
    invoke("StartPanelClose", kIntroSeconds);
    return;
  }
  set_active(PanelStartP, true);
  set_active(PanelAnimationP, false);
}

DrivingStart::Picture DrivingStart::PictureOf(int n) const {
  if (n < 1 || n > kPictureCount) return nullptr;
  return this->*kPictures[static_cast<std::size_t>(n - 1)];
}

void DrivingStart::ShowName(const std::string& name) {
  for (const TextRef* label : {&DrNameText, &TaNameText, &TopNameText, &Top10NameText, &Intro1Prava, &Intro1Lisenziya,
                               &Intro2Prava, &Intro2Lisenziya}) {
    set_text(*label, name);
  }
}

void DrivingStart::ChangedAvatar() {
  const int n = PlainPrefs::GetInt(keys::AvatarInt);
  // With no valid picture number stored, the images keep the sprites they already have.
  if (n < 1 || n > kPictureCount) return;
  const Picture picture = PictureOf(n);
  for (const ImageRef* place : {&TopAvatar, &DrAvatar, &TaAvatar, &MenuDrAvatar, &MenuTaAvatar}) show(*place, picture);
}

void DrivingStart::ButtonEvents(const std::string& EVENT) {
  if (const int n = avatar_number(EVENT)) {
    PlainPrefs::SetInt(keys::AvatarInt, n);
    ChangedAvatar();
  } else if (EVENT == "PlayerButtonClick") {
    set_active(PanelStartP, true);
    if (platform::Animator* a = PanelStart.get()) a->set_enabled(false);
  } else if (EVENT == "AnimationStart") {
    StartIntro(1);
  } else if (EVENT == "AnimationSkip") {
    StartIntro(0);
  }
}

void DrivingStart::StartIntro(int nameConfirmed) {
  if (platform::Animator* a = PanelStart.get()) {
    // Shown without its animation by "PlayerButtonClick", the panel animates again here.
    a->set_enabled(true);
    a->set_bool(kOpenBool, true);
  }
  set_active(PanelAnimationP, true);
  invoke("StartPanelClose", kIntroSeconds);
  // Until IlkGirisintro is 1, the next on_start goes by this: 1 plays the introduction and marks
  // it seen, 0 shows the start panel again.
  PlainPrefs::SetInt(keys::NameEnterEditor, nameConfirmed);
}

void DrivingStart::OnNameTextChanged() {
  platform::InputField* field = NameText.get();
  if (!field) return;
  const std::string name = foundation::PlayerName::Clean(field->text());
  // A name that cleans to nothing is replaced in the store by kEmptiedName; the entry field is
  // left as typed.
  if (name.empty()) {
    SecurePrefs::SetString(keys::PlayerName, kEmptiedName);
    set_text(DrNameText, kEmptiedName);
    return;
  }
  SecurePrefs::SetString(keys::PlayerName, name);
  // The entry shows what was kept.
  field->set_text_without_notify(name);
  ShowName(SecurePrefs::GetString(keys::PlayerName));
}

void DrivingStart::StartPanelClose() {
  set_active(PanelStartP, false);
  set_active(PanelAnimationP, false);
  if (platform::AudioSource* s = IntroSource.get()) s->play();
}

// --- The challenge opponent -------------------------------------------------------------------

void DrivingStart::ChallRanAvatarat() {
  challAvatar = platform::Random::range(1, 12);
  // challAvatar holds the draw until the delayed call shows and stores it.
  invoke("ChallSaveAvatarat", kOpponentNameDelay);
}

void DrivingStart::ChallSaveAvatarat() {
  if (nameGenerator* names = NGen.get()) names->NameScreen();
  // Comes after the name step, so the name generator runs even when the number is out of range.
  if (challAvatar < 1 || challAvatar > kPictureCount) return;
  // Opponents wear the odd-numbered pictures only.
  const int odd = challAvatar % 2 == 0 ? challAvatar - 1 : challAvatar;
  // A draw of 8 becomes 7 and a draw of 7 stays 7; the number stored is the one shown, not the one
  // drawn.
  show(ChallAvatar, PictureOf(odd));
  PlainPrefs::SetInt(keys::ChallAv, odd);
}

}  // namespace career
