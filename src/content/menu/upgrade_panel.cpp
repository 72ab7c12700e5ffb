/*
 * Builds the upgrade shop's interface and wires it to the shop component that carries out the
 * actions. Buttons and sliders pass the shop a stage number or an event name, and the shop reports
 * cash changes back to the menu through a callback. One set of widgets serves all the cars: each
 * car's record holds references to the same sliders, stage buttons and dialogs, plus its own
 * model, wheels and materials. The records are gathered during the build and handed to the shop at
 * the end. Captions start empty and ShopWords fills them when their panel or dialog is shown.
 */
#include "content/menu/upgrade_panel.hpp"

#include <array>
#include <memory>
#include <string>

#include "career/button_on_click.hpp"
#include "content/hud/hud_builder.hpp"
#include "foundation/language_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"

namespace content {

namespace {

using garage::GameSettingsInstance;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;
using Shop = GameSettingsInstance;

constexpr platform::Color kPanel = platform::Color::rgba8(28, 32, 40, 235);

// The shop's own words by language (0 English ... 4 Chinese).
using Words = std::array<const char*, 5>;
constexpr Words kTuning{"Tuning", "Ayar", "Тюнинг", "Tuning", "改装"};
constexpr Words kStage{"Stage", "Seviye", "Ступень", "Stufe", "等级"};
constexpr Words kEngine{"Engine", "Motor", "Двигатель", "Motor", "引擎"};
constexpr Words kSuspension{"Suspension", "Süspansiyon", "Подвеска", "Federung", "悬挂"};
constexpr Words kCamber{"Camber", "Kamber", "Развал", "Sturz", "外倾角"};
constexpr Words kBrakes{"Brakes", "Frenler", "Тормоза", "Bremsen", "刹车"};
constexpr Words kHandbrake{"Handbrake", "El freni", "Ручник", "Handbremse", "手刹"};
constexpr Words kWheels{"Wheels", "Jantlar", "Колёса", "Räder", "轮毂"};
constexpr Words kSave{"Save", "Kaydet", "Сохранить", "Speichern", "保存"};
constexpr Words kBuy{"Buy", "Satın al", "Купить", "Kaufen", "购买"};
constexpr Words kClose{"Close", "Kapat", "Закрыть", "Schließen", "关闭"};
constexpr Words kDone{"Purchased.", "Satın alındı.", "Куплено.", "Gekauft.", "购买成功。"};
constexpr Words kShort{"Not enough cash.", "Yetersiz para.", "Не достаточно наличных.", "Nicht genug Geld.",
                       "现金不足。"};
constexpr Words kConfirm{"Buy this engine stage?", "Bu motor seviyesini al?", "Купить эту ступень двигателя?",
                         "Diese Motorstufe kaufen?", "购买这一级引擎？"};
constexpr Words kYes{"Yes", "Evet", "да", "Ja", "是"};
constexpr Words kNo{"No", "Hayır", "нет", "Nein", "否"};
constexpr Words kOkay{"OK", "Tamam", "ОК", "OK", "好的"};

// Fills its labels in the menu's language each time the panel or dialog is shown.
class ShopWords : public platform::Component {
 public:
  // Entry i here and entry i of the words list describe the same label. Both must grow together,
  // which is why labels go in through add.
  std::vector<std::pair<platform::Ref<platform::Text>, std::string>> prefix;  // label, text after the word
  std::vector<const Words*> words;

  // Keeps the address of the word table, so the table must outlive this component; the constants
  // above do. The label's text is not set here but at the next enable.
  void add(platform::Text& label, const Words& w, std::string after = "") {
    prefix.emplace_back(&label, std::move(after));
    words.push_back(&w);
  }
  void on_enable() override {
    const auto* lm = foundation::LanguageManager::instance;
    const int language = lm ? lm->CurLanguage : 0;
    // A missing language manager or a number outside 0 to 4 falls back to English, which also
    // keeps the index inside the tables: language 7 reads entry 0.
    const auto at = static_cast<std::size_t>(language >= 0 && language < 5 ? language : 0);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      // The word comes first and the fixed text after it: language 3 with kStage and " 2" gives
      // "Stufe 2". Labels destroyed since they were added are skipped.
      if (platform::Text* t = prefix[i].first.get()) t->text = std::string((*words[i])[at]) + prefix[i].second;
    }
  }
};

// The wheel tints of designs 0-9 (design 0 is the car's own).
constexpr std::array<platform::Color, Shop::kWheelDesigns> kWheelTints{
    platform::Color::rgba8(255, 255, 255), platform::Color::rgba8(255, 200, 60), platform::Color::rgba8(70, 70, 76),
    platform::Color::rgba8(230, 50, 50),   platform::Color::rgba8(60, 130, 255), platform::Color::rgba8(60, 220, 90),
    platform::Color::rgba8(255, 120, 30),  platform::Color::rgba8(180, 80, 255), platform::Color::rgba8(0, 220, 220),
    platform::Color::rgba8(255, 60, 190)};

// Makes a button that calls fn on the shop when clicked. Buttons with translated captions pass
// empty words and register a separate caption with ShopWords.
template <class Fn>
platform::Button& shop_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 at,
                              hud::Vec2 size, const std::string& words, Shop& shop, Fn fn,
                              hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = HudBuilder::button(name, parent, anchor, at, size, words, 20, face);
  hud::on_click<Shop>(b, &shop, fn);
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

platform::Slider& slider(const std::string& name, GameObject& parent, hud::Vec2 at, float lo, float hi, float start) {
  // The frame lies under the slider and shows around it while the slider has focus.
  GameObject& frame = HudBuilder::node(name + "_Focus", parent, hud::kTopLeft, at, {208, 32});
  // The frame, fill and handle do not take pointer hits, so these reach the slider's own
  // background image, which lies on the object that holds the Slider.
  HudBuilder::image(frame, nullptr, hud::kFocusFrame).raycast_target = false;
  frame.set_active(false);
  GameObject& o = HudBuilder::node(name, parent, hud::kTopLeft, at, {200, 24});
  HudBuilder::image(o, nullptr, platform::Color::rgba8(62, 68, 80));
  GameObject& fill_area = HudBuilder::cover(name + "_FillArea", o, 4);
  GameObject& fill = HudBuilder::cover(name + "_Fill", fill_area);
  HudBuilder::image(fill, nullptr, hud::kFigure).raycast_target = false;
  GameObject& handle_area = HudBuilder::cover(name + "_HandleArea", o, 4);
  GameObject& handle = HudBuilder::node(name + "_Handle", handle_area, hud::kCenter, {0, 0}, {14, 10});
  HudBuilder::image(handle, nullptr, platform::Color::white()).raycast_target = false;
  auto& s = o.add_component<platform::Slider>();
  s.fill_rect = fill.get_component<platform::RectTransform>();
  s.handle_rect = handle.get_component<platform::RectTransform>();
  s.focus_frame = &frame;
  // The range is set before the value so that the start lies within the slider's real limits.
  // Setting it without notice keeps construction from looking like a move by the player.
  s.set_min_value(lo);
  s.set_max_value(hi);
  s.set_value_without_notify(start);
  return s;
}

// One pair of sliders with its save button. The member pointers name the two fields of a car
// record that receive the sliders, and brakes chooses between BrakesEvents and SuspensionEvents.
// The price is used for the save button's caption only.
struct TuneRow {
  const char* name;
  const Words* words;
  const char* front_event;
  const char* back_event;
  const char* save_event;
  bool brakes;
  float lo, hi, start;
  Shop::SliderRef Shop::Car_Features::*front;
  Shop::SliderRef Shop::Car_Features::*rear;
  int price;
};

// The dialog is returned hidden, and its ShopWords comes back through the last parameter so that
// captions of buttons added later can join the same list.
GameObject& shop_dialog(GameObject& canvas, const std::string& name, const Words& body, ShopWords*& words) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel(name, canvas, {600, 280}, &box);
  GameObject& text = HudBuilder::node(name + "_Body", *box, hud::kTopCenter, {0, -85}, {540, 110});
  words = &dialog.add_component<ShopWords>();
  words->add(HudBuilder::text(text, "", 30), body);
  dialog.set_active(false);
  return dialog;
}

platform::Button& closing_button(const std::string& name, GameObject& dialog, hud::Vec2 at, const Words& w,
                                 ShopWords& words, hud::Color32 face = hud::kButtonGrey) {
  // The box is found by name and dereferenced unchecked, so the dialog must be one made by
  // shop_dialog, which names it the same way.
  GameObject& box = *dialog.find_child(dialog.name() + "_Box");
  platform::Button& b = HudBuilder::button(name, box, hud::kBottomCenter, at, {200, 66}, "", 24, face);
  words.add(HudBuilder::caption(b.game_object(), name + "_Caption", "", 26), w);
  platform::Ref<GameObject> d = &dialog;
  // The listener holds a Ref instead of a plain pointer, so a click after the dialog is gone does
  // nothing.
  b.on_click.add_listener([d] {
    if (GameObject* g = d.get()) g->set_active(false);
  });
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

}  // namespace

// The cars must come in catalogue order, since a car's position in the list becomes its id. The
// shop is a component of a scene object made here, so the caller gets a reference and not
// ownership.
Shop& build_upgrade_shop(GameObject& garage_area, GameObject& canvas, career::MainMenuManager& mm,
                         const std::vector<ShowroomCarParts>& cars) {
  auto& shop = platform::create_object("GameSettingsInstance").add_component<Shop>();
  platform::Ref<career::MainMenuManager> menu = &mm;
  // The menu is reached through a Ref, so a cash change after the menu is destroyed is ignored.
  shop.cash_changed = [menu] {
    if (career::MainMenuManager* m = menu.get()) m->RefreshCash();
  };

  GameObject& panel = HudBuilder::node("TuningPanel", garage_area, hud::kTopLeft, {320, -445}, {560, 520});
  HudBuilder::image(panel, nullptr, kPanel);
  auto& words = panel.add_component<ShopWords>();
  // The panel starts hidden, so its captions are filled when the toggle first shows it, after all
  // the labels have been added.
  panel.set_active(false);

  platform::Button& open =
      HudBuilder::button("TuningButton", garage_area, hud::kTopLeft, {340, -140}, {200, 64}, "", 24, hud::kTaxiYellow);
  auto& open_words = open.game_object().add_component<ShopWords>();
  open_words.add(HudBuilder::caption(open.game_object(), "TuningButton_Caption", "", 26, TextAnchor::MiddleCenter,
                                     platform::Color::rgba8(28, 32, 40)),
                 kTuning);
  // The figures panel and the browse arrows step aside while the shop is open: the shop fits
  // narrow screens, covers no arrow, and tunes the car it was opened on.
  platform::Ref<GameObject> panel_ref = &panel;
  // A child that is not found leaves an empty Ref here, which the toggle skips.
  const std::array<platform::Ref<GameObject>, 3> aside{garage_area.find_child("Garage_Features"),
                                                       garage_area.find_child("Garage_LeftButton"),
                                                       garage_area.find_child("Garage_RightButton")};
  auto toggle = [panel_ref, aside] {
    GameObject* p = panel_ref.get();
    if (!p) return;
    // The panel flips first, then the others take the opposite of its new state. Opening makes the
    // panel active and hides the figures and arrows; closing does the reverse. The tuning and
    // close buttons share this one action, so the two cannot drift apart.
    p->set_active(!p->active_self());
    for (const platform::Ref<GameObject>& o : aside) {
      if (GameObject* g = o.get()) g->set_active(!p->active_self());
    }
  };
  open.on_click.add_listener([toggle] { toggle(); });
  open.game_object().add_component<career::ButtonOnClick>();

  // Engine stages: the buy button of a stage and its choose button share a place.
  GameObject& engine_caption = HudBuilder::node("EngineCaption", panel, hud::kTopLeft, {90, -30}, {150, 36});
  words.add(HudBuilder::text(engine_caption, "", 22, TextAnchor::MiddleLeft), kEngine);
  std::array<platform::Ref<GameObject>, Shop::kStages> buy{}, choose{};
  // Stages count from 1 while the arrays count from 0, hence the k - 1 throughout. Buttons are 106
  // apart and 96 wide, which leaves gaps of 10: stage 1 sits at x 66 and stage 5 at 490.
  for (int k = 1; k <= Shop::kStages; ++k) {
    const hud::Vec2 at{66.0f + static_cast<float>(k - 1) * 106.0f, -75};
    const std::string price = "$" + std::to_string(Shop::enginePurcahse[static_cast<std::size_t>(k - 1)]);
    // The buy caption is only a number and a price, so it is written once here and needs no
    // translation.
    platform::Button& b = shop_button("EngineBuy" + std::to_string(k), panel, hud::kTopLeft, at, {96, 48},
                                      std::to_string(k) + "  " + price, shop, [k](Shop& s) { s.PurCheck(k); });
    platform::Button& c = shop_button(
        "EngineSelect" + std::to_string(k), panel, hud::kTopLeft, at, {96, 48}, "", shop,
        [k](Shop& s) { s.Upragade(k); }, hud::kGreenButton);
    words.add(HudBuilder::caption(c.game_object(), "EngineSelect" + std::to_string(k) + "_Caption", "", 20), kStage,
              " " + std::to_string(k));
    // Both buttons of a stage are kept so that every car record can refer to them. Nothing here
    // chooses which of the two is visible.
    buy[static_cast<std::size_t>(k - 1)] = &b.game_object();
    choose[static_cast<std::size_t>(k - 1)] = &c.game_object();
  }

  // The sliders, shared by every car; each car's starting tuning is where they start.
  const TuneRow rows[] = {
      {"Suspension", &kSuspension, "SuspensiyonFront", "SuspensiyonBack", "SuspensiyonSave", false, 10000, 40000, 20000,
       &Shop::Car_Features::FrontSuspen, &Shop::Car_Features::RearSuspen, Shop::SuspensionPurcahse[0]},
      {"Camber", &kCamber, "CamperFront", "CamperBack", "CamperSave", false, -3, 3, 0.5f,
       &Shop::Car_Features::FrontCambar, &Shop::Car_Features::RearCambar, Shop::SuspensionPurcahse[1]},
      {"Brakes", &kBrakes, "BrakesFront", "BrakesBack", "BrakesSave", true, 2000, 12000, 6000,
       &Shop::Car_Features::FrontBrake, &Shop::Car_Features::RearBrake, Shop::BrakePurcahse[0]},
      {"Handbrake", &kHandbrake, "HandbreakFront", "HandbreakBack", "HandbreakSave", true, 2000, 12000, 6000,
       &Shop::Car_Features::FrontHandBrake, &Shop::Car_Features::RearHandBrake, Shop::BrakePurcahse[2]},
  };
  // The records are made at full size now because each row below writes its sliders into all of
  // them. The fields specific to a car follow after the dialogs exist.
  std::vector<Shop::Car_Features> records(cars.size());
  // Each row moves y down by 82, so the rows start at -135, -217, -299 and -381, and the wheels
  // begin at -463. Within a row the rear slider is 34 below the front one, with the caption and
  // save button about midway.
  float y = -135;
  for (const TuneRow& r : rows) {
    GameObject& caption =
        HudBuilder::node(std::string(r.name) + "Caption", panel, hud::kTopLeft, {80, y - 16}, {130, 36});
    words.add(HudBuilder::text(caption, "", 20, TextAnchor::MiddleLeft), *r.words);
    platform::Slider& front = slider(std::string(r.name) + "Front", panel, {250, y}, r.lo, r.hi, r.start);
    platform::Slider& rear = slider(std::string(r.name) + "Rear", panel, {250, y - 34}, r.lo, r.hi, r.start);
    // The listeners outlive the rows array, so they capture copies of its values and not a
    // reference to the row.
    const bool brakes = r.brakes;
    for (auto [s, event] : {std::pair{&front, r.front_event}, std::pair{&rear, r.back_event}}) {
      platform::Ref<Shop> target = &shop;
      const std::string e = event;
      // The new value is ignored and the shop is told only which event happened. The event strings
      // act as keys, so their spelling must stay equal to what the shop's handlers compare.
      s->on_value_changed.add_listener([target, e, brakes](float) {
        if (Shop* sh = target.get()) brakes ? sh->BrakesEvents(e) : sh->SuspensionEvents(e);
      });
    }
    const std::string save = r.save_event;
    platform::Button& b = shop_button(
        std::string(r.name) + "Save", panel, hud::kTopLeft, {455, y - 17}, {170, 50}, "", shop,
        [save, brakes](Shop& s) { brakes ? s.BrakesEvents(save) : s.SuspensionEvents(save); }, hud::kGreenButton);
    words.add(HudBuilder::caption(b.game_object(), std::string(r.name) + "Save_Caption", "", 20), kSave,
              " $" + std::to_string(r.price));
    for (Shop::Car_Features& c : records) {
      // The row's member pointer picks the field to fill. For the camber row this sets FrontCambar
      // and RearCambar in every record, all to the same two sliders.
      c.*r.front = &front;
      c.*r.rear = &rear;
    }
    y -= 82;
  }

  // Wheels: a preview per design on the car, and a buy button for the design shown.
  GameObject& wheels_caption = HudBuilder::node("WheelsCaption", panel, hud::kTopLeft, {80, y}, {130, 36});
  words.add(HudBuilder::text(wheels_caption, "", 22, TextAnchor::MiddleLeft), kWheels);
  // The last design previewed is shared by the ten wheel buttons and the buy button. It lives on
  // the heap because their click handlers run long after this function has returned.
  auto previewed = std::make_shared<int>(0);
  for (int d = 0; d < Shop::kWheelDesigns; ++d) {
    const hud::Vec2 at{40.0f + static_cast<float>(d) * 44.0f, y - 44};
    platform::Button& b = shop_button(
        "Wheel" + std::to_string(d), panel, hud::kTopLeft, at, {40, 40}, std::to_string(d), shop,
        [d, previewed](Shop& s) {
          *previewed = d;
          // A click on design 3 stores 3 and sends "3"; a click on buy then sends "WheelBuy3".
          // Before any preview the buy button sends "WheelBuy0".
          s.WheelEvents(std::to_string(d));
        },
        hud::kWhite);
    if (auto* face = b.game_object().get_component<platform::Image>()) {
      // The button takes its colour from the same table as the wheel materials made below, so both
      // change together when a tint is edited.
      face->color = kWheelTints[static_cast<std::size_t>(d)];
    }
    // The number stays readable on the light faces.
    if (auto* number = b.game_object().get_component_in_children<platform::Text>(true)) {
      number->color = platform::Color::rgba8(28, 32, 40);
    }
  }
  platform::Button& wheel_buy = shop_button(
      "WheelBuy", panel, hud::kTopLeft, {500, y - 44}, {100, 44}, "", shop,
      [previewed](Shop& s) { s.WheelEvents("WheelBuy" + std::to_string(*previewed)); }, hud::kGreenButton);
  words.add(HudBuilder::caption(wheel_buy.game_object(), "WheelBuy_Caption", "", 22), kBuy);
  platform::Button& close = HudBuilder::button("TuningClose", panel, hud::kTopRight, {-70, -30}, {120, 40}, "", 20);
  words.add(HudBuilder::caption(close.game_object(), "TuningClose_Caption", "", 20), kClose);
  close.on_click.add_listener([toggle] { toggle(); });
  close.game_object().add_component<career::ButtonOnClick>();
  // The close button is always there; a bought stage's buy button is not.
  panel.add_component<platform::DefaultSelection>().selection = &close;

  // The shop's dialogs: succeeded, not enough cash, and the engine stage confirmation.
  ShopWords* done_words = nullptr;
  ShopWords* short_words = nullptr;
  ShopWords* confirm_words = nullptr;
  GameObject& done = shop_dialog(canvas, "Shop_Dialog_Purchased", kDone, done_words);
  GameObject& refused = shop_dialog(canvas, "Shop_Dialog_NotEnoughCash", kShort, short_words);
  GameObject& confirm = shop_dialog(canvas, "Shop_Dialog_Engine", kConfirm, confirm_words);
  done.add_component<platform::DefaultSelection>().selection =
      &closing_button("Shop_Dialog_Purchased_Okey", done, {0, 65}, kOkay, *done_words, hud::kGreenButton);
  refused.add_component<platform::DefaultSelection>().selection =
      &closing_button("Shop_Dialog_NotEnoughCash_Okey", refused, {0, 65}, kOkay, *short_words, hud::kGreenButton);
  platform::Button& no = closing_button("Shop_Dialog_Engine_No", confirm, {-120, 65}, kNo, *confirm_words);
  // Yes is built by hand instead of through closing_button because it runs EngineUpdate. Its click
  // does not hide the dialog here, and it passes no stage number, so both are left to the shop.
  platform::Button& yes = HudBuilder::button("Shop_Dialog_Engine_Yes", *confirm.find_child(confirm.name() + "_Box"),
                                             hud::kBottomCenter, {120, 65}, {200, 66}, "", 24, hud::kGreenButton);
  confirm_words->add(HudBuilder::caption(yes.game_object(), "Shop_Dialog_Engine_Yes_Caption", "", 26), kYes);
  hud::on_click<Shop>(yes, &shop, [](Shop& s) { s.EngineUpdate(); });
  yes.game_object().add_component<career::ButtonOnClick>();
  // No is the default selection, so confirming straight after the dialog opens does not buy
  // anything.
  confirm.add_component<platform::DefaultSelection>().selection = &no;

  for (std::size_t id = 0; id < cars.size(); ++id) {
    Shop::Car_Features& c = records[id];
    c.id = static_cast<int>(id);
    c.Vehicle = cars[id].root;
    // Copies the model's four wheels in their existing order, which keeps a wheel's index the same
    // in both structures.
    for (std::size_t w = 0; w < 4; ++w) c.MeshStatic[w] = cars[id].parts.wheel_models[w];
    for (std::size_t d = 0; d < static_cast<std::size_t>(Shop::kWheelDesigns); ++d) {
      // Each car gets its own material per design, so changing one car's wheel material leaves the
      // other cars' alone.
      c.MaterialReplace[d] = platform::Material::create(kWheelTints[d]);
    }
    c.Engine = buy;
    c.SelectEngine = choose;
    // The order is fixed: purchased, not enough cash, then the engine confirmation. The dialogs
    // are told apart by position alone.
    c.Dialogs = {&done, &refused, &confirm};
  }
  // The shop receives the finished records only here, so nothing earlier in the build should
  // trigger a shop event that needs them.
  shop.Cars = std::move(records);
  return shop;
}

}  // namespace content
