/*
 * Checks the words that the language manager writes into its labels for five language indices. The
 * fixture points each label in kAll at a text object reading "scene", so a label that still reads
 * "scene" after a call was not written. Tests set CurLanguage, call SetTexts(true) for the menu
 * labels or SetTexts(false) for the play labels, and read the result through pointers to members.
 * Setting CurLanguage alone changes no text; SetTexts has to follow.
 */
#include "foundation/language_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.hpp"

namespace {

using foundation::LanguageManager;
using platform::Engine;
using platform::GameObject;
using platform::Text;

// A scene holding a language manager whose every label is a text object with a scene text.
class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = engine.create_object("LanguageManager");
    manager = &o.add_component<LanguageManager>();
    // Each entry is a pointer to a member, so one loop can fill every listed label without naming
    // it.
    for (auto field : kAll) {
      GameObject& label = engine.create_object("label");
      Text& t = label.add_component<Text>();
      t.text = "scene";
      manager->*field = &t;
    }
  }
  std::string text(LanguageManager::Label LanguageManager::*field) const {
    const Text* t = (manager->*field).get();
    // An unset label gives a text that no test expects, so the comparison fails with a readable
    // message and no null pointer is followed.
    return t ? t->text : "<no label>";
  }

  // A label read by a fixture test has to be listed here; otherwise it has no text object and
  // text() returns "<no label>".
  static constexpr LanguageManager::Label LanguageManager::*kAll[] = {&LanguageManager::CenterButtons_Garage,
                                                                      &LanguageManager::ExitDialog_Yes,
                                                                      &LanguageManager::SettingsDialog_SoundsText,
                                                                      &LanguageManager::MultiplayerDialog_Okay,
                                                                      &LanguageManager::StatsDialog_Okay,
                                                                      &LanguageManager::RatingDialog_Rate,
                                                                      &LanguageManager::Garage_NotEnoughDialog_Okay,
                                                                      &LanguageManager::Garage_PurchasedDialog_Okay,
                                                                      &LanguageManager::GiftPanel_RateTheGame,
                                                                      &LanguageManager::GiftPanel_JointToFacebook,
                                                                      &LanguageManager::Collect_50_Cash,
                                                                      &LanguageManager::Pause_Title,
                                                                      &LanguageManager::Pause_MainMenu,
                                                                      &LanguageManager::GameOver_MainMenu,
                                                                      &LanguageManager::GameOver_Title,
                                                                      &LanguageManager::FirstDialog_OK,
                                                                      &LanguageManager::Fuel_BuyFuelButton};

  // The engine owns the objects and components made in SetUp, so manager is a plain pointer that
  // is valid only while the engine lives.
  Engine engine;
  LanguageManager* manager = nullptr;
};

struct LabelCase {
  bool menu;
  LanguageManager::Label LanguageManager::*field;
  // Indexed by CurLanguage: English, Turkish, Russian, German, Chinese.
  const char* words[5];
};

// The words are compared character for character, so odd punctuation counts: the Russian sounds
// caption ends in a space where the English one ends in a colon, and the Russian and German "OK."
// carry a full stop.
const LabelCase kLabelCases[] = {
    {true, &LanguageManager::CenterButtons_Garage, {"Garage", "Garaj", "Гараж", "Garage", "车库"}},
    {true, &LanguageManager::SettingsDialog_SoundsText, {"Sounds :", "Sesler :", "Звуки ", "Geräusche", "声音："}},
    {true, &LanguageManager::MultiplayerDialog_Okay, {"OK", "Tamam", "ОК.", "OK.", "好的"}},
    {true,
     &LanguageManager::GiftPanel_JointToFacebook,
     {"Joint To Facebook", "Facebook grubuna katıl", "Совместное использование Facebook", "Joint To Facebook",
      "加入Facebook"}},
    {true,
     &LanguageManager::Collect_50_Cash,
     {"Collect 150 Cash", "150$ Nakit toplayın", "Сбор 150 наличных денег", "Sammle 150$ Bargeld", "收集150现金"}},
    {false, &LanguageManager::Pause_Title, {"Paused", "Durduruldu", "Приостановлена", "Pausiert", "暂停"}},
    {false,
     &LanguageManager::GameOver_Title,
     {"The time is over", "Süre Bitti", "Время вышло", "Die Zeit ist um", "时间已经结束"}},
    {false,
     &LanguageManager::Fuel_BuyFuelButton,
     {"Buy Fuel", "Satın al", "Купить топливо", "Treibstoff kaufen", "购买燃料"}},
};

TEST_F(LanguageManagerTest, EachLanguageFillsItsWords) {
  for (int language = 0; language < 5; ++language) {
    // The same labels are reused for all five languages without a reset, so a label that one
    // language fails to write still holds the previous language's words and is caught where the
    // two differ.
    manager->CurLanguage = language;
    manager->SetTexts(true);
    manager->SetTexts(false);
    for (const LabelCase& c : kLabelCases) {
      EXPECT_EQ(text(c.field), c.words[language]) << "language " << language;
    }
  }
}

TEST_F(LanguageManagerTest, SharedPairsCarryTheSameWordsAndTheRatingLabelKeepsItsSceneText) {
  for (int language = 0; language < 5; ++language) {
    manager->CurLanguage = language;
    manager->SetTexts(true);
    manager->SetTexts(false);
    EXPECT_EQ(text(&LanguageManager::StatsDialog_Okay), text(&LanguageManager::MultiplayerDialog_Okay));
    EXPECT_EQ(text(&LanguageManager::GameOver_MainMenu), text(&LanguageManager::Pause_MainMenu));
    EXPECT_EQ(text(&LanguageManager::Garage_PurchasedDialog_Okay), text(&LanguageManager::Garage_NotEnoughDialog_Okay));
    EXPECT_NE(text(&LanguageManager::Pause_MainMenu), "scene");
    // No language writes this label, neither through the menu call nor through the play call.
    EXPECT_EQ(text(&LanguageManager::RatingDialog_Rate), "scene");
  }
  // The loop ended at language 4, so the label now holds the Chinese words.
  EXPECT_EQ(text(&LanguageManager::GameOver_MainMenu), "主菜单");
}

TEST_F(LanguageManagerTest, GermanMenuKeepsTheEnglishGiftPanelTexts) {
  manager->CurLanguage = 3;
  manager->SetTexts(true);
  // Both gift panel texts stay English although index 3 is German. Translating them would break
  // this check.
  EXPECT_EQ(text(&LanguageManager::GiftPanel_RateTheGame), "Rate The Game");
  EXPECT_EQ(text(&LanguageManager::GiftPanel_JointToFacebook), "Joint To Facebook");
}

TEST_F(LanguageManagerTest, EachBranchFillsOnlyItsOwnLabels) {
  manager->CurLanguage = 0;
  manager->SetTexts(true);
  EXPECT_EQ(text(&LanguageManager::Pause_Title), "scene");
  manager->SetTexts(false);
  EXPECT_EQ(text(&LanguageManager::Pause_Title), "Paused");
  // The menu label was written by the first call and must survive the second, which handles the
  // play labels.
  EXPECT_EQ(text(&LanguageManager::ExitDialog_Yes), "Yes");
}

TEST_F(LanguageManagerTest, IndexOutsideTheFiveLanguagesChangesNoLabel) {
  // -1 and 5 lie just outside the range 0 to 4 on either side; 9 lies further out. Neither call
  // may write, so the scene's own texts remain.
  for (int language : {-1, 5, 9}) {
    manager->CurLanguage = language;
    manager->SetTexts(true);
    manager->SetTexts(false);
    for (auto field : kAll) EXPECT_EQ(text(field), "scene") << language;
  }
}

TEST_F(LanguageManagerTest, PlayLabelsFollowTheRegisteredManagersLanguage) {
  // The first manager becomes the registered instance during this frame; the next line makes sure
  // of it before a second one is added.
  engine.run_frame(0.016f);
  ASSERT_EQ(LanguageManager::instance, manager);
  GameObject& other = engine.create_object("second");
  LanguageManager& second = other.add_component<LanguageManager>();
  engine.run_frame(0.016f);
  GameObject& label = engine.create_object("l");
  Text& title = label.add_component<Text>();
  second.Pause_Title = &title;
  // Sets the registration by hand, so the outcome does not depend on which manager registered
  // last.
  LanguageManager::instance = manager;
  manager->CurLanguage = 2;
  second.CurLanguage = 0;
  second.SetTexts(false);
  // The language comes from the registered manager and the label from the one that was called. Had
  // second used its own index 0, the title would read "Paused"; index 2 of the first manager gives
  // the Russian word.
  EXPECT_EQ(title.text, "Приостановлена");
}

// Names are written in their own language and script, in the same index order as the label words.
TEST(LanguageNames, AsShownOnTheSettingsButton) {
  EXPECT_EQ(LanguageManager::LanguageName(0), "English");
  EXPECT_EQ(LanguageManager::LanguageName(1), "Türkçe");
  EXPECT_EQ(LanguageManager::LanguageName(2), "Русский");
  EXPECT_EQ(LanguageManager::LanguageName(3), "Deutsch");
  EXPECT_EQ(LanguageManager::LanguageName(4), "中文");
  EXPECT_EQ(LanguageManager::LanguageName(5), "");
}

}  // namespace
