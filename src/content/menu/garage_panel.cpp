/*
 * Builds the garage's controls and its three purchase dialogs and ties them to two managers.
 * Captions start empty and are stored as labels in LanguageManager, while figures, the purchase
 * button's parts, the palette and the dialogs are stored in MainMenuManager. Presses go back to
 * MainMenuManager as event strings, except for the paints, which call Garage_ColorClick with a
 * colour name. A small component on the garage area keeps watching the current car and opens the
 * palette when that car is owned.
 */
#include "content/menu/garage_panel.hpp"

#include <string>

#include "career/button_on_click.hpp"
#include "content/hud/hud_builder.hpp"
#include "foundation/car_paint.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/default_selection.hpp"

namespace content {

namespace {

using career::MainMenuManager;
using foundation::LanguageManager;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;

constexpr platform::Color kPanel = platform::Color::rgba8(28, 32, 40, 230);
// The paints fill two rows of six and are named "Color1" to "Color12", the names under which
// CarPaint looks them up.
constexpr int kPaints = 12;
// Used for the figures box and for the right arrow beside it, so a change of width moves both.
constexpr float kPanelWidth = 440;

// The event string is the only link between a button and its action, so its spelling, odd or not,
// must change only together with ButtonEvents.
void events(platform::Button& b, MainMenuManager& mm, const std::string& event) {
  hud::on_click<MainMenuManager>(b, &mm, [event](MainMenuManager& m) { m.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
}

// Adds one line of the figures box. The caption and value are passed by reference and set here,
// which is how the new texts reach the two managers.
void figure_row(GameObject& box, const char* name, float y, LanguageManager::Label& caption,
                MainMenuManager::TextRef& value) {
  GameObject& c = HudBuilder::node(std::string(name) + "Caption", box, hud::kTopLeft, {130, y}, {220, 50});
  caption = &HudBuilder::text(c, "", 26, TextAnchor::MiddleLeft);
  GameObject& v = HudBuilder::node(name, box, hud::kTopRight, {-110, y}, {180, 50});
  value = &HudBuilder::text(v, "", 28, TextAnchor::MiddleRight, hud::kFigure);
}

void palette(GameObject& box, MainMenuManager& mm) {
  GameObject& pal = HudBuilder::node("ColorPalet", box, hud::kBottomCenter, {0, 190}, {420, 130});
  for (int i = 0; i < kPaints; ++i) {
    const std::string colour = "Color" + std::to_string(i + 1);
    // Paint 8 has i = 7: column 1 of the second row, so x = -170 + 68 = -102 and y = -32. The six
    // columns run from -170 to 170, centred on the palette.
    const platform::Vec2 at{-170.0f + static_cast<float>(i % 6) * 68.0f, i < 6 ? 32.0f : -32.0f};
    platform::Button& b = HudBuilder::button(colour, pal, hud::kCenter, at, {56, 56}, "", 20, hud::kWhite);
    // The face is built white so that the tint shows the paint's true colour; without an image the
    // button simply stays untinted.
    if (auto* face = b.game_object().get_component<platform::Image>()) {
      face->color = foundation::CarPaint::TableColor(colour);
    }
    hud::on_click<MainMenuManager>(b, &mm, [colour](MainMenuManager& m) { m.Garage_ColorClick(colour); });
    b.game_object().add_component<career::ButtonOnClick>();
  }
  // PaletteOpener finds the palette through this reference, so it has to be set for the palette to
  // open by itself.
  mm.ColorPalet = &pal;
}

// Makes a dialog's button, stores its caption in the given label and connects its event; the
// caller gets the button back to use as the default selection.
platform::Button& dialog_button(const char* name, GameObject& box, platform::Vec2 offset, MainMenuManager& mm,
                                const char* event, LanguageManager::Label& label,
                                hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = HudBuilder::button(name, box, hud::kBottomCenter, offset, {220, 70}, "", 24, face);
  label = &HudBuilder::caption(b.game_object(), std::string(name) + "_Caption", "", 26);
  events(b, mm, event);
  return b;
}

GameObject& message_dialog(GameObject& canvas, const char* name, MainMenuManager& mm, LanguageManager::Label& body,
                           const char* event, LanguageManager::Label& okay) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel(name, canvas, {620, 300}, &box);
  GameObject& text = HudBuilder::node(std::string(name) + "_Body", *box, hud::kTopCenter, {0, -90}, {560, 120});
  body = &HudBuilder::text(text, "", 30);
  // The joined name is a temporary that lives until this statement ends, so dialog_button must not
  // keep the pointer.
  platform::Button& ok =
      dialog_button((std::string(name) + "_Okey").c_str(), *box, {0, 70}, mm, event, okay, hud::kGreenButton);
  dialog.add_component<platform::DefaultSelection>().selection = &ok;
  return dialog;
}

// The palette opens for an owned car; the garage itself only hides it for a car not owned.
class PaletteOpener : public platform::Component {
 public:
  platform::Ref<MainMenuManager> menu;

  // Opens the palette but never closes it. Nothing happens while the menu or palette is missing,
  // the palette is already open, or no car is current (a negative id).
  void on_late_update() override {
    MainMenuManager* m = menu.get();
    GameObject* palette = m ? m->ColorPalet.get() : nullptr;
    if (!palette || palette->active_self() || m->CurrentCarId < 0) return;
    // Only a stored 1 counts as owned. The test for an open palette comes first, so the stored
    // value is read only while the palette is closed.
    if (platform::SecurePrefs::GetInt(foundation::keys::PurchasedCar(m->CurrentCarId)) == 1) {
      palette->set_active(true);
    }
  }
};

}  // namespace

void build_garage_panel(GameObject& garage_area, MainMenuManager& mm, LanguageManager& lm) {
  // The browsing controls and the figures, which the tuning screen takes the place of.
  GameObject& panel = HudBuilder::cover("GaragePanel", garage_area);
  platform::Button& back =
      HudBuilder::button("Garage_BackButton", panel, hud::kTopLeft, {130, -140}, {200, 64}, "", 24);
  lm.Garage_Back = &HudBuilder::caption(back.game_object(), "Garage_Back_Caption", "", 26);
  events(back, mm, "Garage_Back");

  platform::Button& left =
      HudBuilder::button("Garage_LeftButton", panel, hud::kBottomLeft, {90, 90}, {110, 90}, "<", 48);
  events(left, mm, "Garage_Left");
  // Just left of the figures panel, whatever the width of the screen.
  platform::Button& right =
      HudBuilder::button("Garage_RightButton", panel, hud::kBottomRight, {-kPanelWidth - 110, 90}, {110, 90}, ">", 48);
  events(right, mm, "Garage_Right");

  // The box spans 20 to 460 from the right edge; the right arrow, centred at 550 and 110 wide,
  // begins at 495, which leaves 35 between them.
  GameObject& box =
      HudBuilder::node("Garage_Features", panel, hud::kRightMiddle, {-kPanelWidth / 2 - 20, -60}, {kPanelWidth, 520});
  HudBuilder::image(box, nullptr, kPanel);
  figure_row(box, "Features_PowerText", -60, lm.Garage_Power, mm.Features_PowerText);
  figure_row(box, "Features_WeightText", -120, lm.Garage_Weight, mm.Features_WeightText);
  figure_row(box, "Features_MaxSpeedText", -180, lm.Garage_MaxSpeed, mm.Features_MaxSpeedText);
  palette(box, mm);
  // A white face, so that the tint the garage gives the button shows as it is.
  platform::Button& purchase =
      HudBuilder::button("PurchaseButton", box, hud::kBottomCenter, {0, 60}, {400, 80}, "", 24, hud::kWhite);
  mm.PurchaseButtonImage = purchase.game_object().get_component<platform::Image>();
  mm.PurchaseButtonText = &HudBuilder::caption(purchase.game_object(), "PurchaseButtonText", "", 30,
                                               TextAnchor::MiddleCenter, platform::Color::rgba8(255, 255, 255));
  events(purchase, mm, "Garage_Purchase");
  // This and the opener sit on the whole garage area, because GaragePanel gives way to the tuning
  // screen and they should not depend on it.
  garage_area.add_component<platform::DefaultSelection>().selection = &purchase;
  garage_area.add_component<PaletteOpener>().menu = &mm;
}

void build_garage_dialogs(GameObject& canvas, MainMenuManager& mm, LanguageManager& lm) {
  GameObject* box = nullptr;
  GameObject& confirm = HudBuilder::panel("Diaglog_Garage_Purchase", canvas, {620, 300}, &box);
  GameObject& text = HudBuilder::node("Garage_Purchase_Body", *box, hud::kTopCenter, {0, -90}, {560, 120});
  lm.Garage_PurchaseDialog_Body = &HudBuilder::text(text, "", 30);
  platform::Button& no = dialog_button("Garage_PurchaseNo", *box, {-130, 70}, mm, "Garage_PurchaseDiaglog_No",
                                       lm.Garage_PurchaseDialog_No);
  dialog_button("Garage_PurchaseYes", *box, {130, 70}, mm, "Garage_PurchaseDiaglog_Yes", lm.Garage_PurchaseDialog_Yes,
                hud::kGreenButton);
  // No is selected at first, so a hasty Return or A declines the purchase instead of spending the
  // cash.
  confirm.add_component<platform::DefaultSelection>().selection = &no;
  mm.Diaglog_Garage_Purchase = &confirm;
  // The two message dialogs differ in their event, so ButtonEvents can tell which one was
  // answered.
  mm.Diaglog_Garage_NotEnoughCash =
      &message_dialog(canvas, "Diaglog_Garage_NotEnoughCash", mm, lm.Garage_NotEnoughDialog_Body,
                      "Garage_NonPurchasedDiaglog_Okey", lm.Garage_NotEnoughDialog_Okay);
  mm.Diaglog_Garage_Purchased = &message_dialog(canvas, "Diaglog_Garage_Purchased", mm, lm.Garage_PurchasedDialog_Body,
                                                "Garage_PurchasedDiaglog_Okey", lm.Garage_PurchasedDialog_Okay);
}

}  // namespace content
