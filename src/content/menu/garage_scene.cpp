/*
 * Registers the menu scene and builds all of it in one callback: showroom, stage, managers, cars,
 * canvas and cameras. The managers are created before the canvas because the builders write their
 * texts, groups and dialogs straight into them, and the cars come before it because the upgrade
 * shop needs them. Menu buttons send event strings to MainMenuManager, while LanguageManager holds
 * the captions, which start out empty. On the canvas, the order of building is also the order of
 * layers, with the later screens lying over the earlier ones.
 */
#include "content/menu/garage_scene.hpp"

#include <string>

#include "career/button_on_click.hpp"
#include "career/main_menu_manager.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_fit.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/menu/career_screens.hpp"
#include "content/menu/chapter_screen.hpp"
#include "content/menu/garage_panel.hpp"
#include "content/menu/menu_dialogs.hpp"
#include "content/menu/rewards_screen.hpp"
#include "content/menu/showroom.hpp"
#include "content/menu/showroom_cameras.hpp"
#include "content/menu/upgrade_panel.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/language_manager.hpp"
#include "host/network_check.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

namespace {

using career::MainMenuManager;
using foundation::LanguageManager;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;

constexpr platform::Color kPanel = platform::Color::rgba8(28, 32, 40, 230);

// A menu button: it sends its event to the menu manager and gives under the finger.
void events(platform::Button& b, MainMenuManager& mm, const std::string& event) {
  hud::on_click<MainMenuManager>(b, &mm, [event](MainMenuManager& m) { m.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
}

// Gives an object a canvas group, so that the manager can treat everything below it as one.
platform::CanvasGroup& group(GameObject& o) { return o.add_component<platform::CanvasGroup>(); }

void top_bar(GameObject& main, MainMenuManager& mm, LanguageManager& lm) {
  GameObject& name = HudBuilder::node("NameText", main, hud::kTopLeft, {210, -52}, {360, 64});
  HudBuilder::image(name, nullptr, kPanel);
  auto& field = name.add_component<platform::InputField>();
  field.character_limit = 16;
  // The frame lies under the field's face and shows around it while the field has focus.
  GameObject& frame = HudBuilder::cover("NameText_Focus", name, -5);
  HudBuilder::image(frame, nullptr, hud::kFocusFrame).raycast_target = false;
  frame.set_active(false);
  field.focus_frame = &frame;
  // Built after the frame so that it covers the frame's middle and leaves only the rim of 5
  // visible. It takes no raycasts, so presses go to the field underneath.
  HudBuilder::image(HudBuilder::cover("NameText_Face", name), nullptr, kPanel).raycast_target = false;
  field.text_component = &HudBuilder::caption(name, "NameText_Text", "", 30, TextAnchor::MiddleLeft);
  // A checked Ref instead of a plain reference, because the field could end an edit when the
  // manager is already gone.
  platform::Ref<MainMenuManager> menu = &mm;
  field.on_end_edit.add_listener([menu](const std::string&) {
    MainMenuManager* m = menu.get();
    if (!m) return;
    m->OnNameTextChanged();
    // Every car on the stage carries the name as it is stored.
    const platform::InputField* name_field = m->NameText.get();
    // The text is read back from the field after OnNameTextChanged and not taken from the
    // listener's argument, so a correction made there reaches the plates as well.
    if (!name_field) return;
    for (const MainMenuManager::ObjectRef& car : m->CarModels) {
      const GameObject* o = car.get();
      // Cars that are gone or have no plate are skipped.
      if (auto* p = o ? o->get_component<foundation::CarPlate>() : nullptr) p->SetPlateText(name_field->text());
    }
  });
  // The listener above looks NameText up only when it runs, so setting it after the listener is
  // added is soon enough.
  mm.NameText = &field;

  // Shown while the page probe finds no connection: the online features are away.
  GameObject& offline = HudBuilder::node("Online", main, hud::kTopLeft, {424, -52}, {52, 52});
  HudBuilder::image(offline, HudIcons::HazardTriangle(64, hud::kTaxiYellow)).raycast_target = false;
  offline.set_active(false);
  // The probe lives on an object of its own, since the sign it is given starts inactive.
  auto& check = platform::create_object("NetworkCheck").add_component<host::NetworkCheck>();
  check.Online = &offline;
  check.CheckOnStart = true;

  GameObject& cash = HudBuilder::node("Cash", main, hud::kTopRight, {-170, -40}, {300, 50});
  HudBuilder::image(cash, nullptr, kPanel);
  GameObject& cash_word = HudBuilder::node("Top_CashText", cash, {0, 0.5f}, {60, 0}, {110, 44});
  lm.Top_CashText = &HudBuilder::text(cash_word, "", 24, TextAnchor::MiddleLeft, hud::kCaption);
  GameObject& cash_value = HudBuilder::node("CashTextTop", cash, {1, 0.5f}, {-80, 0}, {150, 44});
  mm.CashTextTop = &HudBuilder::text(cash_value, "", 30, TextAnchor::MiddleRight, hud::kFigure);

  GameObject& xp = HudBuilder::node("XP", main, hud::kTopRight, {-170, -98}, {300, 50});
  HudBuilder::image(xp, nullptr, kPanel);
  GameObject& xp_word = HudBuilder::node("XPWord", xp, {0, 0.5f}, {60, 0}, {110, 44});
  // The XP caption is a fixed text, unlike the cash caption, which LanguageManager holds as a
  // label.
  HudBuilder::text(xp_word, "XP", 24, TextAnchor::MiddleLeft, hud::kCaption);
  GameObject& xp_value = HudBuilder::node("XPText", xp, {1, 0.5f}, {-80, 0}, {150, 44});
  mm.XPText = &HudBuilder::text(xp_value, "", 30, TextAnchor::MiddleRight, hud::kFigure);
}

// The ways into play down the left side, the small buttons at the bottom right.
platform::Button& menu_buttons(GameObject& area, MainMenuManager& mm, LanguageManager& lm) {
  // One row per play button; label is a pointer to the LanguageManager member that will hold the
  // button's caption, so a single loop can fill different members.
  struct Play {
    const char* name;
    const char* event;
    LanguageManager::Label LanguageManager::*label;
  };
  // The order is the order on the screen, and the first row becomes the highlighted button. The
  // event strings must match what ButtonEvents expects, letter for letter, and the challenge
  // button uses the Multiplayer label.
  const Play plays[] = {{"CareerButton", "Career", &LanguageManager::CenterButtons_Career},
                        {"ChaptersButton", "ChaptterGame", &LanguageManager::CenterButtons_Chapters},
                        {"FreeButton", "FreeMod", &LanguageManager::CenterButtons_Free},
                        {"ChallengeButton", "ChallanceGame", &LanguageManager::CenterButtons_Multiplayer}};
  platform::Button* first = nullptr;
  // The buttons are 84 high and step down by 104, at 150, 46, -58 and -162, which leaves 20
  // between them.
  float y = 150;
  for (const Play& p : plays) {
    // first is null only in the first pass, so only that button gets the yellow face, the dark
    // caption and the role of default selection.
    const hud::Color32 face = first ? hud::kButtonGrey : hud::kTaxiYellow;
    platform::Button& b = HudBuilder::button(p.name, area, {0, 0.5f}, {210, y}, {340, 84}, "", 30, face);
    platform::Text& caption = HudBuilder::caption(b.game_object(), std::string(p.name) + "_Caption", "", 32);
    if (!first) caption.color = platform::Color::rgba8(28, 32, 40);
    lm.*p.label = &caption;
    events(b, mm, p.event);
    if (!first) first = &b;
    y -= 104;
  }
  struct Small {
    const char* name;
    const char* event;
    LanguageManager::Label LanguageManager::*label;
    float x;
  };
  // The x values are 180 apart for buttons 170 wide. The leftmost one reaches 735 from the right
  // edge, which at the reference width of 1280 leaves 545 for the offers strip on the left.
  const Small smalls[] = {{"GarageButton", "Garage", &LanguageManager::CenterButtons_Garage, -650},
                          {"SettingsButton", "Settings", &LanguageManager::CenterButtons_Settings, -470},
                          {"StatsButton", "Stats", &LanguageManager::CenterButtons_Stats, -290},
                          {"ExitButton", "Exit", &LanguageManager::CenterButtons_Exit, -110}};
  for (const Small& s : smalls) {
    platform::Button& b = HudBuilder::button(s.name, area, hud::kBottomRight, {s.x, 56}, {170, 64}, "", 24);
    lm.*s.label = &HudBuilder::caption(b.game_object(), std::string(s.name) + "_Caption", "", 24);
    events(b, mm, s.event);
  }
  // The table of play buttons is never empty, so first is set by now.
  return *first;
}

// Builds the canvas and every screen on it, and needs both managers and the cars to exist already.
void menu_canvas(MainMenuManager& mm, LanguageManager& lm, const std::vector<ShowroomCarParts>& cars) {
  GameObject& canvas = platform::create_object("MenuCanvas");
  canvas.add_component<platform::RectTransform>();
  platform::Canvas& c = canvas.add_component<platform::Canvas>();
  c.match_width_or_height = 1;  // keep the height: wider screens get more room at the sides

  // The offers strip at the bottom left and the small buttons at the bottom right need the
  // reference width side by side, as do the top bar's ends and the wide screens (chapters,
  // rewards, the garage's shop): a narrower screen shrinks the whole menu and its screens evenly.
  GameObject& frame = HudBuilder::cover("MenuFrame", canvas);
  frame.add_component<HudFit>().MinWidth = 1280;
  GameObject& main = HudBuilder::cover("Main", frame);
  mm.Main = &group(main);
  top_bar(main, mm, lm);
  // The main area and the garage area are siblings, each with its own group, so one can be hidden
  // while the other shows. The top bar is a child of Main itself and stays outside both.
  GameObject& area = HudBuilder::cover("MainArea", main);
  mm.MainArea_CG = &group(area);
  platform::Button& first = menu_buttons(area, mm, lm);
  area.add_component<platform::DefaultSelection>().selection = &first;
  GameObject& garage = HudBuilder::cover("GarageArea", main);
  mm.GarageArea_CG = &group(garage);
  GameObject& garage_cash = HudBuilder::node("CashText", garage, hud::kTopCenter, {0, -40}, {300, 50});
  // A second cash figure: CashTextTop in the top bar and this one in the garage are separate
  // texts, and the manager has to keep both up to date.
  mm.CashText = &HudBuilder::text(garage_cash, "", 30, TextAnchor::MiddleCenter, hud::kFigure);
  build_garage_panel(garage, mm, lm);

  // The dialogs hang from the frame and not from Main, so hiding or fading Main's group does not
  // touch them, and they still shrink along with the frame.
  build_exit_dialog(frame, mm, lm);
  build_settings_dialog(frame, mm, lm);
  build_stats_dialog(frame, mm, lm);
  build_rating_prompt(frame, mm, lm);
  build_garage_dialogs(frame, mm, lm);
  build_upgrade_shop(garage, frame, mm, cars);
  build_chapter_screen(frame, mm);
  // The career screens get the main area as well, because the driver and ranking cards belong on
  // the front page and should come and go with it.
  build_career_screens(frame, area, mm);
  build_rewards(frame, area, lm);

  // Over everything while a transition runs, so that no further button can be pressed.
  GameObject& obstacle = HudBuilder::cover("Main_Obstacle", frame);
  // Fully transparent, yet it still catches presses, because its raycast target is left on, unlike
  // that of the decorative images.
  HudBuilder::image(obstacle, nullptr, platform::Color::rgba8(0, 0, 0, 0));
  mm.Main_Obstacle = &obstacle;
  // Built last so that it lies over everything, the obstacle included.
  build_loading_screen(frame, mm, lm);
}

}  // namespace

void register_garage_scene(platform::Engine& engine) {
  // The callback captures nothing and creates all its objects itself, so each run starts from a
  // fresh menu.
  engine.register_scene(kMenuSceneName, kMenuBuildIndex, [](platform::Scene&) {
    const Showroom showroom = build_showroom(-1.6f, false);
    GameObject& garage_model = platform::create_object("GarageModel");
    auto& stage = platform::create_object("StageCar").add_component<StageCar>();
    // The stage and the manager are given the same garage model, so both act on one object.
    stage.GarageModel = &garage_model;
    GameObject& managers = platform::create_object("MainMenuManager");
    auto& lm = platform::create_object("LanguageManager").add_component<LanguageManager>();
    auto& mm = managers.add_component<MainMenuManager>();
    mm.GarageModel = &garage_model;
    const std::vector<ShowroomCarParts> cars = build_showroom_cars();
    // Both lists are filled in the same pass, so an index means the same car in the manager and on
    // the stage. Add a car to both or to neither.
    for (const ShowroomCarParts& car : cars) {
      mm.CarModels.emplace_back(car.root);
      stage.CarModels.emplace_back(car.root);
    }
    menu_canvas(mm, lm, cars);
    // Comes last because the cameras are given the manager with its cars and screens in place;
    // showroom.camera must not be null here.
    build_showroom_cameras(*showroom.camera, mm);
  });
}

}  // namespace content
