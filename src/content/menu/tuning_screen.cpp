/*
 * Builds the tuning panel in the garage area and hands back pointers to the parts that a caller
 * can go on filling. Navigation runs on text: a click sends an event name to
 * TuningSelect::ButtonEvents, and TuningSelect holds references to the panels made here. The tyre
 * rows call their own selector and the colour buttons the menu manager instead. TabFaces does not
 * listen to clicks but reads each frame which panel is active. The tab loop must run before the
 * parts that follow it, because they fetch their panels back out of TuningSelect.
 */
#include "content/menu/tuning_screen.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "career/button_on_click.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/menu/shop_words.hpp"
#include "foundation/car_paint.hpp"
#include "garage/tires_selector.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

namespace {

using garage::TuningSelect;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;

constexpr platform::Color kPanelFace = platform::Color::rgba8(28, 32, 40, 235);
constexpr platform::Color kViewFace = platform::Color::rgba8(40, 45, 56, 240);
constexpr hud::Vec2 kPanelSize{600, 590};
constexpr platform::Color kTabOn = platform::Color::rgba8(255, 196, 0);
constexpr platform::Color kTabOff = platform::Color::rgba8(62, 68, 80, 235);
constexpr platform::Color kTabOnText = platform::Color::rgba8(28, 32, 40);
constexpr float kContentTop = -120;  // below the back button and the tabs

// The caption is left empty because the callers add it through ShopWords. The event is plain text,
// so a misspelt name still compiles and can only show itself at a click.
platform::Button& event_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 at,
                               hud::Vec2 size, TuningSelect& select, const std::string& event,
                               hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = HudBuilder::button(name, parent, anchor, at, size, "", 20, face);
  // The name is copied into the handler, as the parameter may be gone long before the first click.
  hud::on_click<TuningSelect>(b, &select, [event](TuningSelect& s) { s.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

// A category panel filling the content area under the tabs.
GameObject& category(const std::string& name, GameObject& panel) {
  // 230 is half the height of 460, so the panel reaches from -120 down to -580 and leaves 10 of
  // the 590 free at the bottom, as it does at both sides.
  GameObject& c = HudBuilder::node(name, panel, hud::kTopCenter, {0, kContentTop - 230}, {kPanelSize.x - 20, 460});
  c.set_active(false);
  return c;
}

// The tab of the panel on show is lit.
class TabFaces : public platform::Component {
 public:
  struct Tab {
    platform::Ref<platform::Image> face;
    platform::Ref<platform::Text> caption;
    platform::Ref<GameObject> panel;
  };
  std::vector<Tab> tabs;

  void on_late_update() override {
    for (const Tab& t : tabs) {
      platform::Image* f = t.face.get();
      platform::Text* c = t.caption.get();
      const GameObject* p = t.panel.get();
      if (!f || !c || !p) continue;
      // Taken every frame from the panel's own state, so the right tab is lit whichever control
      // switched the panels.
      f->color = p->active_self() ? kTabOn : kTabOff;
      c->color = p->active_self() ? kTabOnText : hud::kCaption;
    }
  }
};

// A tyre selector's row: its caption, the options between a back and a next button.
template <class Selector>
void tyre_row(GameObject& tires, const std::string& name, float y, const Words& caption,
              const std::vector<const Words*>& options, ShopWords& words) {
  GameObject& row = HudBuilder::node(name, tires, hud::kTopCenter, {0, y}, {560, 56});
  HudBuilder::image(row, nullptr, kViewFace);
  GameObject& c = HudBuilder::node(name + "_Caption", row, {0, 0.5f}, {80, 0}, {140, 44});
  words.add(HudBuilder::text(c, "", 20, TextAnchor::MiddleLeft), caption);
  auto& selector = row.add_component<Selector>();
  for (std::size_t i = 0; i < options.size(); ++i) {
    // All the options lie on the same spot between the two buttons, from -20 to 200 off the row's
    // centre, with 5 left to the button on each side. They join the selector in the order of the
    // list.
    GameObject& o = HudBuilder::node(name + "_Option" + std::to_string(i), row, hud::kCenter, {90, 0}, {220, 44});
    words.add(HudBuilder::text(o, "", 22, TextAnchor::MiddleCenter, hud::kFigure), *options[i]);
    selector.objects.emplace_back(&o);
  }
  platform::Button& back = HudBuilder::button(name + "_Back", row, hud::kCenter, {-50, 0}, {50, 44}, "<", 26);
  hud::on_click<Selector>(back, &selector, [](Selector& s) { s.BackEnable(); });
  back.game_object().add_component<career::ButtonOnClick>();
  platform::Button& next = HudBuilder::button(name + "_Next", row, hud::kCenter, {230, 0}, {50, 44}, ">", 26);
  hud::on_click<Selector>(next, &selector, [](Selector& s) { s.NextEnable(); });
  next.game_object().add_component<career::ButtonOnClick>();
}

void paint_palette(GameObject& body, career::MainMenuManager& mm, ShopWords& words) {
  GameObject& caption = HudBuilder::node("BodyCaption", body, hud::kTopLeft, {90, -30}, {160, 36});
  words.add(HudBuilder::text(caption, "", 22, TextAnchor::MiddleLeft), kPaint);
  for (int i = 0; i < 12; ++i) {
    const std::string colour = "Color" + std::to_string(i + 1);
    // Two rows of six, 84 apart for buttons 70 wide. For i = 7 the name is Color8, the column 7 %
    // 6 = 1 gives x = -210 + 84 = -126, and the second row gives y = 40.
    const hud::Vec2 at{-210.0f + static_cast<float>(i % 6) * 84.0f, i < 6 ? 120.0f : 40.0f};
    platform::Button& b = HudBuilder::button("Body" + colour, body, hud::kCenter, at, {70, 70}, "", 20, hud::kWhite);
    if (auto* face = b.game_object().get_component<platform::Image>()) {
      face->color = foundation::CarPaint::TableColor(colour);
    }
    hud::on_click<career::MainMenuManager>(b, &mm,
                                           [colour](career::MainMenuManager& m) { m.Garage_ColorClick(colour); });
    b.game_object().add_component<career::ButtonOnClick>();
  }
}

// The hint arrow nudges toward what it points at.
class HintNudge : public platform::Component {
 public:
  void on_start() override {
    // The resting place is taken once and each frame's offset is counted from it; adding to the
    // current place would let the arrow wander off.
    if (auto* r = get_component<platform::RectTransform>()) rest_ = r->anchored_position();
  }
  void on_update() override {
    // Unscaled time keeps the arrow moving even when the game's time scale is 0.
    time_ += platform::Time::unscaled_delta_time();
    if (auto* r = get_component<platform::RectTransform>()) {
      // Swings 8 units to either side about once a second: sin(6t) repeats every 2 * pi / 6, some
      // 1.05 seconds.
      r->set_anchored_position({rest_.x + 8.0f * std::sin(time_ * 6.0f), rest_.y});
    }
  }

 private:
  platform::Vec2 rest_;
  float time_ = 0;
};

}  // namespace

TuningScreen build_tuning_screen(GameObject& garage_area, GameObject& garage_panel, career::MainMenuManager& mm) {
  TuningScreen s;
  GameObject& panel = HudBuilder::node("TuningPanel", garage_area, hud::kTopLeft, {320, -415}, kPanelSize);
  HudBuilder::image(panel, nullptr, kPanelFace);
  // One ShopWords on the panel serves the translated labels inside it and writes them when the
  // panel is shown; the open button and the banner lie outside the panel and so carry their own.
  auto& words = panel.add_component<ShopWords>();
  auto& select = platform::create_object("TuningSelect").add_component<TuningSelect>();
  s.select = &select;
  s.panel = &panel;
  select.TuningPanel = &panel;
  select.GaragePanel = &garage_panel;

  // The garage panel's way in, and the hint arrow beside it until the screen has been opened.
  platform::Button& open = event_button("TuningButton", garage_panel, hud::kTopLeft, {340, -140}, {200, 64}, select,
                                        "TuningEnable", hud::kTaxiYellow);
  auto& open_words = open.game_object().add_component<ShopWords>();
  open_words.add(HudBuilder::caption(open.game_object(), "TuningButton_Caption", "", 26, TextAnchor::MiddleCenter,
                                     platform::Color::rgba8(28, 32, 40)),
                 kTuning);
  // Stands 10 to the right of the button, whose edge is at 340 + 100 = 440, and points left at it;
  // the nudge of 8 therefore stays off the button.
  GameObject& arrow = HudBuilder::node("TuningArrow", garage_panel, hud::kTopLeft, {480, -140}, {60, 60});
  // The arrow is only a hint, so it must not catch clicks.
  HudBuilder::text(arrow, "\u25C0", 44, TextAnchor::MiddleCenter, hud::kFigure).raycast_target = false;
  arrow.add_component<HintNudge>();
  arrow.set_active(false);
  select.arrow = &arrow;

  GameObject& banner = HudBuilder::node("GarageBanner", garage_area, hud::kTopCenter, {0, -86}, {220, 32});
  HudBuilder::image(banner, nullptr, kTabOn);
  auto& banner_words = banner.add_component<ShopWords>();
  banner_words.add(HudBuilder::caption(banner, "GarageBanner_Caption", "", 22, TextAnchor::MiddleCenter,
                                       platform::Color::rgba8(28, 32, 40)),
                   kGarage);
  select.Banner = &banner;

  platform::Button& back =
      event_button("TuningBack", panel, hud::kTopLeft, {70, -32}, {120, 44}, select, "TuningFalse");
  words.add(HudBuilder::caption(back.game_object(), "TuningBack_Caption", "", 20), kBack);
  GameObject& title = HudBuilder::node("TuningTitle", panel, hud::kTopCenter, {40, -32}, {300, 44});
  words.add(HudBuilder::text(title, "", 26, TextAnchor::MiddleCenter, hud::kFigure), kTuning);
  panel.add_component<platform::DefaultSelection>().selection = &back;

  // The six categories and their tabs.
  struct Tab {
    const char* name;
    const char* event;
    const Words* words;
    // Names the TuningSelect member that receives the panel, which lets one loop fill six
    // different fields.
    TuningSelect::ObjectRef TuningSelect::*field;
  };
  const Tab tabs[] = {{"Engine", "EngineEnable", &kEngine, &TuningSelect::Engine},
                      {"Transmission", "TransmissionEnable", &kTransmission, &TuningSelect::Transmission},
                      {"Suspensions", "SuspensionsEnable", &kSuspension, &TuningSelect::Suspensions},
                      {"Brakes", "BrakesEnable", &kBrakes, &TuningSelect::Brakes},
                      {"Tires", "TiresEnable", &kTires, &TuningSelect::Tires},
                      {"Body", "BodyEnable", &kBody, &TuningSelect::Body}};
  auto& faces = panel.add_component<TabFaces>();
  // Centre of the first tab: at 94 wide, its left edge is at 5. Steps of 99 leave gaps of 5, and
  // the sixth tab, centred at 52 + 5 * 99 = 547, ends at 594 within the panel's 600, so a seventh
  // would need narrower tabs.
  float x = 52;
  for (const Tab& t : tabs) {
    GameObject& c = category(t.name, panel);
    select.*t.field = &c;
    platform::Button& b = event_button(std::string(t.name) + "Tab", panel, hud::kTopLeft, {x, -88}, {94, 44}, select,
                                       t.event, hud::kWhite);
    platform::Text& caption = HudBuilder::caption(b.game_object(), std::string(t.name) + "Tab_Caption", "", 16);
    words.add(caption, *t.words);
    faces.tabs.push_back({b.game_object().get_component<platform::Image>(), &caption, &c});
    x += 99;
  }
  // From here on the panels are read back from `select` and used without a null test, which relies
  // on the loop above having set all six.
  GameObject& engine = *select.Engine.get();
  // category() hides each panel it makes, so this one has to be switched on again; it stays unseen
  // until the tuning panel itself is shown.
  engine.set_active(true);  // the screen opens on the engine
  s.engine = &engine;
  s.brakes = select.Brakes.get();
  s.tires = select.Tires.get();

  GameObject& gearbox = *select.Transmission.get();
  GameObject& gearbox_text = HudBuilder::node("TransmissionText", gearbox, hud::kTopCenter, {0, -120}, {500, 160});
  words.add(HudBuilder::text(gearbox_text, "", 22, TextAnchor::MiddleCenter), kGearbox);

  // Suspension and camber: two small views, each opening its large view with the sliders.
  GameObject& suspensions = *select.Suspensions.get();
  struct View {
    const char* mini;
    const char* big;
    const char* event;
    const Words* words;
    float y;
    TuningSelect::ObjectRef TuningSelect::*mini_field;
    TuningSelect::ObjectRef TuningSelect::*big_field;
  };
  // The small views are 104 high and centred 120 apart, which leaves 16 between them.
  const View views[] = {{"SuspensionsMini", "SuspensionsBig", "SusBigPanel", &kSuspension, -70,
                         &TuningSelect::SuspensionsMini, &TuningSelect::SuspensionsBig},
                        {"CamberMini", "CamberBig", "CamberBigPanel", &kCamber, -190, &TuningSelect::CamberMini,
                         &TuningSelect::CamberBig}};
  for (const View& v : views) {
    GameObject& mini = HudBuilder::node(v.mini, suspensions, hud::kTopCenter, {0, v.y}, {560, 104});
    HudBuilder::image(mini, nullptr, kViewFace);
    GameObject& caption = HudBuilder::node(std::string(v.mini) + "_Caption", mini, hud::kTopLeft, {90, -26}, {160, 36});
    words.add(HudBuilder::text(caption, "", 22, TextAnchor::MiddleLeft), *v.words);
    platform::Button& adjust =
        event_button(std::string(v.mini) + "_Adjust", mini, {1, 0.5f}, {-90, 0}, {150, 50}, select, v.event);
    words.add(HudBuilder::caption(adjust.game_object(), std::string(v.mini) + "_Adjust_Caption", "", 20), kAdjust);
    GameObject& big = HudBuilder::cover(v.big, suspensions);
    HudBuilder::image(big, nullptr, kViewFace);
    GameObject& big_caption =
        HudBuilder::node(std::string(v.big) + "_Caption", big, hud::kTopLeft, {90, -30}, {160, 36});
    words.add(HudBuilder::text(big_caption, "", 22, TextAnchor::MiddleLeft), *v.words);
    // Closing a large view sends the same event as the suspension tab, so both ways lead through
    // the same code in TuningSelect.
    platform::Button& done = event_button(std::string(v.big) + "_Back", big, hud::kTopRight, {-70, -30}, {120, 44},
                                          select, "SuspensionsEnable");
    words.add(HudBuilder::caption(done.game_object(), std::string(v.big) + "_Back_Caption", "", 20), kBack);
    // Starts hidden, as it is laid over the small views.
    big.set_active(false);
    select.*v.mini_field = &mini;
    select.*v.big_field = &big;
  }
  s.suspensions_mini = select.SuspensionsMini.get();
  s.camber_mini = select.CamberMini.get();
  s.suspensions_big = select.SuspensionsBig.get();
  s.camber_big = select.CamberBig.get();

  // Tyres: three selectors sharing one remembered choice; the shop adds the wheel designs.
  tyre_row<garage::TiresA>(*s.tires, "TiresA", -40, kCompound, {&kStreet, &kSport, &kRain}, words);
  // Rows 56 high and 64 apart leave 8 between them; the last one ends at -168 - 28 = -196, so
  // anything added below has to start under that.
  tyre_row<garage::TiresB>(*s.tires, "TiresB", -104, kSize, {&kSize15, &kSize16, &kSize17, &kSize18}, words);
  tyre_row<garage::TiresC>(*s.tires, "TiresC", -168, kSidewall, {&kBlackWall, &kWhiteWall, &kRedLine}, words);

  paint_palette(*select.Body.get(), mm, words);
  // Hidden only when everything is built. Showing the panel later enables its ShopWords, which
  // then writes the labels registered above.
  panel.set_active(false);
  return s;
}

}  // namespace content
