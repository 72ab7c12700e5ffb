#pragma once
// The challenge race in the chapter scene: a five-minute timer, the player's deliveries against
// the opponent's scripted count, the result a second after the time runs out (a tie goes to the
// player, who wins twice the stake), and the way back to the menu four seconds later. At the time
// out both counts are frozen and the opponent's script index moves on once, to the script the
// next race uses.
#include <memory>
#include <optional>
#include <string>

#include "career/opponent_script.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace career {

class challenge : public platform::Component {  // NOLINT(readability-identifier-naming)
 public:
  using TextRef = platform::Ref<platform::Text>;
  using ImageRef = platform::Ref<platform::Image>;
  using ObjectRef = platform::Ref<platform::GameObject>;
  using Picture = std::shared_ptr<platform::Sprite>;

  static constexpr float kRaceSeconds = 300;
  static constexpr float kResultDelay = 1;
  static constexpr float kMenuDelay = 4;
  static constexpr float kWaitingSeconds = 5;
  static constexpr int kPictureCount = 12;
  static constexpr const char* kTimeUp = "时间结束";
  static constexpr const char* kWon = "胜利!";
  static constexpr const char* kLost = "失败!";
  static constexpr const char* kNoPrize = "0$";

  TextRef GameTimerText;
  float GameTimer = kRaceSeconds;
  TextRef RandomText;  // the opponent's count
  int OppCustom = 0;
  int PlayerCustom = 0;
  TextRef PlayerCustomText;
  TextRef OppCashText, PlayerCashText, OppCashText2, PlayerCashText2;
  ObjectRef PlayerWinner, FinisPanel, OppWinner;
  // The driver pictures, in the driver profile's order.
  Picture A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12;
  int challAvatar = 0;
  bool TimeBool = false;  // the scene sets it: the timer label shows the time until the result
  ImageRef TopAvatar, DrAvatar;
  TextRef PlayerName, PlayerName2;
  ImageRef ChallAvatar, ChallAvatar2;
  TextRef OppName, OppName2;
  TextRef FinisText;
  bool isChaptter = true;  // the race timer runs
  ObjectRef TextWaiting;
  bool Ret = false;  // the result has been given

  void on_create() override;
  void on_start() override;
  void on_update() override;

  void FinalGame();
  // Shows the play's loading screen, counts the play in the statistics and loads the menu.
  void MainMenuManager();
  void CameraEnbale();
  void AfterDelete();

  Picture PictureOf(int n) const;
  bool TimedOut() const { return timedOut_; }
  // "{minutes}分 : {seconds}秒" of the time left (299.98 → "4分 : 59秒").
  static std::string TimeText(float seconds);

 private:
  void TimeOut();
  std::optional<OpponentScript> script_;  // chosen by the format and script index at the start
  bool timedOut_ = false;
};

}  // namespace career
