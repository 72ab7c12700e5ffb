/*
 * Builds the exit, settings and stats dialogs, the rating prompt and the loading screen. The
 * dialogs and the prompt follow one path: a panel supplies a root and an inner box, the contents
 * go into the box, and the root is stored in the menu manager with one button as default
 * selection. Fixed captions are handed to the language manager, while texts and images that change
 * with the game's state go to the menu manager. Clicks arrive at ButtonEvents as strings, except
 * for the language button, which calls its own method, and the rating buttons, which also close
 * their panel.
 */
#include "content/menu/menu_dialogs.hpp"

#include <string>

#include "career/button_on_click.hpp"
#include "career/close_dialog.hpp"
#include "career/rating_prompt.hpp"
#include "content/hud/hud_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/default_selection.hpp"

namespace content {

namespace {

using career::MainMenuManager;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;

// A menu button: it sends its event to the menu manager and gives under the finger.
void events(platform::Button& b, MainMenuManager& mm, const std::string& event) {
  hud::on_click<MainMenuManager>(b, &mm, [event](MainMenuManager& m) { m.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
}

// label is an out-parameter: it is pointed at the new caption, which starts empty. offset is taken
// from the bottom centre of the box, so a pair at x = -130 and 130 stands side by side with a gap
// of 40 between the 220 wide buttons.
platform::Button& dialog_button(const char* name, GameObject& box, platform::Vec2 offset, MainMenuManager& mm,
                                const char* event, foundation::LanguageManager::Label& label,
                                hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = HudBuilder::button(name, box, hud::kBottomCenter, offset, {220, 70}, "", 24, face);
  label = &HudBuilder::caption(b.game_object(), std::string(name) + "_Caption", "", 26);
  events(b, mm, event);
  return b;
}

// Returns the object and not its text, so callers fetch the Text component that was just added.
// offset is measured from the top centre of the box.
GameObject& body_text(GameObject& box, const char* name, platform::Vec2 offset, platform::Vec2 size, int font) {
  GameObject& o = HudBuilder::node(name, box, hud::kTopCenter, offset, size);
  HudBuilder::text(o, "", font, TextAnchor::MiddleCenter);
  return o;
}

// A settings line: its caption on the left, its button on the right. A white face shows the
// tint the menu gives the button as it is.
platform::Button& settings_row(GameObject& box, const char* name, float y, foundation::LanguageManager::Label& caption,
                               MainMenuManager::TextRef& button_text, bool tinted = false) {
  // The two caption objects differ by one underscore: "Settings_SoundButtonCaption" is the line's
  // label, "Settings_SoundButton_Caption" the words on the button.
  GameObject& c = HudBuilder::node(std::string(name) + "Caption", box, hud::kTopCenter, {-130, y}, {260, 60});
  caption = &HudBuilder::text(c, "", 28, TextAnchor::MiddleRight);
  platform::Button& b = HudBuilder::button(name, box, hud::kTopCenter, {120, y}, {220, 64}, "", 24,
                                           tinted ? hud::kWhite : hud::kButtonGrey);
  platform::Text& words = HudBuilder::caption(b.game_object(), std::string(name) + "_Caption", "", 26);
  // Dark words, because the face is white or a tint laid over it.
  if (tinted) words.color = platform::Color::rgba8(28, 32, 40);
  // No click handler is attached here. The caller does that, since not every row sends an event
  // string.
  button_text = &words;
  return b;
}

}  // namespace

// Asks before leaving the game, with the red button for yes.
void build_exit_dialog(GameObject& canvas, MainMenuManager& mm, foundation::LanguageManager& lm) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel("Diaglog_Exit", canvas, {620, 300}, &box);
  // body_text has just added a Text to this object, so the lookup finds one.
  lm.ExitDialog_Body = body_text(*box, "ExitBody", {0, -90}, {560, 120}, 32).get_component<platform::Text>();
  platform::Button& no = dialog_button("ExitNo", *box, {-130, 70}, mm, "ExitDiaglog_No", lm.ExitDialog_No);
  dialog_button("ExitYes", *box, {130, 70}, mm, "ExitDiaglog_Yes", lm.ExitDialog_Yes, hud::kRed);
  // No has the first focus, so a confirm press right after opening does not quit.
  dialog.add_component<platform::DefaultSelection>().selection = &no;
  mm.Diaglog_Exit = &dialog;
}

// The three rows sit 80 apart, at -130, -210 and -290, which leaves 16 between buttons 64 high.
// Another row needs a taller panel, as the close button takes up the bottom.
void build_settings_dialog(GameObject& canvas, MainMenuManager& mm, foundation::LanguageManager& lm) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel("Diaglog_Settings", canvas, {640, 480}, &box);
  lm.SettingsDialog_Title = body_text(*box, "SettingsTitle", {0, -50}, {560, 60}, 38).get_component<platform::Text>();
  // The only tinted row: its white face lets the colour set through the image reference below show
  // unchanged.
  platform::Button& sound = settings_row(*box, "Settings_SoundButton", -130, lm.SettingsDialog_SoundsText,
                                         mm.Settings_SoundsButtonText, true);
  mm.Settings_SoundsButtonImage = sound.game_object().get_component<platform::Image>();
  events(sound, mm, "Settings_SoundButton");
  platform::Button& graphic =
      settings_row(*box, "Settings_GraphicButton", -210, lm.SettingsDialog_GraphicText, mm.Settings_GraphicButtonText);
  events(graphic, mm, "Settings_GraphicButton");
  platform::Button& language = settings_row(*box, "Settings_LanguageButton", -290, lm.SettingsDialog_LanguageText,
                                            mm.Settings_LanguageButtonText);
  // Calls the method directly instead of sending an event, so ButtonOnClick, which events() would
  // have added, is added by hand on the next line.
  hud::on_click<MainMenuManager>(language, &mm, [](MainMenuManager& m) { m.Settings_LanguageClick(); });
  language.game_object().add_component<career::ButtonOnClick>();
  platform::Button& close =
      HudBuilder::button("Settings_SaveClose", *box, hud::kBottomCenter, {0, 60}, {300, 70}, "", 24, hud::kGreenButton);
  lm.SettingsDialog_SaveCloseText = &HudBuilder::caption(close.game_object(), "Settings_SaveClose_Caption", "", 26);
  events(close, mm, "Settings_SaveClose");
  dialog.add_component<platform::DefaultSelection>().selection = &sound;
  mm.Diaglog_Settings = &dialog;
}

void build_stats_dialog(GameObject& canvas, MainMenuManager& mm, foundation::LanguageManager& lm) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel("Diaglog_Stats", canvas, {700, 400}, &box);
  // Paired by index with names below, so both arrays must keep the same order and length. The
  // entries point at the manager's own fields, which lets the loop fill them in place.
  MainMenuManager::TextRef* lines[] = {&mm.Stats_TotalCustomerText, &mm.Stats_TotalDrivingDistanceText,
                                       &mm.Stats_TotalPlayTimeText};
  const char* names[] = {"Stats_TotalCustomer", "Stats_TotalDrivingDistance", "Stats_TotalPlayTime"};
  // The lines land at -70, -140 and -210: for i = 2, -70 - 70 * 2. They have no separate captions,
  // so whatever writes these texts must supply the words as well as the figures.
  for (int i = 0; i < 3; ++i) {
    GameObject& line =
        HudBuilder::node(names[i], *box, hud::kTopCenter, {0, -70.0f - 70.0f * static_cast<float>(i)}, {620, 60});
    *lines[i] = &HudBuilder::text(line, "", 30, TextAnchor::MiddleLeft);
  }
  platform::Button& ok =
      dialog_button("Stats_Okey", *box, {0, 60}, mm, "Stats_Okey", lm.StatsDialog_Okay, hud::kGreenButton);
  dialog.add_component<platform::DefaultSelection>().selection = &ok;
  mm.Diaglog_Stats = &dialog;
}

// Unlike the other dialogs, this one has buttons that do two things on a click: send their event
// and close the panel.
void build_rating_prompt(GameObject& canvas, MainMenuManager& mm, foundation::LanguageManager& lm) {
  GameObject* box = nullptr;
  GameObject& panel = HudBuilder::panel("RepotingScorePanel", canvas, {620, 300}, &box);
  lm.GiftPanel_RateTheGame = body_text(*box, "RatingTitle", {0, -80}, {560, 90}, 36).get_component<platform::Text>();
  platform::Button& close = dialog_button("Rating_Close", *box, {-130, 70}, mm, "Rating_Close", lm.GiftPanel_Close);
  platform::Button& rate =
      HudBuilder::button("Rating_Rate", *box, hud::kBottomCenter, {130, 70}, {220, 70}, "", 24, hud::kGreenButton);
  // Starts with stars where the other captions start empty, so the button shows something even
  // before the language manager sets a text.
  lm.RatingDialog_Rate = &HudBuilder::caption(rate.game_object(), "Rating_Rate_Caption", "★★★★★", 28);
  events(rate, mm, "Rating_Rate");
  // This listener is added after the one from events(), so each button ends up with both. Dropping
  // the loop would leave closing to the event alone.
  for (platform::Button* b : {&close, &rate}) {
    auto& hide = b->game_object().add_component<career::CloseDialog>();
    hide.Dialog = &panel;
    // A checked Ref is captured by value: the local reference hide is gone when the click comes,
    // and the component itself may be too.
    platform::Ref<career::CloseDialog> ref = &hide;
    b->on_click.add_listener([ref] {
      if (career::CloseDialog* c = ref.get()) c->Clsoe();
    });
  }
  // Rate, and not Close, has the first focus.
  panel.add_component<platform::DefaultSelection>().selection = &rate;
  mm.RepotingScorePanel = &panel;
  // On an object of its own: the menu manager's first frame hides the panel before it decides.
  platform::create_object("RatingPrompt").add_component<career::RatingPrompt>().Panel = &panel;
}

// Covers the whole canvas, so it belongs after everything it has to hide. The menu manager
// receives the group for the screen as a whole and the image for the bar's progress.
void build_loading_screen(GameObject& canvas, MainMenuManager& mm, foundation::LanguageManager& lm) {
  GameObject& screen = HudBuilder::cover("Loading", canvas);
  // Alpha 255, so nothing of the menu shows through at full strength.
  HudBuilder::image(screen, nullptr, platform::Color::rgba8(16, 18, 24, 255));
  auto& group = screen.add_component<platform::CanvasGroup>();
  GameObject& words = HudBuilder::node("LoadingText", screen, hud::kCenter, {0, 60}, {600, 70});
  lm.LoadingText = &HudBuilder::text(words, "", 40, TextAnchor::MiddleCenter, hud::kFigure);
  GameObject& track = HudBuilder::node("LoadingBar", screen, hud::kCenter, {0, -20}, {640, 26});
  HudBuilder::image(track, nullptr, platform::Color::rgba8(60, 64, 74, 255));
  // The margin of 3 on each side leaves a fill of 634 by 20 inside the 640 by 26 track, whose edge
  // stays visible as a border.
  GameObject& fill = HudBuilder::cover("Loading_Value", track, 3);
  platform::Image& bar = HudBuilder::image(fill, nullptr, platform::Color::rgba8(255, 196, 0, 255));
  bar.fill_method = platform::Image::FillMethod::Horizontal;
  // The fill amount is a fraction from 0 to 1. Starting at 0 keeps a full bar from showing before
  // loading has begun.
  bar.set_fill_amount(0);
  mm.Loading = &group;
  mm.Loading_Value = &bar;
}

}  // namespace content
