#pragma once
// The menu scene's manager: the first-run set-up of the saved state, the driver's name, cash
// and experience, the menu's button events (the four ways into play, the exit, settings,
// statistics and multiplayer dialogs, the rating prompt), the loading transition into a play
// scene, the grow-and-shrink routine of every dialog, and the once-per-installation report;
// and the garage: browsing the catalogue's cars, their figures, buying and selecting a car,
// painting it, and the cross-fades into and out of the garage.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace career {

class MainMenuManager : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;
  using GroupRef = platform::Ref<platform::CanvasGroup>;

  static constexpr float kDialogSpeed = 13;  // scale units per second
  // The name a first run stores; an emptied field stores kEmptiedName.
  static constexpr const char* kFirstRunName = "玩家";
  static constexpr const char* kEmptiedName = "Player";
  // The fade runs at 120 x the first frame's time; a first frame of 0 s (a frozen or headless
  // start) takes the speed of a 60 fps frame, or the fade would never end.
  static constexpr float kFadeFactor = 120;
  static constexpr float kFallbackFrameTime = 1.0f / 60.0f;

  static inline MainMenuManager* instance = nullptr;
  // 1 once the run counter has been counted in this run of the application.
  static inline int GameCount = 0;

  platform::Ref<platform::InputField> NameText;
  ObjectRef RepotingScorePanel;
  TextRef CashText, CashTextTop;
  ObjectRef Diaglog_Exit, Diaglog_Settings, Diaglog_Multiplayer, Diaglog_Stats;
  ObjectRef Diaglog_Garage_Purchase, Diaglog_Garage_NotEnoughCash, Diaglog_Garage_Purchased;
  platform::Ref<platform::Image> Settings_SoundsButtonImage;
  TextRef Settings_SoundsButtonText, Settings_GraphicButtonText, Settings_LanguageButtonText;
  TextRef Stats_TotalCustomerText, Stats_TotalDrivingDistanceText, Stats_TotalPlayTimeText;
  platform::Ref<platform::Image> Loading_Value;
  GroupRef Loading, Main;
  ObjectRef Main_Obstacle;
  GroupRef MainArea_CG, GarageArea_CG;
  ObjectRef GarageModel;
  std::vector<ObjectRef> CarModels;  // the showroom models, by car id
  int CurrentCarId = -1;
  TextRef Features_PowerText, Features_WeightText, Features_MaxSpeedText;
  TextRef PurchaseButtonText;
  platform::Ref<platform::Image> PurchaseButtonImage;
  ObjectRef ColorPalet;
  // The paintwork of the car on show, found each time a car is shown.
  std::shared_ptr<platform::Material> Body, Taxi_Logo;
  std::string LeaderBoardID;
  TextRef XPText;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void ButtonEvents(const std::string& EVENT);
  void OnNameTextChanged();
  void RateButton();
  void Settings_LanguageClick();
  void SettingsProperties();
  void StatsProperties();
  void XpRefresh();
  void RefreshCash();
  void RefreshPlate(const std::string& _text);
  // The first of cars 1-9 of the catalogue not owned becomes owned; nothing when all are.
  static void GrantFreeCar();
  void Garage_GetFeaturesOfCar(int CarId);
  void Garage_ColorClick(const std::string& _Color);
  void ActiveOrDeactiveCarLights(bool status);
  platform::Routine OpenGarage();
  platform::Routine CloseGarage();
  void WatchVideoClick() {}
  void ShowLeaderBoard() {}

  platform::Routine PlayGame();
  platform::Routine PlayFreeGame();
  platform::Routine PlayChallanceGame();
  platform::Routine ChaptterGame();
  platform::Routine OpenCloseDiaglog(ObjectRef t, bool status);
  platform::Routine DownloadCounter();

  // The transition shared by the four ways into play and the challenge stake screen.
  static platform::Routine LoadingTransition(std::string scene, GroupRef loading, GroupRef main, ObjectRef obstacle,
                                             platform::Ref<platform::Image> bar);

  // The game's own names for its two Base64 conversions.
  static std::string _Dtcrla(const std::string& _value);  // NOLINT(bugprone-reserved-identifier)
  static std::string _Egcwypn(const std::string& _data);  // NOLINT(bugprone-reserved-identifier)
  // Throws std::invalid_argument for a text that is not a decimal number.
  static int ConvertVersionToInt(const std::string& _version);

 private:
  void Open(const ObjectRef& dialog, bool status);
  void Load(platform::Routine transition);
  bool GarageEvents(const std::string& EVENT);
  void Garage_Purchase();
  void Garage_PurchaseYes();
  void ShowCarPaint(int CarId, bool owned);
  // The car "Garage_Purchase" asked to buy, until its dialog is answered: a second "Yes" then
  // finds nothing pending and charges nothing.
  int pending_purchase_ = -1;
  static void OpenStorePage();
};

}  // namespace career
