#pragma once
// The driver profile of the menu scene: the driver's name and picture on every card that shows
// them, the start panel that asks for both on the first runs, the intro that plays once after a
// name has been confirmed, and the drawing of a challenge opponent's picture and name.
#include <memory>
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace career {

class nameGenerator;

class DrivingStart : public platform::Component {
 public:
  using Picture = std::shared_ptr<platform::Sprite>;
  using TextRef = platform::Ref<platform::Text>;
  using ImageRef = platform::Ref<platform::Image>;
  using ObjectRef = platform::Ref<platform::GameObject>;

  static constexpr int kPictureCount = 12;
  static constexpr float kIntroSeconds = 5;
  static constexpr float kOpponentNameDelay = 4;
  static constexpr const char* kEmptiedName = "Player";

  // Picture number n is A<n>.
  Picture A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12;
  TextRef DrNameText, TaNameText, TopNameText, Top10NameText;
  TextRef Intro1Prava, Intro1Lisenziya, Intro2Prava, Intro2Lisenziya;
  platform::Ref<platform::InputField> NameText;
  ImageRef TopAvatar, DrAvatar, TaAvatar, MenuDrAvatar, MenuTaAvatar;
  platform::Ref<platform::Animator> PanelStart;  // its bool "OpenBool" opens the start panel
  ObjectRef PanelStartP, PanelAnimationP;
  platform::Ref<platform::AudioSource> IntroSource;
  int challAvatar = 0;  // the opponent's drawn picture number
  ImageRef ChallAvatar;
  platform::Ref<nameGenerator> NGen;

  void on_create() override;
  void on_start() override;

  // "Avatar1" ... "Avatar12", "PlayerButtonClick", "AnimationStart", "AnimationSkip".
  void ButtonEvents(const std::string& EVENT);
  void OnNameTextChanged();
  void ChangedAvatar();
  void StartPanelClose();

  // The opponent of a challenge: a picture number now, the name and the final picture later.
  void ChallRanAvatarat();
  void ChallSaveAvatarat();

  // Picture number n (1-12), or none.
  Picture PictureOf(int n) const;

 private:
  void ShowName(const std::string& name);
  void StartIntro(int nameConfirmed);
};

}  // namespace career
