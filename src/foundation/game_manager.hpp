#pragma once
// The play scene's manager: places the selected car at the scene's creation, applies the
// language and the steering mode, runs the pause menu, shows experience gains, plays the short
// conversation with each customer picked up, and leaves for the menu.
#include <memory>
#include <string>
#include <vector>

#include "foundation/play_stats.hpp"
#include "foundation/steer_mode.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace foundation {

class GameManager : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static inline GameManager* instance = nullptr;

  ObjectRef PlayerCar;
  ObjectRef PedestrianDialog;  // the conversation box, moved by its local position
  platform::Ref<platform::Text> PedestrianText;
  platform::Ref<platform::Image> PedestrianImage;
  std::shared_ptr<platform::Sprite> PedestrianAvatarSpritePlayer;
  // Conversation lines; "*" in a question stands for the driver's name. Pair 15 is never drawn.
  std::string Question1, Answer1, Question2, Answer2, Question3, Answer3, Question4, Answer4, Question5, Answer5,
      Question6, Answer6, Question7, Answer7, Question8, Answer8, Question9, Answer9, Question10, Answer10, Question11,
      Answer11, Question12, Answer12, Question13, Answer13, Question14, Answer14, Question15, Answer15;
  ObjectRef TrafficSystemPelo;
  ObjectRef TrafficSystemReady;
  std::vector<ObjectRef> Vehicles;  // index = car index
  ObjectRef LoadingMenu;
  platform::Ref<PlayStats> PS;
  ObjectRef FirstSelectSteerPanel;
  ObjectRef PausePanel;
  platform::Ref<platform::Image> Pause_Control1, Pause_Control2, Pause_Control3;
  platform::Ref<platform::Image> Pause_Sound;
  platform::Ref<platform::Text> Pause_SoundText;
  SteerMode _SteerMode = SteerMode::Steer;
  ObjectRef Controls;
  ObjectRef Control_Right, Control_Left;
  ObjectRef Control_Handbrake;
  ObjectRef Control_HandbrakeLeft;  // the handbrake placed for tilt steering
  ObjectRef Control_SteeringWheel;
  ObjectRef FirstDiaglog;
  platform::Template Test_GameSettingsInstancePrefab;
  platform::Ref<platform::Text> XPText;
  std::string PlayerName;
  int lastXP = -1;  // -1: not read yet

  // Conversation box positions (local) and slide time.
  static constexpr platform::Vec3 kDialogShown{524, 292, 0};
  static constexpr platform::Vec3 kDialogHidden{524, 516, 0};
  static constexpr float kDialogSlideSeconds = 0.17f;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

  void SelectControl(const std::string& _cntrl);  // "steer", "button", "tilt"
  void UpdateSteerMode();
  void Pause();
  void RefreshPauseMenu();
  void ButtonEvents(const std::string& EVENT);  // "FirstDiaglog_okay", "PauseSound", "MainMenu"
  void DisplayAddXP(int _xp, const std::string& _comment);
  void RefreshXP();
  void OnGetPedestrian(int _index);
  void OnChangedGear(bool _status);  // true: reverse engaged

  // The steering choice or the hint that follows it is up: the taxi cannot be steered yet.
  bool IsFirstPlayPanelShowing() const;
  // The lever's side as last reported through OnChangedGear; every drive starts in drive.
  bool IsReverseSelected() const { return reverseSelected; }
  bool IsConversationRunning() const { return is_routine_running(conversation); }
  bool IsXPNoticeRunning() const { return is_routine_running(xpNotice); }
  const std::string& Question(int k) const;
  const std::string& Answer(int k) const;

 private:
  void LoadCar();
  void PaintCar(platform::GameObject& car, int index);
  platform::Routine HideXPNotice();
  platform::Routine Conversation();
  platform::Routine SlideDialog(platform::Vec3 target);

  platform::RoutineHandle conversation;
  platform::RoutineHandle xpNotice;
  bool reverseSelected = false;
};

}  // namespace foundation
