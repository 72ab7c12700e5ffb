#pragma once
// The fixed words of a scene's interface in the five languages. One manager per scene holds the
// scene's labels; each scene sets only the labels it has, and the others stay empty.
#include <array>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace foundation {

// Language indices: 0 English, 1 Turkish, 2 Russian, 3 German, 4 Chinese.
inline constexpr int kLanguageCount = 5;

class LanguageManager : public platform::Component {
 public:
  using Label = platform::Ref<platform::Text>;

  static inline LanguageManager* instance = nullptr;

  int CurLanguage = 0;

  Label LoadingText2;
  Label Pause_Title;
  Label Pause_SteeringMode;
  Label Pause_Sound;
  Label Pause_Resume;
  Label Pause_MainMenu;
  Label ChooseSteeringMode;
  Label GameOver_Title;
  Label GameOver_MainMenu;
  Label FirstDialog_Title;
  Label FirstDialog_Body;
  Label FirstDialog_OK;
  Label Fuel_BuyFuelButton;
  Label Fuel_Close;
  Label CenterButtons_Garage;
  Label CenterButtons_Career;
  Label CenterButtons_Multiplayer;
  Label CenterButtons_Settings;
  Label CenterButtons_Free;
  Label CenterButtons_Stats;
  Label CenterButtons_Chapters;
  Label CenterButtons_Exit;
  Label ExitDialog_Body;
  Label ExitDialog_Yes;
  Label ExitDialog_No;
  Label SettingsDialog_Title;
  Label SettingsDialog_SoundsText;
  Label SettingsDialog_GraphicText;
  Label SettingsDialog_LanguageText;
  Label SettingsDialog_SaveCloseText;
  Label MultiplayerDialog_Body;
  Label MultiplayerDialog_Okay;
  Label StatsDialog_Okay;
  Label RatingDialog_Rate;
  Label LoadingText;
  Label Garage_Back;
  Label Garage_Power;
  Label Garage_Weight;
  Label Garage_MaxSpeed;
  Label Garage_PurchaseDialog_Body;
  Label Garage_PurchaseDialog_Yes;
  Label Garage_PurchaseDialog_No;
  Label Garage_NotEnoughDialog_Body;
  Label Garage_NotEnoughDialog_Okay;
  Label Garage_PurchasedDialog_Body;
  Label Garage_PurchasedDialog_Okay;
  Label Top_CashText;
  Label GiftPanel_RateTheGame;
  Label GiftPanel_LikeUsOnFacebook;
  Label GiftPanel_SubscribeOnYoutube;
  Label GiftPanel_FollowUsOnInstagram;
  Label GiftPanel_JointToFacebook;
  Label GiftPanel_Close;
  Label FreeCashButton;
  Label Free_Mod_Text;
  Label Collect_50_Cash;
  Label FreeCashButton2;

  void on_create() override;
  void on_destroy() override;

  // Fills the menu labels (true) or the play labels (false) in the current language; an index
  // outside 0-4 changes no label. RatingDialog_Rate keeps its scene text.
  void SetTexts(bool isMainMenu);

  // The name of a language as its own speakers write it ("Deutsch"); empty outside 0-4.
  static std::string LanguageName(int index);
};

}  // namespace foundation
