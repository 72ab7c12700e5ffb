/*
 * Builds the driver profile's interface: the start panel, the intro with its licences, and the
 * cards of the main area's right column. All parts share one DrivingStart component, made first;
 * each builder stores the texts, pictures and panels it makes there, and the buttons send it their
 * events as strings. The start panel has to be built before the intro, because the intro's
 * pictures take the start panel's licence pictures as their source. Both panels end up inactive,
 * and the finished profile is then handed to the challenge screens.
 */
#include <string>

#include "career/button_on_click.hpp"
#include "career/driving_start.hpp"
#include "career/name_generator.hpp"
#include "career/random_name.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/menu/career_screens.hpp"
#include "content/menu/driver_pictures.hpp"
#include "content/menu/language_caption.hpp"
#include "content/menu/picture_mirror.hpp"
#include "foundation/player_name.hpp"
#include "host/conrol_internet.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/input_field.hpp"

namespace content {

namespace {

using career::DrivingStart;
using hud::HudBuilder;
using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vec2;
using platform::Vec3;

constexpr Color kPanel = Color::rgba8(28, 32, 40, 230);
constexpr hud::Color32 kCard{236, 242, 248, 255};
constexpr Color kInk = Color::rgba8(30, 36, 48);
constexpr Vec2 kCardSize{380, 220};
// One name for the start panel's animator parameter, shared by its declaration and by both
// transitions.
constexpr const char* kOpenBool = "OpenBool";

// The five texts run English, Turkish, Russian, German, Chinese here and in every Words below; a
// text out of place would show up under another language.
const LanguageCaption::Words kTitle{"Your driver profile", "Sürücü profilin", "Профиль водителя", "Dein Fahrerprofil",
                                    "你的司机档案"};
const LanguageCaption::Words kNamePrompt{"Your name", "Adın", "Твоё имя", "Dein Name", "你的名字"};
const LanguageCaption::Words kPicturePrompt{"Choose a picture", "Bir resim seç", "Выбери портрет", "Wähle ein Bild",
                                            "选择头像"};
const LanguageCaption::Words kStart{"Start", "Başla", "Начать", "Los", "开始"};
const LanguageCaption::Words kSkip{"Skip", "Geç", "Пропустить", "Später", "跳过"};
const LanguageCaption::Words kDrivingLicence{"DRIVING LICENCE", "SÜRÜCÜ BELGESİ", "ВОДИТЕЛЬСКИЕ ПРАВА", "FÜHRERSCHEIN",
                                             "驾驶执照"};
const LanguageCaption::Words kTaxiLicence{"TAXI LICENCE", "TAKSİ LİSANSI", "ЛИЦЕНЗИЯ ТАКСИ", "TAXILIZENZ",
                                          "出租车执照"};
const LanguageCaption::Words kApproved{"APPROVED", "ONAYLANDI", "ОДОБРЕНО", "GENEHMIGT", "已批准"};
const LanguageCaption::Words kTopTen{"Top 10 drivers", "İlk 10 sürücü", "Топ-10 водителей", "Top-10-Fahrer",
                                     "十佳司机"};
const LanguageCaption::Words kOnline{"Drivers online", "Çevrimiçi sürücü", "Водителей онлайн", "Fahrer online",
                                     "在线司机"};

// Sends a click to DrivingStart::ButtonEvents. The handler keeps its own copy of the event, since
// callers pass temporaries such as the joined "Avatar" names.
void send(platform::Button& b, DrivingStart& ds, const std::string& event) {
  hud::on_click<DrivingStart>(b, &ds, [event](DrivingStart& d) { d.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
}

// Makes a square picture that starts as a grey avatar until a real sprite is put in its place. It
// takes no raycasts, so on a button the press reaches the button and not the picture.
platform::Image& picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset, float size) {
  GameObject& o = HudBuilder::node(name, parent, anchor, offset, {size, size});
  platform::Image& image = HudBuilder::image(o, HudIcons::Avatar(128, {90, 96, 110, 255}, {200, 204, 214, 255}));
  image.raycast_target = false;
  return image;
}

// The two parts of a licence card that depend on the driver. The pointers do not own anything: the
// image and text belong to the card's objects.
struct Card {
  platform::Image* picture = nullptr;
  platform::Text* name = nullptr;
};

// A licence card: its title, the driver's picture and name, a number line.
Card licence_card(GameObject& parent, const std::string& name, Vec2 offset, const LanguageCaption::Words& title,
                  const char* number) {
  GameObject& card = HudBuilder::node(name, parent, hud::kCenter, offset, kCardSize);
  HudBuilder::image(card,
                    HudIcons::RoundedRect(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 18, kCard))
      .raycast_target = false;
  GameObject& band = HudBuilder::node(name + "_Band", card, hud::kTopCenter, {0, -26}, {kCardSize.x - 24, 40});
  // The 356 is the band's width worked out by hand, 380 - 24, so it has to change together with
  // kCardSize.
  HudBuilder::image(band, HudIcons::RoundedRect(356, 40, 10, hud::kTaxiYellow)).raycast_target = false;
  language_caption(band, name + "_Title", title, 24).color = kInk;
  Card c;
  // Positions are those of a node's middle. The picture spans 22 to 142 from the card's left edge
  // and the name 168 to 368, which leaves 26 between them on a card 380 wide.
  c.picture = &picture(card, name + "_Picture", {0, 0.5f}, {82, -18}, 120);
  GameObject& line = HudBuilder::node(name + "_Name", card, {1, 0.5f}, {-112, -4}, {200, 44});
  c.name = &HudBuilder::text(line, "", 26, TextAnchor::MiddleLeft, kInk);
  GameObject& no = HudBuilder::node(name + "_Number", card, {1, 0.5f}, {-112, -52}, {200, 30});
  HudBuilder::text(no, number, 18, TextAnchor::MiddleLeft, Color::rgba8(110, 116, 130));
  return c;
}

// Builds the controller on the first call and returns the same one afterwards.
std::shared_ptr<platform::AnimatorController> start_panel_controller() {
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto c = std::make_shared<platform::AnimatorController>();
    c->add_bool(kOpenBool);
    c->add_state("Shown", platform::AnimationClip().scale("", {{0, Vec3::one()}}));
    // The box folds up and away, uncovering the intro.
    c->add_state("Open", platform::AnimationClip()
                             .scale("", {{0, Vec3::one()}, {0.45f, Vec3{0.05f, 0.05f, 1}}}, platform::Ease::EaseIn)
                             .move("", {{0, Vec3{}}, {0.45f, Vec3{0, 420, 0}}}, platform::Ease::EaseIn));
    // The two conditions are opposites, so the state follows the bool: true folds the box away,
    // false brings the Shown state back.
    c->add_transition("Shown", "Open", {platform::AnimatorCondition::is_true(kOpenBool)});
    c->add_transition("Open", "Shown", {platform::AnimatorCondition::is_false(kOpenBool)});
    return c;
  }();
  return controller;
}

// The track paths are the names and nesting that intro_panel gives its objects, so renaming or
// moving one there cuts it off from its animation. The first pair is in place at 1.0, fades from
// 2.2 to 2.6, and the second pair starts growing at 2.5, a little before the first is gone. The
// stamp follows from 3.3 to 3.6, and the hold until 5 leaves time to read it.
std::shared_ptr<platform::AnimatorController> intro_controller() {
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto c = std::make_shared<platform::AnimatorController>();
    // The licences slide in, then come back stamped.
    c->add_state(
        "Play",
        platform::AnimationClip()
            .move("IntroCards1/IntroPrava1", {{0, Vec3{-900, 0, 0}}, {0.7f, Vec3{-210, 0, 0}}}, platform::Ease::EaseOut)
            .move("IntroCards1/IntroLisenziya1", {{0.3f, Vec3{900, 0, 0}}, {1.0f, Vec3{210, 0, 0}}},
                  platform::Ease::EaseOut)
            .fade("IntroCards1", {{2.2f, 1}, {2.6f, 0}})
            .scale("IntroCards2", {{0, Vec3{}}, {2.5f, Vec3{}}, {2.9f, Vec3::one()}}, platform::Ease::EaseOut)
            .scale("IntroCards2/Stamp", {{0, Vec3{}}, {3.3f, Vec3{}}, {3.6f, Vec3::one()}}, platform::Ease::EaseOut)
            .hold_until(5));
    return c;
  }();
  return controller;
}

// Shown on the first runs: the name, the picture, the two licences, Start and Skip.
void start_panel(GameObject& canvas, DrivingStart& ds) {
  GameObject* box = nullptr;
  // Solid, so that the menu under it does not show through.
  GameObject& panel = HudBuilder::panel("PanelStartP", canvas, {1100, 640}, &box, hud::kSolidDark);
  // The animator sits on the box and not on the panel, so the fold acts on the box. DrivingStart
  // gets both: the animator as PanelStart and the whole panel as PanelStartP.
  auto& animator = box->add_component<platform::Animator>();
  animator.controller = start_panel_controller();
  ds.PanelStart = &animator;
  ds.PanelStartP = &panel;

  language_caption(HudBuilder::node("StartTitle", *box, hud::kTopCenter, {0, -44}, {800, 56}), "StartTitle_Text",
                   kTitle, 38)
      .color = hud::kFigure;

  language_caption(HudBuilder::node("NamePrompt", *box, hud::kTopLeft, {170, -112}, {280, 40}), "NamePrompt_Text",
                   kNamePrompt, 26);
  // Named for the profile: the menu's top bar has a "NameText" of its own.
  GameObject& name = HudBuilder::node("DrivingStart_NameText", *box, hud::kTopLeft, {170, -164}, {280, 60});
  HudBuilder::image(name, HudIcons::RoundedRect(280, 60, 12, {62, 68, 80, 255}));
  auto& field = name.add_component<platform::InputField>();
  // The limit comes from PlayerName itself, so the field and the name's own rule cannot drift
  // apart.
  field.character_limit = static_cast<int>(foundation::PlayerName::kMaxLength);
  field.text_component = &HudBuilder::caption(name, "DrivingStart_NameText_Text", "", 28, TextAnchor::MiddleCenter);
  // The listener holds a Ref and checks it on each call, so an edit that ends after the profile is
  // gone does nothing. It drops the text it is given; DrivingStart can reach the field through
  // NameText, set below.
  platform::Ref<DrivingStart> profile = &ds;
  field.on_end_edit.add_listener([profile](const std::string&) {
    if (DrivingStart* d = profile.get()) d->OnNameTextChanged();
  });
  ds.NameText = &field;

  language_caption(HudBuilder::node("PicturePrompt", *box, hud::kTopLeft, {170, -232}, {280, 40}), "PicturePrompt_Text",
                   kPicturePrompt, 26);
  for (int n = 1; n <= DriverPictures::kCount; ++n) {
    // Three columns and four rows, counted from zero. Picture 5 gives column 1 and row 1, so it
    // lands at x = 80 + 90 = 170 and y = -300 - 88 = -388; picture 12 ends the grid at 260, -564.
    const int column = (n - 1) % 3, row = (n - 1) / 3;
    platform::Button& b =
        HudBuilder::button("Avatar" + std::to_string(n), *box, hud::kTopLeft,
                           {80.0f + 90.0f * static_cast<float>(column), -300.0f - 88.0f * static_cast<float>(row)},
                           {80, 80}, "", 20, hud::kButtonGrey);
    // Replaces the grey placeholder with the numbered portrait, the same sprite that
    // build_driver_profile stores in the profile.
    picture(b.game_object(), "Avatar" + std::to_string(n) + "_Picture", hud::kCenter, {0, 0}, 72).sprite =
        DriverPictures::Picture(n);
    // The event equals the button's object name, "Avatar1" to "Avatar12", so the number of the
    // chosen picture travels inside the string.
    send(b, ds, "Avatar" + std::to_string(n));
  }

  // The cards are 220 high and sit 112 above and below the middle, which leaves a gap of 4 between
  // them.
  GameObject& cards = HudBuilder::node("Licences", *box, hud::kCenter, {190, 10}, {420, 480});
  const Card driving = licence_card(cards, "DrivingLicence", {0, 112}, kDrivingLicence, "No. 0001-DL");
  const Card taxi = licence_card(cards, "TaxiLicence", {0, -112}, kTaxiLicence, "No. 0001-TX");
  ds.DrAvatar = driving.picture;
  ds.DrNameText = driving.name;
  ds.TaAvatar = taxi.picture;
  ds.TaNameText = taxi.name;

  platform::Button& skip = HudBuilder::button("AnimationSkip", *box, hud::kBottomRight, {-420, 56}, {200, 70}, "", 24);
  language_caption(skip.game_object(), "AnimationSkip_Caption", kSkip, 28);
  send(skip, ds, "AnimationSkip");
  platform::Button& start =
      HudBuilder::button("AnimationStart", *box, hud::kBottomRight, {-180, 56}, {240, 70}, "", 24, hud::kTaxiYellow);
  language_caption(start.game_object(), "AnimationStart_Caption", kStart, 30).color = kInk;
  send(start, ds, "AnimationStart");
  panel.add_component<platform::DefaultSelection>().selection = &start;
  // Hidden only after everything in it is built and stored, so DrivingStart already holds all the
  // references it needs to show the panel.
  panel.set_active(false);
}

// The intro: the two licences of the new driver, then the same two approved.
void intro_panel(GameObject& canvas, DrivingStart& ds) {
  GameObject& panel = HudBuilder::cover("PanelAnimationP", canvas);
  HudBuilder::image(panel, nullptr, Color::rgba8(12, 14, 20, 245));
  GameObject& first = HudBuilder::cover("IntroCards1", panel);
  // The clip's fade track works on this group, so both licences and everything on them fade
  // together. The second pair is scaled instead and needs no group.
  first.add_component<platform::CanvasGroup>();
  GameObject& second = HudBuilder::cover("IntroCards2", panel);
  // One row per intro card. The label is a pointer to the DrivingStart member that will receive
  // the card's name text, and picture refers to the start panel's picture of the same licence.
  struct IntroCard {
    GameObject& parent;
    const char* name;
    float x;
    const LanguageCaption::Words& title;
    const char* number;
    DrivingStart::TextRef DrivingStart::*label;
    const DrivingStart::ImageRef& picture;
  };
  // The x of the first pair must match the points where the intro clip's slides end, -210 and 210;
  // a change in one place only would leave the cards somewhere else than planned. Cards 380 wide
  // at these points stand 40 apart.
  const IntroCard cards[] = {
      {first, "IntroPrava1", -210, kDrivingLicence, "No. 0001-DL", &DrivingStart::Intro1Prava, ds.DrAvatar},
      {first, "IntroLisenziya1", 210, kTaxiLicence, "No. 0001-TX", &DrivingStart::Intro1Lisenziya, ds.TaAvatar},
      {second, "IntroPrava2", -210, kDrivingLicence, "No. 0001-DL", &DrivingStart::Intro2Prava, ds.DrAvatar},
      {second, "IntroLisenziya2", 210, kTaxiLicence, "No. 0001-TX", &DrivingStart::Intro2Lisenziya, ds.TaAvatar}};
  for (const IntroCard& c : cards) {
    const Card card = licence_card(c.parent, c.name, {c.x, 0}, c.title, c.number);
    // Writes through the member pointer: for the first row this sets ds.Intro1Prava.
    ds.*c.label = card.name;
    // The intro's pictures are not stored in DrivingStart. Each one gets a mirror component with
    // the start panel's picture as its source, so the profile has only that one picture per
    // licence to set.
    card.picture->game_object().add_component<PictureMirror>().source = c.picture;
  }
  // A child of the second pair under this exact name, because the clip finds it as
  // IntroCards2/Stamp; it also grows along with its parent.
  GameObject& stamp = HudBuilder::node("Stamp", second, hud::kCenter, {0, -170}, {360, 80});
  HudBuilder::image(stamp, HudIcons::RoundedRect(360, 80, 14, {40, 150, 60, 255})).raycast_target = false;
  language_caption(stamp, "Stamp_Text", kApproved, 40);
  auto& animator = panel.add_component<platform::Animator>();
  animator.controller = intro_controller();
  // On the profile's own object: the sound plays as the panel hides.
  auto& sound = ds.game_object().add_component<platform::AudioSource>();
  sound.clip = platform::AudioSynth::chime();
  // Without this the chime could sound as soon as the profile is created, long before the intro
  // ends.
  sound.play_on_awake = false;
  ds.IntroSource = &sound;
  ds.PanelAnimationP = &panel;
  panel.set_active(false);
}

// The main area's right column: the driver card, the ranking card and the activity figure. The
// card keeps off the rows of the play buttons, so that the keys walk down their column.
void main_area_cards(GameObject& area, DrivingStart& ds) {
  // The column hangs from the top right corner and its parts are placed by hand: this card spans
  // 124 to 204 below the top, the ranking 220 to 320 and the activity row 328 to 372. A taller
  // part needs the ones below it moved down.
  platform::Button& card =
      HudBuilder::button("DriverCard", area, hud::kTopRight, {-170, -164}, {300, 80}, "", 20, {28, 32, 40, 230});
  ds.TopAvatar = &picture(card.game_object(), "TopAvatar", {0, 0.5f}, {42, 0}, 68);
  GameObject& top_name = HudBuilder::node("TopNameText", card.game_object(), {1, 0.5f}, {-112, 0}, {200, 50});
  ds.TopNameText = &HudBuilder::text(top_name, "", 28, TextAnchor::MiddleLeft, hud::kCaption);
  send(card, ds, "PlayerButtonClick");

  GameObject& ranking = HudBuilder::node("Top10", area, hud::kTopRight, {-170, -270}, {300, 100});
  HudBuilder::image(ranking, nullptr, kPanel);
  GameObject& heading = HudBuilder::node("Top10_Heading", ranking, hud::kTopCenter, {0, -18}, {280, 30});
  language_caption(heading, "Top10_Heading_Text", kTopTen, 20).color = hud::kFigure;
  ds.MenuDrAvatar = &picture(ranking, "MenuDrAvatar", {0, 0.5f}, {40, -14}, 54);
  GameObject& place = HudBuilder::node("Top10_Place", ranking, {0, 0.5f}, {92, -14}, {40, 40});
  // The place is a fixed text; only the picture and the name in this row are handed to
  // DrivingStart.
  HudBuilder::text(place, "10.", 24, TextAnchor::MiddleLeft, hud::kFigure);
  GameObject& top10_name = HudBuilder::node("Top10NameText", ranking, {1, 0.5f}, {-92, -14}, {160, 40});
  ds.Top10NameText = &HudBuilder::text(top10_name, "", 24, TextAnchor::MiddleLeft, hud::kCaption);

  GameObject& online = HudBuilder::node("Online_Drivers", area, hud::kTopRight, {-170, -350}, {300, 44});
  HudBuilder::image(online, nullptr, kPanel);
  GameObject& online_words = HudBuilder::node("Online_Words", online, {0, 0.5f}, {96, 0}, {180, 40});
  language_caption(online_words, "Online_Words_Text", kOnline, 20).alignment = TextAnchor::MiddleLeft;
  GameObject& figure = HudBuilder::node("RandomText", online, {1, 0.5f}, {-50, 0}, {90, 40});
  auto& activity = online.add_component<career::RandomName>();
  // The figure reads 1120 until RandomName writes another one into it.
  activity.RandomText = &HudBuilder::text(figure, "1120", 24, TextAnchor::MiddleRight, hud::kFigure);
  // The ranking's mark of a missing connection; the activity figure's pace re-checks it.
  GameObject& offline = HudBuilder::node("TopUser_Offline", ranking, hud::kTopRight, {-20, -18}, {26, 26});
  HudBuilder::image(offline, HudIcons::HazardTriangle(32, hud::kTaxiYellow)).raycast_target = false;
  offline.set_active(false);
  // The check sits on the activity row and not on the warning mark, since the mark starts inactive
  // and is itself what the check is given to switch.
  auto& net = online.add_component<host::ConrolInternet>();
  net.TopUser = &offline;
  activity.NetCheck = &net;
}

}  // namespace

// Creates the profile's owner object, fills it and returns the component. The reference stays
// valid only as long as that object lives.
DrivingStart& build_driver_profile(GameObject& canvas, GameObject& main_area) {
  GameObject& owner = platform::create_object("DrivingStart");
  auto& ds = owner.add_component<DrivingStart>();
  using Field = DrivingStart::Picture DrivingStart::*;
  // Entry n - 1 is the slot for picture n. The loop below runs to DriverPictures::kCount, so a
  // larger count needs more members here, or the loop would read past the end of the array.
  const Field pictures[] = {&DrivingStart::A1, &DrivingStart::A2,  &DrivingStart::A3,  &DrivingStart::A4,
                            &DrivingStart::A5, &DrivingStart::A6,  &DrivingStart::A7,  &DrivingStart::A8,
                            &DrivingStart::A9, &DrivingStart::A10, &DrivingStart::A11, &DrivingStart::A12};
  for (int n = 1; n <= DriverPictures::kCount; ++n) ds.*pictures[n - 1] = DriverPictures::Picture(n);
  auto& names = platform::create_object("NameGenerator").add_component<career::nameGenerator>();
  // TAXISHIFT_ASSET_DIR has to be defined by the build as a string literal; the names are looked
  // for under it.
  names.NamesResource = std::string(TAXISHIFT_ASSET_DIR) + "/Names";
  ds.NGen = &names;
  main_area_cards(main_area, ds);
  start_panel(canvas, ds);
  intro_panel(canvas, ds);
  return ds;
}

// The profile comes first because the challenge screens take it as an argument. The canvas
// receives the full-screen panels, while main_area receives the cards that belong to the menu's
// front page.
void build_career_screens(GameObject& canvas, GameObject& main_area, career::MainMenuManager& mm) {
  DrivingStart& profile = build_driver_profile(canvas, main_area);
  build_challenge_screens(canvas, main_area, mm, profile);
}

}  // namespace content
