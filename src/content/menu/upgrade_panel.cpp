/*
 * Builds the garage's upgrade shop on top of the tuning screen and wires its buttons and sliders
 * to one shop object. Clicks and slider moves go into that object as method calls or event
 * strings. The way back runs through small components that poll in the late update: they copy
 * slider values and engine figures into texts and load saved tuning into the sliders when the
 * shown car changes. The cars share one set of sliders, buttons and dialogs, and each car's record
 * holds references to them. The records are filled locally first and handed to the shop near the
 * end.
 */
#include "content/menu/upgrade_panel.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "career/button_on_click.hpp"
#include "content/cars/wheel_designs.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/menu/shop_words.hpp"
#include "content/menu/tuning_screen.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "garage/car_tuning.hpp"
#include "garage/value_count.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace content {

namespace {

using garage::GameSettingsInstance;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;
using Shop = GameSettingsInstance;

// `fn` receives the shop as its argument, so a handler needs to capture only its own data, such as
// a stage number. Callers that pass empty `words` add a caption afterwards through ShopWords.
template <class Fn>
platform::Button& shop_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 at,
                              hud::Vec2 size, const std::string& words, Shop& shop, Fn fn,
                              hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = HudBuilder::button(name, parent, anchor, at, size, words, 20, face);
  hud::on_click<Shop>(b, &shop, fn);
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

// Builds the slider from nested nodes and returns it with its range and start value set but no
// listeners; the caller attaches those. The focus frame is 8 larger each way than the slider's 200
// by 24, which leaves a border of 4 around it.
platform::Slider& slider(const std::string& name, GameObject& parent, hud::Vec2 at, float lo, float hi, float start) {
  // The frame lies under the slider and shows around it while the slider has focus.
  GameObject& frame = HudBuilder::node(name + "_Focus", parent, hud::kTopLeft, at, {208, 32});
  // The frame, fill and handle images ignore raycasts, so the pointer hits the background image on
  // the object that carries the Slider.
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
  // The limits go in before the start value, so that the value is set against its final range. A
  // camber slider, for example, gets -3 and 3 first and then 0.5.
  s.set_min_value(lo);
  s.set_max_value(hi);
  s.set_value_without_notify(start);
  return s;
}

// Returns the dialog hidden and hands its ShopWords back through `words`, so that the caller can
// register button captions with the same component. The body text starts empty and gets its
// wording from that component.
GameObject& shop_dialog(GameObject& canvas, const std::string& name, const Words& body, ShopWords*& words) {
  GameObject* box = nullptr;
  GameObject& dialog = HudBuilder::panel(name, canvas, {600, 280}, &box);
  GameObject& text = HudBuilder::node(name + "_Body", *box, hud::kTopCenter, {0, -85}, {540, 110});
  words = &dialog.add_component<ShopWords>();
  words->add(HudBuilder::text(text, "", 30), body);
  dialog.set_active(false);
  return dialog;
}

// Adds a button that hides `dialog` and does nothing else to the shop. The dialog must have a
// child called after itself with "_Box" added, as those from shop_dialog do, because the result of
// the lookup is dereferenced without a check.
platform::Button& closing_button(const std::string& name, GameObject& dialog, hud::Vec2 at, const Words& w,
                                 ShopWords& words, hud::Color32 face = hud::kButtonGrey) {
  GameObject& box = *dialog.find_child(dialog.name() + "_Box");
  platform::Button& b = HudBuilder::button(name, box, hud::kBottomCenter, at, {200, 66}, "", 24, face);
  words.add(HudBuilder::caption(b.game_object(), name + "_Caption", "", 26), w);
  // The listener keeps a Ref and tests it on each click, so a click does nothing once the
  // reference yields null.
  platform::Ref<GameObject> d = &dialog;
  b.on_click.add_listener([d] {
    if (GameObject* g = d.get()) g->set_active(false);
  });
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

// The value of a slider, or of a front and a rear slider as a small view shows them.
class SliderValues : public platform::Component {
 public:
  // `front` is required and `rear` optional: without a rear slider the text is a single number,
  // with one it reads like "20000  |  20000".
  platform::Ref<platform::Slider> front, rear;
  platform::Ref<platform::Text> label;
  int decimals = 0;

  // Polling instead of listening also catches values set with set_value_without_notify, which is
  // how saved tuning reaches the sliders. Without a label or a front slider the text is left as it
  // is.
  void on_late_update() override {
    platform::Text* t = label.get();
    const platform::Slider* f = front.get();
    const platform::Slider* r = rear.get();
    if (!t || !f) return;
    t->text = r ? format(f->value()) + "  |  " + format(r->value()) : format(f->value());
  }

 private:
  std::string format(float v) const {
    // snprintf cuts the text off at the buffer's size instead of writing past it. With `decimals`
    // 1 a value of 0.5 prints as "0.5", with 0 a value of 20000 prints as "20000".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
  }
};

// The power and top speed of the car on show with the stage it drives on: the catalogue's power
// times the saved multiplier (the record's own while none is saved), and the speed its physics
// reach with that multiplier.
class EngineFigures : public platform::Component {
 public:
  platform::Ref<Shop> shop;
  platform::Ref<platform::Text> power, top_speed;

  // No id that passes the range check equals -1, so the figures are read afresh whenever the panel
  // opens, even for the same car and power.
  void on_enable() override { shown_id_ = -1; }
  void on_late_update() override {
    const Shop* sh = shop.get();
    const auto* settings = foundation::GameSettingsInstanceOrg::instance;
    if (!sh || !settings) return;
    const auto id = static_cast<std::size_t>(sh->Car_ID);
    // The id indexes two lists, the catalogue and the shop's records, and must fit both. A
    // negative id turns into a huge `id` in the cast above, which does no harm because nothing is
    // indexed before this test.
    if (sh->Car_ID < 0 || id >= settings->Cars.size() || id >= sh->Cars.size()) return;
    // Choosing a stage changes the record's power; only then, or for another car, read again.
    if (sh->Car_ID == shown_id_ && sh->Cars[id].Power == shown_record_power_) return;
    // Both keys are stored before the texts are written, so the work below runs once per change
    // and not once per frame.
    shown_id_ = sh->Car_ID;
    shown_record_power_ = sh->Cars[id].Power;
    // The record's tuning is passed as the fallback, so a car with no saved tuning still gets a
    // multiplier.
    const float multiplier = garage::saved_tuning(sh->Car_ID, garage::CarTuning::of(sh->Cars[id])).Power;
    const int hp = settings->Cars[id].Power;
    char buf[64];
    if (platform::Text* t = power.get()) {
      // A catalogue power of 400 with a multiplier of 1.2 reads "400 HP  x1.2  =  480 HP".
      // Rounding with lround matters because the float product can land just below a whole number,
      // and a plain cast would then show one HP less.
      std::snprintf(buf, sizeof buf, "%d HP  x%.1f  =  %d HP", hp, static_cast<double>(multiplier),
                    static_cast<int>(std::lround(static_cast<float>(hp) * multiplier)));
      t->text = buf;
    }
    const platform::GameObject* car = sh->Cars[id].Vehicle.get();
    const auto* dynamics = car ? car->get_component<platform::VehicleDynamics>() : nullptr;
    if (platform::Text* t = top_speed.get(); t && dynamics) {
      // The factor 3.6 turns metres per second into km/h, so 50 becomes 180. Without a vehicle or
      // its dynamics this text keeps its earlier content.
      std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(std::lround(dynamics->top_speed(multiplier) * 3.6f)));
      t->text = buf;
    }
  }

 private:
  // The car and record power the texts were last written for; on_late_update compares against both
  // to decide whether to read again.
  int shown_id_ = -1;
  float shown_record_power_ = 0;
};

// The sliders show the saved tuning of each car the shop is pointed at.
class SlidersFollowCar : public platform::Component {
 public:
  platform::Ref<Shop> shop;

  void on_late_update() override {
    const Shop* sh = shop.get();
    if (!sh || sh->Car_ID == shown_id_) return;
    // The id is remembered before the range check, so an id without a record is looked at once and
    // then skipped until it changes. Going to another car and back loads the saved values again,
    // which replaces slider positions that were not saved.
    shown_id_ = sh->Car_ID;
    if (sh->Car_ID < 0 || static_cast<std::size_t>(sh->Car_ID) >= sh->Cars.size()) return;
    const Shop::Car_Features& c = sh->Cars[static_cast<std::size_t>(sh->Car_ID)];
    const garage::CarTuning t = garage::saved_tuning(sh->Car_ID, garage::CarTuning::of(c));
    // Pairs each slider reference in the record with its tuning value. The records share the same
    // eight sliders, so going through this car's record moves the controls on screen.
    const std::pair<const Shop::SliderRef*, float> values[] = {{&c.FrontSuspen, t.SuspensionFront},
                                                               {&c.RearSuspen, t.SuspensionRear},
                                                               {&c.FrontCambar, t.CamberFront},
                                                               {&c.RearCambar, t.CamberRear},
                                                               {&c.FrontBrake, t.FrontMaximumBreakTorque},
                                                               {&c.RearBrake, t.RearMaximumBreakTorque},
                                                               {&c.FrontHandBrake, t.FrontMaximumHandbreakBreakTorque},
                                                               {&c.RearHandBrake, t.RearMaximumHandbreakBreakTorque}};
    for (const auto& [slider, value] : values) {
      // Setting without notifying keeps the change listeners quiet. Otherwise loading a car would
      // send the shop front and rear events as if the player had dragged the sliders.
      if (platform::Slider* s = slider->get()) s->set_value_without_notify(value);
    }
  }

 private:
  int shown_id_ = -1;
};

}  // namespace

// Creates the shop object, fills the tuning panels and dialogs, and returns the shop with one
// record per entry of `cars`. A car's position in `cars` is its id, so the order must match the
// catalogue that EngineFigures indexes with the same id. The panels in TuningScreen are
// dereferenced unchecked; only the small views may be null here, and only where a row names none.
Shop& build_upgrade_shop(GameObject& garage_area, GameObject& canvas, career::MainMenuManager& mm,
                         const std::vector<ShowroomCarParts>& cars) {
  auto& shop = platform::create_object("GameSettingsInstance").add_component<Shop>();
  platform::Ref<career::MainMenuManager> menu = &mm;
  // The callback tests its reference to the menu at each call, so a cash change is ignored if the
  // menu can no longer be reached.
  shop.cash_changed = [menu] {
    if (career::MainMenuManager* m = menu.get()) m->RefreshCash();
  };
  GameObject* garage_panel = garage_area.find_child("GaragePanel");
  TuningScreen screen = build_tuning_screen(garage_area, garage_panel ? *garage_panel : garage_area, mm);
  auto& words = screen.panel->add_component<ShopWords>();

  // Engine stages: the buy button of a stage and its choose button share a place.
  GameObject& engine = *screen.engine;
  GameObject& engine_caption = HudBuilder::node("EngineCaption", engine, hud::kTopLeft, {90, -30}, {150, 36});
  words.add(HudBuilder::text(engine_caption, "", 22, TextAnchor::MiddleLeft), kEngine);
  // Stages count from 1 in names and shop calls but from 0 in these arrays and the price table,
  // hence the `k - 1` below. Stage 2, for example, sits at index 1 and at x = 66 + 106 = 172.
  std::array<platform::Ref<GameObject>, Shop::kStages> buy{}, choose{};
  for (int k = 1; k <= Shop::kStages; ++k) {
    const hud::Vec2 at{66.0f + static_cast<float>(k - 1) * 106.0f, -85};
    const std::string price = "$" + std::to_string(Shop::enginePurcahse[static_cast<std::size_t>(k - 1)]);
    // Buying goes through PurCheck and choosing through Upragade, both with the stage number. Both
    // buttons are built here without hiding either; the shop gets both arrays through the car
    // records.
    platform::Button& b = shop_button("EngineBuy" + std::to_string(k), engine, hud::kTopLeft, at, {96, 48},
                                      std::to_string(k) + "  " + price, shop, [k](Shop& s) { s.PurCheck(k); });
    platform::Button& c = shop_button(
        "EngineSelect" + std::to_string(k), engine, hud::kTopLeft, at, {96, 48}, "", shop,
        [k](Shop& s) { s.Upragade(k); }, hud::kGreenButton);
    words.add(HudBuilder::caption(c.game_object(), "EngineSelect" + std::to_string(k) + "_Caption", "", 20), kStage,
              " " + std::to_string(k));
    buy[static_cast<std::size_t>(k - 1)] = &b.game_object();
    choose[static_cast<std::size_t>(k - 1)] = &c.game_object();
  }
  auto& figures = engine.add_component<EngineFigures>();
  figures.shop = &shop;
  // `label` is a pointer to member: it names the EngineFigures field that receives the text built
  // for this figure, so one loop can serve both.
  struct Figure {
    const char* name;
    const Words* words;
    float y;
    platform::Ref<platform::Text> EngineFigures::*label;
  };
  for (const Figure& f : {Figure{"EnginePower", &kPower, -170, &EngineFigures::power},
                          Figure{"EngineTopSpeed", &kTopSpeed, -220, &EngineFigures::top_speed}}) {
    GameObject& caption =
        HudBuilder::node(std::string(f.name) + "Caption", engine, hud::kTopLeft, {90, f.y}, {160, 36});
    words.add(HudBuilder::text(caption, "", 22, TextAnchor::MiddleLeft), *f.words);
    GameObject& value = HudBuilder::node(f.name, engine, hud::kTopRight, {-170, f.y}, {320, 40});
    // The member access `f.label` binds tighter than `.*`, so this picks the field named by `f`
    // inside `figures` and points it at the new text.
    figures.*f.label = &HudBuilder::text(value, "", 26, TextAnchor::MiddleRight, hud::kFigure);
  }

  // The sliders, shared by every car; each car's starting tuning is where they start. Brake
  // and handbrake torques are N m at each wheel: from barely slowing a heavy car to locking
  // any wheel. The handbrake starts on the rear wheels only.
  struct Row {
    const char* name;
    const Words* words;
    GameObject* parent;
    GameObject* mini;  // the small view that shows the two values, if any
    const char* front_event;
    const char* back_event;
    const char* save_event;
    Shop::SliderRef Shop::Car_Features::*front;
    Shop::SliderRef Shop::Car_Features::*rear;
    float top;  // of the row's block in its parent
    float lo, hi, front_start, rear_start, step;
    int price;
    int decimals;
    bool brakes;
  };
  using F = Shop::Car_Features;
  // Values are matched to the fields of Row by position, so a new field must go into the same
  // place in each entry. Brakes and handbrake share a parent and are kept apart by `top`: 0 puts
  // their sliders at -80 and -132, -225 puts them at -305 and -357.
  const Row rows[] = {
      {"Suspension", &kSuspension, screen.suspensions_big, screen.suspensions_mini, "SuspensiyonFront",
       "SuspensiyonBack", "SuspensiyonSave", &F::FrontSuspen, &F::RearSuspen, -50, 15000, 45000, 20000, 20000, 500,
       Shop::SuspensionPurcahse[0], 0, false},
      {"Camber", &kCamber, screen.camber_big, screen.camber_mini, "CamperFront", "CamperBack", "CamperSave",
       &F::FrontCambar, &F::RearCambar, -50, -3, 3, 0.5f, 0.5f, 0.1f, Shop::SuspensionPurcahse[1], 1, false},
      {"Brakes", &kBrakes, screen.brakes, nullptr, "BrakesFront", "BrakesBack", "BrakesSave", &F::FrontBrake,
       &F::RearBrake, 0, 200, 2000, 1000, 1000, 50, Shop::BrakePurcahse[0], 0, true},
      {"Handbrake", &kHandbrake, screen.brakes, nullptr, "HandbreakFront", "HandbreakBack", "HandbreakSave",
       &F::FrontHandBrake, &F::RearHandBrake, -225, 0, 3000, 0, 1500, 50, Shop::BrakePurcahse[2], 0, true},
  };
  // One record per car, filled in two passes: the row loop stores the shared sliders, and the loop
  // at the end adds what differs by car along with the shared buttons and dialogs.
  std::vector<Shop::Car_Features> records(cars.size());
  for (const Row& r : rows) {
    GameObject& parent = *r.parent;
    if (r.brakes) {
      GameObject& caption =
          HudBuilder::node(std::string(r.name) + "Caption", parent, hud::kTopLeft, {90, r.top - 30}, {160, 36});
      words.add(HudBuilder::text(caption, "", 22, TextAnchor::MiddleLeft), *r.words);
    }
    // Index 0 is the front slider and 1 the rear. The pair is kept past the inner loop for the
    // small view and the car records.
    std::array<platform::Slider*, 2> pair{};
    const std::array<std::pair<const char*, float>, 2> ends{std::pair{"Front", r.front_start},
                                                            std::pair{"Rear", r.rear_start}};
    for (std::size_t side = 0; side < 2; ++side) {
      const float y = r.top - 80 - static_cast<float>(side) * 52;
      const std::string name = std::string(r.name) + ends[side].first;
      GameObject& label = HudBuilder::node(name + "Label", parent, hud::kTopLeft, {70, y}, {110, 36});
      words.add(HudBuilder::text(label, "", 20, TextAnchor::MiddleLeft), side == 0 ? kFront : kRear);
      platform::Slider& s = slider(name, parent, {290, y}, r.lo, r.hi, ends[side].second);
      // The step component sits on the slider's own object, and the minus and plus buttons call it
      // instead of the shop. Their x of 160 and 420 lies 130 to either side of the slider's 290.
      auto& steps = s.game_object().add_component<garage::ValueCount>();
      steps.MainSlider = &s;
      steps.MainInt = r.step;
      for (auto [sign, x] : {std::pair{'-', 160.0f}, std::pair{'+', 420.0f}}) {
        platform::Button& b = HudBuilder::button(name + (sign == '-' ? "_Minus" : "_Plus"), parent, hud::kTopLeft,
                                                 {x, y}, {44, 40}, std::string(1, sign), 26);
        const bool plus = sign == '+';
        hud::on_click<garage::ValueCount>(b, &steps,
                                          [plus](garage::ValueCount& v) { plus ? v.PlusVal() : v.MinusVal(); });
        b.game_object().add_component<career::ButtonOnClick>();
      }
      platform::Ref<Shop> target = &shop;
      // The event name and the flag are copied because `rows` is local to this function, while the
      // listener runs long after it has returned.
      const std::string e = side == 0 ? r.front_event : r.back_event;
      const bool brakes = r.brakes;
      // The new value is not passed on: the shop gets only the event name and holds the sliders
      // through its records.
      s.on_value_changed.add_listener([target, e, brakes](float) {
        if (Shop* sh = target.get()) brakes ? sh->BrakesEvents(e) : sh->SuspensionEvents(e);
      });
      GameObject& value = HudBuilder::node(name + "Value", parent, hud::kTopLeft, {510, y}, {100, 36});
      auto& readout = value.add_component<SliderValues>();
      readout.front = &s;
      readout.decimals = r.decimals;
      readout.label = &HudBuilder::text(value, "", 20, TextAnchor::MiddleRight, hud::kFigure);
      pair[side] = &s;
    }
    const std::string save = r.save_event;
    const bool brakes = r.brakes;
    // Front and rear share one save button, so a single event with a single price covers both
    // values.
    platform::Button& b = shop_button(
        std::string(r.name) + "Save", parent, hud::kTopRight, {-110, r.top - 30}, {180, 46}, "", shop,
        [save, brakes](Shop& s) { brakes ? s.BrakesEvents(save) : s.SuspensionEvents(save); }, hud::kGreenButton);
    words.add(HudBuilder::caption(b.game_object(), std::string(r.name) + "Save_Caption", "", 20), kSave,
              " $" + std::to_string(r.price));
    // Suspension and camber also have a small view, whose readout follows the same two sliders as
    // the large one. The brake rows have none and skip this.
    if (r.mini) {
      GameObject& values =
          HudBuilder::node(std::string(r.name) + "Values", *r.mini, hud::kCenter, {-60, -16}, {300, 40});
      auto& shown = r.mini->add_component<SliderValues>();
      shown.front = pair[0];
      shown.rear = pair[1];
      shown.decimals = r.decimals;
      shown.label = &HudBuilder::text(values, "", 24, TextAnchor::MiddleLeft, hud::kFigure);
    }
    // Pointers to the same two sliders go into each record, so whichever car is current, the shop
    // reaches the controls on screen.
    for (Shop::Car_Features& c : records) {
      c.*r.front = pair[0];
      c.*r.rear = pair[1];
    }
  }

  // Wheels, under the tyres: a preview per design on the car, and a buy button for the design shown.
  GameObject& tires = *screen.tires;
  GameObject& wheels_caption = HudBuilder::node("WheelsCaption", tires, hud::kTopLeft, {90, -235}, {160, 36});
  words.add(HudBuilder::text(wheels_caption, "", 22, TextAnchor::MiddleLeft), kWheels);
  // The design last clicked, shared by the design buttons and the buy button. The closures own it
  // jointly, so it outlives this function. It starts at 0, the design the buy button names until
  // another is picked.
  auto previewed = std::make_shared<int>(0);
  for (int d = 0; d < Shop::kWheelDesigns; ++d) {
    const hud::Vec2 at{40.0f + static_cast<float>(d) * 46.0f, -285};
    platform::Button& b = shop_button(
        "Wheel" + std::to_string(d), tires, hud::kTopLeft, at, {42, 42}, std::to_string(d), shop,
        [d, previewed](Shop& s) {
          *previewed = d;
          s.WheelEvents(std::to_string(d));
        },
        hud::kWhite);
    if (auto* face = b.game_object().get_component<platform::Image>()) face->color = wheel_design_tint(d);
    // The number stays readable on the light faces.
    if (auto* number = b.game_object().get_component_in_children<platform::Text>(true)) {
      number->color = platform::Color::rgba8(28, 32, 40);
    }
  }
  // The event string is built at click time, not here, because the design can change between
  // clicks.
  platform::Button& wheel_buy = shop_button(
      "WheelBuy", tires, hud::kTopLeft, {532, -285}, {80, 44}, "", shop,
      [previewed](Shop& s) { s.WheelEvents("WheelBuy" + std::to_string(*previewed)); }, hud::kGreenButton);
  words.add(HudBuilder::caption(wheel_buy.game_object(), "WheelBuy_Caption", "", 22), kBuy);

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
  // No is an ordinary closing button and makes no call to the shop.
  platform::Button& no = closing_button("Shop_Dialog_Engine_No", confirm, {-120, 65}, kNo, *confirm_words);
  platform::Button& yes = HudBuilder::button("Shop_Dialog_Engine_Yes", *confirm.find_child(confirm.name() + "_Box"),
                                             hud::kBottomCenter, {120, 65}, {200, 66}, "", 24, hud::kGreenButton);
  confirm_words->add(HudBuilder::caption(yes.game_object(), "Shop_Dialog_Engine_Yes_Caption", "", 26), kYes);
  // No stage is passed along, so which one to apply has to come from what the shop already holds.
  hud::on_click<Shop>(yes, &shop, [](Shop& s) { s.EngineUpdate(); });
  yes.game_object().add_component<career::ButtonOnClick>();
  // The selection starts on No, so confirming without moving it does not buy the stage.
  confirm.add_component<platform::DefaultSelection>().selection = &no;

  for (std::size_t id = 0; id < cars.size(); ++id) {
    Shop::Car_Features& c = records[id];
    c.id = static_cast<int>(id);
    c.Vehicle = cars[id].root;
    // Until tuning is saved a car keeps its own values, and the garage gives it its own mass.
    if (GameObject* car = cars[id].root) {
      garage::vehicle_tuning(*car).into(c);
      // The mass is written after the vehicle's tuning, so for a car with a rigidbody it is the
      // value that stays in Weight.
      if (const auto* body = car->get_component<platform::Rigidbody>()) c.Weight = body->mass();
    }
    for (std::size_t w = 0; w < 4; ++w) c.MeshStatic[w] = cars[id].parts.wheel_models[w];
    for (std::size_t d = 0; d < static_cast<std::size_t>(Shop::kWheelDesigns); ++d) {
      // The mesh depends on both the car's shape and the design, the material on the design alone.
      // Both tables use the design number as index, the same number the wheel buttons send.
      c.MeshReplace[d] = wheel_design_mesh(car_shape(static_cast<int>(id)), static_cast<int>(d));
      c.MaterialReplace[d] = wheel_design_material(static_cast<int>(d));
    }
    c.Engine = buy;
    c.SelectEngine = choose;
    // The order counts, since the dialogs are told apart only by position: purchased, not enough
    // cash, engine confirmation.
    c.Dialogs = {&done, &refused, &confirm};
  }
  // The records move into the shop only once complete; `records` must not be used after this line.
  shop.Cars = std::move(records);
  screen.panel->add_component<SlidersFollowCar>().shop = &shop;
  return shop;
}

}  // namespace content
