#include "content/hud/play_hud.hpp"

#include <functional>
#include <string>

#include "content/hud/car_icons.hpp"
#include "content/hud/conversation_lines.hpp"
#include "content/hud/hud_icons.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/hud_key_map.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

namespace {

using platform::Button;
using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::IconSprites;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;
using platform::Transform;
using platform::Vec2;

// Corners and edges of the screen that elements are placed from.
constexpr Vec2 kBottomLeft{0, 0}, kBottomCenter{0.5f, 0}, kBottomRight{1, 0};
constexpr Vec2 kTopLeft{0, 1}, kTopCenter{0.5f, 1}, kTopRight{1, 1};
constexpr Vec2 kCenter{0.5f, 0.5f}, kRightMiddle{1, 0.5f};

constexpr Color32 kTaxiYellow{255, 196, 0, 255};
constexpr Color32 kDark{28, 32, 40, 230};
constexpr Color32 kButtonGrey{62, 68, 80, 235};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{214, 40, 40, 255};
constexpr Color kDim = Color::rgba8(0, 0, 0, 160);
constexpr Color kCaption = Color::rgba8(240, 240, 240);
constexpr Color kFigure = Color::rgba8(255, 196, 0);

class Builder {
 public:
  // An element centred `offset` canvas units from the anchor point of its parent.
  GameObject& node(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject& o = platform::create_object(name, &parent.transform());
    RectTransform& rt = o.add_component<RectTransform>();
    rt.anchor_min = rt.anchor_max = anchor;
    rt.size_delta = size;
    rt.set_anchored_position(offset);
    return o;
  }

  // An element covering its parent.
  GameObject& cover(const std::string& name, GameObject& parent, float inset = 0) {
    GameObject& o = platform::create_object(name, &parent.transform());
    o.add_component<RectTransform>().stretch(inset);
    return o;
  }

  static Image& image(GameObject& o, std::shared_ptr<platform::Sprite> sprite, Color colour = Color::white()) {
    Image& i = o.add_component<Image>();
    i.sprite = std::move(sprite);
    i.color = colour;
    return i;
  }

  // A white icon on a child, tinted, turned by `degrees` (counter-clockwise), not catching touches.
  GameObject& icon(GameObject& parent, const std::string& name, std::shared_ptr<platform::Sprite> sprite, Vec2 offset,
                   float size, Color tint = kCaption, float degrees = 0) {
    GameObject& o = node(name, parent, kCenter, offset, {size, size});
    o.transform().set_local_euler_angles({0, 0, degrees});
    image(o, std::move(sprite), tint).raycast_target = false;
    return o;
  }

  static Text& text(GameObject& o, const std::string& words, int size, TextAnchor align = TextAnchor::MiddleCenter,
                    Color colour = kCaption) {
    Text& t = o.add_component<Text>();
    t.text = words;
    t.font_size = size;
    t.alignment = align;
    t.color = colour;
    return t;
  }

  // A text filling its parent, on a child of the given name.
  Text& caption(GameObject& parent, const std::string& name, const std::string& words, int size,
                TextAnchor align = TextAnchor::MiddleCenter, Color colour = kCaption) {
    return text(cover(name, parent, 4), words, size, align, colour);
  }

  Button& button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                 const std::string& words, int text_size = 22, Color32 face = kButtonGrey) {
    GameObject& o = node(name, parent, anchor, offset, size);
    image(o, HudIcons::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 14, face));
    Button& b = o.add_component<Button>();
    if (!words.empty()) caption(o, name + "_Caption", words, text_size);
    return b;
  }

  // A full-screen panel: a dim layer that keeps touches off the HUD below, and a box in it.
  GameObject& panel(const std::string& name, GameObject& parent, Vec2 box_size, GameObject** box_out) {
    GameObject& p = cover(name, parent);
    image(p, nullptr, kDim);
    GameObject& box = node(name + "_Box", p, kCenter, {0, 0}, box_size);
    image(box, HudIcons::RoundedRect(static_cast<int>(box_size.x), static_cast<int>(box_size.y), 24, kDark));
    *box_out = &box;
    return p;
  }

  // A notice: an object with a text child, hidden until a component shows it.
  GameObject& notice(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size, int text_size) {
    GameObject& n = node(name, parent, anchor, offset, size);
    caption(n, name + "_Text", "", text_size, TextAnchor::MiddleRight);
    n.set_active(false);
    return n;
  }
};

template <class T>
void on_click(Button& b, platform::Ref<T> target, std::function<void(T&)> fn) {
  b.on_click.add_listener([target, fn] {
    if (T* t = target.get()) fn(*t);
  });
}

}  // namespace

PlayHud build_play_hud(foundation::MobileButtons& mb, foundation::GameManager& gm, foundation::LanguageManager& lm) {
  Builder b;
  PlayHud hud;
  const platform::Ref<foundation::GameManager> gmRef(&gm);
  const platform::Ref<foundation::MobileButtons> mbRef(&mb);

  GameObject& root = platform::create_object("PlayHud");
  root.add_component<RectTransform>();
  platform::Canvas& canvas = root.add_component<platform::Canvas>();
  canvas.reference_resolution = {1280, 720};
  canvas.match_width_or_height = 1;  // keep the height: wider phones get more room at the sides
  hud.canvas = &root;

  // Under everything: the area a finger drags to swing the chase camera round the car.
  GameObject& orbit = b.cover("CameraOrbitArea", root);
  b.image(orbit, nullptr, Color::clear());
  hud.cameraOrbitArea = &orbit;

  // --- Top left: minimap, experience, fuel gauge -------------------------------------------------
  GameObject& miniMap = b.node("MiniMap", root, kTopLeft, {130, -130}, {240, 240});
  b.image(miniMap, HudIcons::RoundedRect(240, 240, 20, kDark));
  GameObject& view = b.cover("MiniMapView", miniMap, 8);
  hud.miniMapView = &view.add_component<platform::RawImage>();
  hud.miniMapView->raycast_target = false;
  hud.miniMapView->set_enabled(false);  // until the minimap camera gives it a texture
  hud.miniMap = &miniMap;

  GameObject& xp = b.node("XPText", root, kTopLeft, {130, -272}, {240, 36});
  gm.XPText = &Builder::text(xp, "0 经验", 26, TextAnchor::MiddleLeft, kFigure);

  GameObject& gauge = b.node("FuelGauge", root, kTopLeft, {60, -345}, {100, 100});
  b.image(gauge, HudIcons::Disc(100, kDark));
  b.icon(gauge, "FuelGauge_Dial", IconSprites::dial(), {0, 0}, 92);
  b.icon(gauge, "FuelGauge_Pump", CarIcons::FuelPump(), {0, -28}, 26, kFigure);
  // The needle's sprite turns about its own centre, which sits on the dial's centre.
  GameObject& needle = b.icon(gauge, "FuelNeedle", IconSprites::needle(), {0, 0}, 84, Color::rgba8(214, 40, 40));
  hud.fuelGauge = &gauge;
  hud.fuelNeedle = needle.get_component<RectTransform>();

  // --- Top centre: countdown ---------------------------------------------------------------------
  GameObject& countdownFrame = b.node("CountdownFrame", root, kTopCenter, {0, -42}, {200, 64});
  b.image(countdownFrame, HudIcons::RoundedRect(200, 64, 16, kDark)).raycast_target = false;
  mb.Countdown = &b.caption(countdownFrame, "Countdown", "145", 40, TextAnchor::MiddleCenter, kFigure);

  // --- Top right: buttons, taximeter, violation counters -----------------------------------------
  hud.pauseButton = &b.button("PauseButton", root, kTopRight, {-45, -45}, {70, 70}, "II", 30);
  on_click<foundation::GameManager>(*hud.pauseButton, gmRef, [](foundation::GameManager& g) { g.Pause(); });
  hud.cameraButton = &b.button("CameraButton", root, kTopRight, {-125, -45}, {70, 70}, "CAM", 18);
  on_click<foundation::MobileButtons>(*hud.cameraButton, mbRef, [](foundation::MobileButtons& m) { m.ChangeCamera(); });
  hud.resetButton = &b.button("ResetCarButton", root, kTopRight, {-205, -45}, {70, 70}, "RESET", 16);
  on_click<foundation::MobileButtons>(*hud.resetButton, mbRef, [](foundation::MobileButtons& m) { m.ResetCar(); });

  GameObject& taximeter = b.node("Taximeter", root, kTopRight, {-150, -135}, {280, 92});
  b.image(taximeter, HudIcons::RoundedRect(280, 92, 16, kDark));
  GameObject& km = b.node("TaximeterKM", taximeter, {0.5f, 0.75f}, {0, 0}, {260, 40});
  Builder::text(km, "千米: 00.00", 24, TextAnchor::MiddleLeft);
  GameObject& money = b.node("TaximeterMoney", taximeter, {0.5f, 0.25f}, {0, 0}, {260, 40});
  Builder::text(money, "Price: $0.00", 24, TextAnchor::MiddleLeft, kFigure);
  mb.Taximeter = &taximeter;
  mb.TaximeterKM = &km;
  mb.TaximeterMoney = &money;

  struct Stat {
    const char* name;
    platform::Ref<Text>* field;
    Color colour;
  };
  const Stat stats[] = {{"StatRed", &mb.StatRed, Color::rgba8(255, 90, 90)},
                        {"StatCrash", &mb.StatCrash, Color::rgba8(255, 160, 60)},
                        {"StatSpeed", &mb.StatSpeed, Color::rgba8(120, 200, 255)},
                        {"StatSaffety", &mb.StatSaffety, Color::rgba8(255, 230, 120)}};
  for (int i = 0; i < 4; ++i) {
    GameObject& s = b.node(stats[i].name, root, kTopRight, {-60, -202.0f - 28.0f * static_cast<float>(i)}, {100, 26});
    *stats[i].field = &Builder::text(s, "0", 20, TextAnchor::MiddleRight, stats[i].colour);
  }

  // --- Right middle: time, fare and experience notices ---------------------------------------------
  mb.AddSecondText = &b.notice("AddSecondText", root, kRightMiddle, {-150, 90}, {260, 40}, 28);
  mb.AddCashText = &b.notice("AddCashText", root, kRightMiddle, {-150, 50}, {260, 40}, 28);
  mb.AddXPText = &b.notice("AddXPText", root, kRightMiddle, {-150, 0}, {260, 60}, 24);

  // --- Controls: everything the customer loading hides by scaling it to zero -----------------------
  GameObject& controlsButton = b.cover("ControlsButton", root);
  mb.ControlsButton = &controlsButton;
  GameObject& controls = b.cover("Controls", controlsButton);
  gm.Controls = &controls;

  GameObject& wheel = b.node("steeringWheel", controls, kBottomLeft, {180, 180}, {280, 280});
  b.image(wheel, CarIcons::SteeringWheel(256), Color::rgba8(235, 235, 235, 230));
  mb.steeringWheel = gm.Control_SteeringWheel = &wheel;
  hud.steeringWheel = &wheel;

  // A press-and-hold control: a ground that takes the finger and a white icon on it.
  auto hold = [&](const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size, std::shared_ptr<platform::Sprite> face,
                  std::shared_ptr<platform::Sprite> symbol, float symbol_size, float degrees) -> GameObject& {
    GameObject& o = b.node(name, controls, anchor, offset, size);
    b.image(o, std::move(face));
    o.add_component<foundation::UIController>();
    b.icon(o, name + "_Icon", std::move(symbol), {0, 0}, symbol_size, kCaption, degrees);
    return o;
  };
  GameObject& left = hold("leftButton", kBottomLeft, {100, 110}, {150, 150}, HudIcons::Disc(150, kButtonGrey),
                          IconSprites::arrow(), 96, 90);
  GameObject& right = hold("rightButton", kBottomLeft, {270, 110}, {150, 150}, HudIcons::Disc(150, kButtonGrey),
                           IconSprites::arrow(), 96, -90);
  mb.leftButton = gm.Control_Left = &left;
  mb.rightButton = gm.Control_Right = &right;

  GameObject& handbrakeTilt = hold("handbrakeButton2", kBottomLeft, {100, 110}, {150, 150}, HudIcons::Disc(150, kRed),
                                   CarIcons::HandBrake(), 100, 0);
  mb.handbrakeButton2 = gm.Control_HandbrakeLeft = &handbrakeTilt;
  // Until a steering mode is chosen the scene shows the wheel's layout.
  left.set_active(false);
  right.set_active(false);
  handbrakeTilt.set_active(false);
  GameObject& handbrake = hold("handbrakeButton", kBottomRight, {-240, 100}, {130, 130}, HudIcons::Disc(130, kRed),
                               CarIcons::HandBrake(), 88, 0);
  mb.handbrakeButton = gm.Control_Handbrake = &handbrake;

  GameObject& gas = hold("gasButton", kBottomRight, {-100, 160}, {130, 240},
                         HudIcons::RoundedRect(130, 240, 26, kButtonGrey), CarIcons::GasPedal(), 110, 0);
  if (auto* pedal = gas.get_component<foundation::UIController>()) {
    pedal->effect1 = true;
    pedal->effect1_value = 24;
    pedal->effect1_speed = 240;
  }
  mb.gasButton = &gas;

  GameObject& leverObject = b.node("DriveReverseLever", controls, kBottomRight, {-350, 130}, {80, 210});
  b.image(leverObject, HudIcons::RoundedRect(80, 210, 30, kDark));
  hud.lever = &leverObject.add_component<Button>();
  GameObject& knob = b.node("circ", leverObject, kCenter, {0, 60}, {70, 70});
  b.image(knob, HudIcons::Disc(70, kTaxiYellow));
  Builder::text(b.node("DriveReverseLever_D", leverObject, kCenter, {-54, 60}, {28, 28}), "D", 20);
  Builder::text(b.node("DriveReverseLever_R", leverObject, kCenter, {-54, -60}, {28, 28}), "R", 20);
  hud.leverKnob = knob.get_component<RectTransform>();
  hud.leverTopPos = {0, 60, 0};
  hud.leverBottomPos = {0, -60, 0};

  // Equipment, two rows between the steering and the pedals.
  GameObject& equipment = b.cover("Equipment", controlsButton);
  struct Slot {
    const char* name;
    const char* words;
    std::shared_ptr<platform::Sprite> symbol;
    platform::Button** out;  // null: the horn, held rather than clicked
  };
  const Slot row1[] = {{"TurnCarButton", "ENGINE", CarIcons::Engine(), &hud.engineButton},
                       {"FrontLightButton", "LIGHTS", CarIcons::Headlights(), &hud.lightsButton},
                       {"HornButton", "HORN", CarIcons::Horn(), nullptr},
                       {"SafetyBelt", "BELT", CarIcons::SeatBelt(), &hud.seatBeltButton},
                       {"GripBrakeButton", "GRIP", CarIcons::Parking(), &hud.gripBrakeButton}};
  const Slot row2[] = {{"LeftSignalBtn", "LEFT", CarIcons::IndicatorLeft(), &hud.leftSignalButton},
                       {"QuadSignalBtn", "HAZARD", HudIcons::HazardTriangle(128, kWhite), &hud.hazardButton},
                       {"RightSignalBtn", "RIGHT", CarIcons::IndicatorRight(), &hud.rightSignalButton},
                       {"ArcadeButton", "ARCADE", CarIcons::SteeringWheel(), &hud.arcadeButton},
                       {"ParkSensorButton", "SENSOR", CarIcons::ParkingSensor(), &hud.parkingSensorButton}};
  for (int r = 0; r < 2; ++r) {
    const Slot* row = r == 0 ? row1 : row2;
    for (int i = 0; i < 5; ++i) {
      const Vec2 at{-160.0f + 80.0f * static_cast<float>(i), r == 0 ? 56.0f : 140.0f};
      GameObject* o = nullptr;
      if (row[i].out) {
        *row[i].out = &b.button(row[i].name, equipment, kBottomCenter, at, {76, 76}, "");
        o = &(*row[i].out)->game_object();
      } else {
        o = &b.node(row[i].name, equipment, kBottomCenter, at, {76, 76});
        b.image(*o, HudIcons::RoundedRect(76, 76, 14, kButtonGrey));
        o->add_component<foundation::UIController>();
        hud.hornButton = o;
      }
      b.icon(*o, std::string(row[i].name) + "_Icon", row[i].symbol, {0, 8}, 46);
      Builder::text(b.node(std::string(row[i].name) + "_Caption", *o, {0.5f, 0}, {0, 11}, {74, 18}), row[i].words, 12);
    }
  }

  // --- Centre: the customer loading bar, under the conversation box ----------------------------------
  GameObject& loading = b.node("Loading", root, kCenter, {0, 100}, {440, 60});
  b.image(loading, HudIcons::RoundedRect(440, 60, 12, kDark));
  GameObject& bar = b.node("LoadingBar", loading, {0, 0.5f}, {20, 0}, {400, 30});
  bar.get_component<RectTransform>()->pivot = {0, 0.5f};
  b.image(bar, nullptr, Color::rgba8(255, 196, 0));
  loading.set_active(false);
  mb.Loading = &loading;
  mb.LoadingBar = &bar;

  // --- The customer conversation, sliding down from above the top edge -----------------------------
  // The box moves by its local position between (524, 516) (hidden above the screen) and (524, 292).
  GameObject& dialogArea = b.node("PedestrianDialogArea", root, kBottomCenter, {-524, 268}, {0, 0});
  GameObject& dialog = b.node("PedestrianDialog", dialogArea, {0.5f, 0.5f}, {524, 516}, {520, 110});
  b.image(dialog, HudIcons::RoundedRect(520, 110, 18, kDark));
  GameObject& avatar = b.node("PedestrianImage", dialog, {0, 0.5f}, {55, 0}, {90, 90});
  gm.PedestrianImage = &b.image(avatar, HudIcons::Avatar(90, {90, 150, 220, 255}, kWhite));
  GameObject& line = b.node("PedestrianText", dialog, {0, 0.5f}, {305, 0}, {400, 100});
  gm.PedestrianText = &Builder::text(line, "", 22, TextAnchor::MiddleLeft);
  gm.PedestrianDialog = &dialog;
  gm.PedestrianAvatarSpritePlayer = HudIcons::Avatar(90, {255, 196, 0, 255}, {40, 40, 40, 255});
  ConversationLines::Fill(gm);

  // --- Violation notices and the red-light overlay ------------------------------------------------
  auto banner = [&](const char* name, const char* text_name, float y, Color32 face,
                    platform::Ref<Text>& text_field) -> GameObject& {
    GameObject& p = b.node(name, root, kCenter, {0, y}, {560, 56});
    b.image(p, HudIcons::RoundedRect(560, 56, 16, face));
    text_field = &b.caption(p, text_name, "", 26);
    p.set_active(false);
    return p;
  };
  mb.RedLightPanel = &banner("RedLightPanel", "RedLightText", 40, kRed, mb.RedLightText);
  mb.CrashtPanel = &banner("CrashtPanel", "CrashText", 40, {200, 110, 30, 255}, mb.CrashText);
  mb.MaxSpeed = &banner("MaxSpeed", "MaxSpeedText", -24, {40, 110, 200, 255}, mb.MaxSpeedText);
  mb.SaffetyP = &banner("SaffetyP", "SaffetyText", -88, {190, 150, 20, 255}, mb.SaffetyText);
  // The objects that carry the violation components later.
  mb.CrashtPanelScript = &platform::create_object("CrashtPanelScript", &root.transform());
  mb.MaxSpeedScript = &platform::create_object("MaxSpeedScript", &root.transform());
  mb.SaffetyPanel = &platform::create_object("SaffetyPanel", &root.transform());

  GameObject& redPanel = b.cover("RedPanel", root);
  GameObject& waiting = b.cover("Waiting", redPanel);
  Image& redWash = b.image(waiting, nullptr, Color::rgba8(255, 0, 0, 70));
  redWash.raycast_target = false;
  waiting.set_active(false);
  mb.RedPanel = &redPanel;
  hud.redPanelWaiting = &waiting;

  // --- Parking sensor strip ------------------------------------------------------------------------
  GameObject& sensor = b.node("ParkSensorObject", root, kTopLeft, {375, -45}, {220, 70});
  b.image(sensor, HudIcons::RoundedRect(220, 70, 12, kDark));
  const Color barColours[5] = {Color::rgba8(230, 30, 30), Color::rgba8(240, 120, 30), Color::rgba8(240, 200, 40),
                               Color::rgba8(160, 220, 50), Color::rgba8(60, 200, 70)};
  for (int i = 0; i < 5; ++i) {
    const float x = -84.0f + 42.0f * static_cast<float>(i);
    GameObject& front = b.node("Front" + std::to_string(i + 1), sensor, kCenter, {x, 16}, {36, 24});
    hud.frontBars[i] = &b.image(front, nullptr, barColours[i]);
    GameObject& back = b.node("Back" + std::to_string(i + 1), sensor, kCenter, {x, -16}, {36, 24});
    hud.backBars[i] = &b.image(back, nullptr, barColours[i]);
  }
  sensor.set_active(false);
  hud.parkSensorObject = &sensor;

  // --- Panels, bottom to top --------------------------------------------------------------------------
  GameObject* box = nullptr;

  GameObject& missionPanel = b.panel("MissionPanel", root, {640, 360}, &box);
  b.caption(*box, "MissionPanel_Text", "", 26);
  missionPanel.set_active(false);
  mb.MissionPanel = &missionPanel;

  GameObject& missionCompleted = b.panel("MissionCompleted", root, {640, 300}, &box);
  b.caption(*box, "MissionCompleted_Text", "", 30);
  missionCompleted.set_active(false);
  mb.MissionCompleted = &missionCompleted;

  GameObject& phone = b.node("Phone", root, kRightMiddle, {-170, -40}, {300, 170});
  b.image(phone, HudIcons::RoundedRect(300, 170, 22, kDark));
  phone.set_active(false);
  mb.Phone = &phone;

  GameObject& fuelPanel = b.panel("FuelPanel", root, {600, 320}, &box);
  hud.fuelPriceText = &Builder::text(b.node("Fuel_PriceText", *box, kCenter, {0, 80}, {560, 50}), "", 26);
  hud.fuelStatusText = &Builder::text(b.node("Fuel_StatusText", *box, kCenter, {0, 20}, {560, 50}), "", 22);
  hud.fuelBuyButton =
      &b.button("Fuel_BuyFuelButton", *box, kCenter, {-130, -90}, {220, 70}, "", 24, {40, 150, 60, 255});
  lm.Fuel_BuyFuelButton = &b.caption(hud.fuelBuyButton->game_object(), "Fuel_BuyFuelButton_Caption", "Buy Fuel", 24);
  hud.fuelCloseButton = &b.button("Fuel_Close", *box, kCenter, {130, -90}, {220, 70}, "", 24);
  lm.Fuel_Close = &b.caption(hud.fuelCloseButton->game_object(), "Fuel_Close_Caption", "Close", 24);
  fuelPanel.set_active(false);
  hud.fuelPanel = &fuelPanel;

  // First play: the steering choice, then the hint.
  GameObject& firstSelect = b.panel("FirstSelectSteerPanel", root, {760, 380}, &box);
  lm.ChooseSteeringMode =
      &Builder::text(b.node("ChooseSteeringMode", *box, kCenter, {0, 130}, {700, 60}), "Choose Steering Mode", 32);
  struct Choice {
    const char* event;
    const char* words;
    std::shared_ptr<platform::Sprite> icon;
    float degrees;
  };
  const Choice choices[] = {{"steer", "Wheel", CarIcons::SteeringWheel(), 0},
                            {"button", "Buttons", IconSprites::arrow(), -90},
                            {"tilt", "Tilt", HudIcons::RoundedRect(64, 128, 12, kWhite), 20}};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-230.0f + 230.0f * static_cast<float>(i), -20};
    Button& choice = b.button(std::string("SteerChoice_") + choices[i].event, *box, kCenter, at, {200, 200}, "");
    b.icon(choice.game_object(), std::string("SteerChoice_") + choices[i].event + "_Icon", choices[i].icon, {0, 20},
           110, kCaption, choices[i].degrees);
    GameObject& words = b.node(std::string("SteerChoice_") + choices[i].event + "_Caption", choice.game_object(),
                               {0.5f, 0}, {0, 28}, {190, 40});
    Builder::text(words, choices[i].words, 24);
    const std::string event = choices[i].event;
    on_click<foundation::GameManager>(choice, gmRef, [event](foundation::GameManager& g) { g.SelectControl(event); });
  }
  gm.FirstSelectSteerPanel = &firstSelect;

  GameObject& firstDialog = b.panel("FirstDiaglog", root, {760, 380}, &box);
  lm.FirstDialog_Title = &Builder::text(b.node("FirstDialog_Title", *box, kCenter, {0, 140}, {700, 56}), "Goal", 34,
                                        TextAnchor::MiddleCenter, kFigure);
  lm.FirstDialog_Body = &Builder::text(b.node("FirstDialog_Body", *box, kCenter, {0, 20}, {680, 170}), "", 24);
  Button& okay = b.button("FirstDiaglog_okay", *box, kCenter, {0, -130}, {220, 70}, "", 24, {40, 150, 60, 255});
  lm.FirstDialog_OK = &b.caption(okay.game_object(), "FirstDialog_OK", "OK", 26);
  on_click<foundation::GameManager>(okay, gmRef,
                                    [](foundation::GameManager& g) { g.ButtonEvents("FirstDiaglog_okay"); });
  gm.FirstDiaglog = &firstDialog;

  // Pause menu: steering choices, sound, resume, main menu.
  GameObject& pause = b.panel("PausePanel", root, {820, 520}, &box);
  lm.Pause_Title = &Builder::text(b.node("Pause_Title", *box, kCenter, {0, 210}, {760, 60}), "Paused", 38,
                                  TextAnchor::MiddleCenter, kFigure);
  lm.Pause_SteeringMode =
      &Builder::text(b.node("Pause_SteeringMode", *box, kCenter, {0, 150}, {760, 40}), "Steering Mode", 26);
  platform::Ref<Image>* pauseChoices[] = {&gm.Pause_Control1, &gm.Pause_Control2, &gm.Pause_Control3};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Pause_Control" + std::to_string(i + 1);
    Button& choice =
        b.button(name, *box, kCenter, {-200.0f + 200.0f * static_cast<float>(i), 60}, {150, 120}, "", 22, kWhite);
    *pauseChoices[i] = choice.game_object().get_component<Image>();
    b.icon(choice.game_object(), name + "_Icon", choices[i].icon, {0, 12}, 70, Color::rgba8(40, 40, 40),
           choices[i].degrees);
    Builder::text(b.node(name + "_Caption", choice.game_object(), {0.5f, 0}, {0, 16}, {140, 28}), choices[i].words, 20,
                  TextAnchor::MiddleCenter, Color::rgba8(30, 30, 30));
    const std::string event = choices[i].event;
    on_click<foundation::GameManager>(choice, gmRef, [event](foundation::GameManager& g) { g.SelectControl(event); });
  }
  lm.Pause_Sound = &Builder::text(b.node("Pause_Sound_Label", *box, kCenter, {-120, -40}, {200, 50}), "Sound", 26,
                                  TextAnchor::MiddleRight);
  Button& sound = b.button("Pause_Sound", *box, kCenter, {60, -40}, {140, 60}, "", 22, kWhite);
  gm.Pause_Sound = sound.game_object().get_component<Image>();
  gm.Pause_SoundText = &Builder::text(b.node("Pause_SoundText", sound.game_object(), kCenter, {0, 0}, {130, 50}), "On",
                                      24, TextAnchor::MiddleCenter, Color::rgba8(20, 20, 20));
  on_click<foundation::GameManager>(sound, gmRef, [](foundation::GameManager& g) { g.ButtonEvents("PauseSound"); });
  Button& resume = b.button("Pause_Resume", *box, kCenter, {-150, -170}, {260, 76}, "", 24, {40, 150, 60, 255});
  lm.Pause_Resume = &b.caption(resume.game_object(), "Pause_Resume_Caption", "Resume", 26);
  on_click<foundation::GameManager>(resume, gmRef, [](foundation::GameManager& g) { g.Pause(); });
  Button& menu = b.button("Pause_MainMenu", *box, kCenter, {150, -170}, {260, 76}, "", 24);
  lm.Pause_MainMenu = &b.caption(menu.game_object(), "Pause_MainMenu_Caption", "Main Menu", 26);
  on_click<foundation::GameManager>(menu, gmRef, [](foundation::GameManager& g) { g.ButtonEvents("MainMenu"); });
  gm.PausePanel = &pause;

  // Game over: the play's figures and the way back to the menu.
  GameObject& gameOver = b.panel("GameOver", root, {700, 480}, &box);
  lm.GameOver_Title = &Builder::text(b.node("GameOver_Title", *box, kCenter, {0, 190}, {640, 60}), "The time is over",
                                     36, TextAnchor::MiddleCenter, kFigure);
  struct Figure {
    const char* name;
    platform::Ref<Text>* field;
  };
  const Figure figures[] = {{"GameOver_Time", &mb.GameOver_Time},
                            {"GameOver_TotalKM", &mb.GameOver_TotalKM},
                            {"GameOver_TotalPay", &mb.GameOver_TotalPay},
                            {"GameOver_CustomerText", &mb.GameOver_CustomerText}};
  for (int i = 0; i < 4; ++i) {
    GameObject& f = b.node(figures[i].name, *box, kCenter, {0, 110.0f - 52.0f * static_cast<float>(i)}, {600, 46});
    Text& t = Builder::text(f, "", 26, TextAnchor::MiddleLeft);
    *figures[i].field = &t;
  }
  hud.gameOverMainMenu = &b.button("GameOver_MainMenu", *box, kCenter, {0, -180}, {280, 76}, "", 24);
  lm.GameOver_MainMenu = &b.caption(hud.gameOverMainMenu->game_object(), "GameOver_MainMenu_Caption", "Main Menu", 26);
  on_click<foundation::GameManager>(*hud.gameOverMainMenu, gmRef,
                                    [](foundation::GameManager& g) { g.ButtonEvents("MainMenu"); });
  gameOver.set_active(false);
  mb.GameOver = &gameOver;

  // Leaving for the menu: a full black screen over everything.
  GameObject& loadingMenu = b.cover("LoadingMenu", root);
  b.image(loadingMenu, nullptr, Color::black());
  lm.LoadingText2 = &Builder::text(b.node("LoadingText2", loadingMenu, kCenter, {0, 0}, {600, 80}), "Loading", 40);
  loadingMenu.set_active(false);
  gm.LoadingMenu = &loadingMenu;

  // --- Keys and gamepad play the same controls -------------------------------------------------------
  foundation::HudKeyMap& keys = root.add_component<foundation::HudKeyMap>();
  keys.LeverButton = hud.lever;
  keys.CameraButton = hud.cameraButton;
  keys.EngineButton = hud.engineButton;
  keys.LightsButton = hud.lightsButton;
  keys.LeftSignalButton = hud.leftSignalButton;
  keys.RightSignalButton = hud.rightSignalButton;
  keys.HazardButton = hud.hazardButton;
  keys.BeltButton = hud.seatBeltButton;
  keys.GripBrakeButton = hud.gripBrakeButton;
  keys.ArcadeButton = hud.arcadeButton;
  keys.ParkingSensorButton = hud.parkingSensorButton;
  keys.HornButton = hud.hornButton;
  hud.keyMap = &keys;
  return hud;
}

}  // namespace content
