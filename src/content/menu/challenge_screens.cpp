/*
 * Lays out the menu's stake race screens and hands them to one ChallanceGarage, which is told of
 * clicks by event strings. The build function creates the garage, and each helper then builds its
 * screen, leaves it switched off and stores a pointer to it in the garage. The rival search also
 * works through the driver profile: its pictures and name label are stored there or in its name
 * generator, and a small component watches the label for a drawn name. Screens share one parent
 * and are created in drawing order, so a later one lies over an earlier one.
 */
#include <string>

#include "career/button_on_click.hpp"
#include "career/challance_garage.hpp"
#include "career/challance_stakes.hpp"
#include "career/driving_start.hpp"
#include "career/name_generator.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/menu/career_screens.hpp"
#include "content/menu/language_caption.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/icon_canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/default_selection.hpp"

namespace content {

namespace {

using career::ChallanceGarage;
using hud::HudBuilder;
using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vec2;
using platform::Vec3;

// Dark text for captions that stand on the taxi-yellow buttons.
constexpr Color kInk = Color::rgba8(30, 36, 48);

// Word sets in this file list English, Turkish, Russian, German and Chinese in that order. The
// texts are told apart by position alone, so a swapped pair would show the wrong language.
const LanguageCaption::Words kStakeRace{"Stake race", "İddialı yarış", "Гонка на ставку", "Wettfahrt", "赌注赛"};
// Each text carries its own line break and is laid out in a node 90 units high at size 24. The
// payout is put in words here, while the figures on the stake buttons come from the stakes table,
// so a change of payout has to be made in both places.
const LanguageCaption::Words kRules{
    "Five minutes, one rival: deliver more customers than they do.\nWin and take twice your stake; a tie is yours.",
    "Beş dakika, bir rakip: ondan çok müşteri taşı.\nKazanırsan bahsinin iki katı senin; berabere de senin.",
    "Пять минут, один соперник: доставь больше пассажиров.\nПобеда удваивает ставку, ничья — тоже твоя.",
    "Fünf Minuten, ein Gegner: fahre mehr Kunden als er.\nSieg zahlt den doppelten Einsatz, ein Unentschieden auch.",
    "五分钟，一位对手：比他接送更多乘客。\n获胜可得双倍赌注，平局也算你赢。"};
const LanguageCaption::Words kChooseStake{"Choose a stake", "Bahis seç", "Выбрать ставку", "Einsatz wählen",
                                          "选择赌注"};
const LanguageCaption::Words kWin{"win", "kazanç", "приз", "Gewinn", "奖金"};
const LanguageCaption::Words kNotEnough{"Not enough cash for this stake.", "Bu bahis için paran yetmiyor.",
                                        "Не хватает денег на эту ставку.", "Nicht genug Geld für diesen Einsatz.",
                                        "现金不足，无法下注。"};
const LanguageCaption::Words kSearching{"Finding a rival...", "Rakip aranıyor...", "Ищем соперника...",
                                        "Gegner wird gesucht...", "正在寻找对手..."};
const LanguageCaption::Words kYou{"You", "Sen", "Ты", "Du", "你"};
const LanguageCaption::Words kLoading{"Loading the race", "Yarış yükleniyor", "Загрузка гонки", "Rennen lädt",
                                      "比赛加载中"};

const LanguageCaption::Words kFound{"Rival found!", "Rakip bulundu!", "Соперник найден!", "Gegner gefunden!",
                                    "已找到对手!"};
// Doubles as the mark for "no name yet": the rival's label starts with this text and RivalFound
// compares against it. Both must use this constant, or the header would announce a rival at the
// first update.
constexpr const char* kUnknownRival = "? ? ?";

// The search screen's header says the rival is found once a name has been drawn, and the
// turning ring stops.
class RivalFound : public platform::Component {
 public:
  platform::Ref<platform::Text> rivalName;
  platform::Ref<LanguageCaption> header;
  platform::Ref<GameObject> ring;

  // Polls the label, so whatever draws the name needs no knowledge of this screen. Any text other
  // than the placeholder counts as a name, even an empty one. No flag records the change; later
  // updates repeat the same assignments with the same result.
  void on_update() override {
    const platform::Text* name = rivalName.get();
    if (!name || name->text == kUnknownRival) return;
    // Replaces the word set and not the label's text, so that the new header still exists in all
    // five languages.
    if (LanguageCaption* h = header.get()) h->words = kFound;
    if (GameObject* r = ring.get()) r->set_active(false);
  }
};

// The click handler keeps its own copy of the event, because callers pass temporaries and a loop's
// local string that are gone by the time of a click. The garage is held by address, not copied.
void send(platform::Button& b, ChallanceGarage& garage, const std::string& event) {
  hud::on_click<ChallanceGarage>(b, &garage, [event](ChallanceGarage& g) { g.ButtonEvents(event); });
  b.game_object().add_component<career::ButtonOnClick>();
}

// `size` sets the layout in canvas units only; the silhouette is painted at 128 pixels whatever
// the size. It takes no raycasts, so it cannot get in the way of a touch.
platform::Image& picture(GameObject& parent, const std::string& name, Vec2 offset, float size) {
  GameObject& o = HudBuilder::node(name, parent, hud::kCenter, offset, {size, size});
  platform::Image& image = HudBuilder::image(o, HudIcons::Avatar(128, {90, 96, 110, 255}, {200, 204, 214, 255}));
  image.raycast_target = false;
  return image;
}

// Built on the first call and shared afterwards, since the controller holds nothing that belongs
// to one ring.
std::shared_ptr<platform::AnimatorController> searching_controller() {
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimationClip turn(true);
    // The end angle of -360 is the same orientation as the start, so the loop has no visible jump.
    // The key at -180 halfway keeps the speed even and makes the path a real turn, which the two
    // equal ends alone would not show.
    turn.rotate("", {{0, Vec3{}}, {0.5f, Vec3{0, 0, -180}}, {1, Vec3{0, 0, -360}}});
    c->add_state("Turn", turn);
    return c;
  }();
  return controller;
}

// The challenge panel: what the race is, the five stakes behind "Choose a stake", and a close.
void challenge_panel(GameObject& canvas, ChallanceGarage& garage) {
  // The builder returns the outer panel and passes back its inner box through this pointer.
  // Contents go into the box, while showing, hiding and default focus belong to the panel.
  GameObject* box = nullptr;
  GameObject& panel = HudBuilder::panel("ChallancePanel", canvas, {1000, 540}, &box, hud::kSolidDark);
  language_caption(HudBuilder::node("ChallanceTitle", *box, hud::kTopCenter, {0, -48}, {700, 60}),
                   "ChallanceTitle_Text", kStakeRace, 40)
      .color = hud::kFigure;
  language_caption(HudBuilder::node("ChallanceRules", *box, hud::kTopCenter, {0, -132}, {900, 90}),
                   "ChallanceRules_Text", kRules, 24);
  platform::Button& close = HudBuilder::button("PanelClose", *box, hud::kTopRight, {-44, -44}, {60, 60}, "X", 28);
  send(close, garage, "PanelClose");

  GameObject& select = HudBuilder::node("ChallanceSelect", *box, hud::kCenter, {0, -30}, {940, 150});
  // Centre of the first button. Five buttons 172 wide at steps of 188 leave gaps of 16 and have
  // centres at -376, -188, 0, 188 and 376, so the row spans 924 of the node's 940 units. Another
  // stake in the table would need a new start and step.
  float x = -376;
  for (const career::ChallanceStake& stake : career::kChallanceStakes) {
    // One string serves as the button's name, as the prefix of its children's names and as the
    // event sent to the garage, so renaming a stake's event changes all three.
    const std::string name(stake.event);
    platform::Button& b = HudBuilder::button(name, select, hud::kCenter, {x, 0}, {172, 130}, "", 20, hud::kTaxiYellow);
    GameObject& amount = HudBuilder::node(name + "_Stake", b.game_object(), hud::kCenter, {0, 26}, {160, 50});
    HudBuilder::text(amount, std::to_string(stake.stake) + "$", 34, TextAnchor::MiddleCenter, kInk);
    GameObject& prize_word = HudBuilder::node(name + "_PrizeWord", b.game_object(), hud::kCenter, {0, -14}, {160, 26});
    language_caption(prize_word, name + "_PrizeWord_Text", kWin, 18).color = kInk;
    GameObject& prize_value =
        HudBuilder::node(name + "_PrizeValue", b.game_object(), hud::kCenter, {0, -40}, {160, 30});
    // The prize is ready-made text from the table, not worked out from the stake beside it; the
    // two have to be kept in step there.
    HudBuilder::text(prize_value, std::string(stake.prizeText), 22, TextAnchor::MiddleCenter,
                     Color::rgba8(20, 110, 40));
    send(b, garage, name);
    x += 188;
  }
  select.set_active(false);
  garage.ChallanceSelect = &select;

  platform::Button& choose = HudBuilder::button("ChallanceSelectButton", *box, hud::kBottomCenter, {0, 64}, {320, 76},
                                                "", 24, hud::kGreenButton);
  language_caption(choose.game_object(), "ChallanceSelectButton_Caption", kChooseStake, 30);
  send(choose, garage, "ChallanceSelect");
  // Focus goes to this button and not to a stake, because the stakes start hidden.
  panel.add_component<platform::DefaultSelection>().selection = &choose;
  panel.set_active(false);
  garage.ChallancePanel = &panel;
}

void not_enough_notice(GameObject& canvas, ChallanceGarage& garage) {
  GameObject* box = nullptr;
  // Solid, so that the stakes under it do not show through.
  GameObject& notice = HudBuilder::panel("PulYoxdu", canvas, {620, 280}, &box, hud::kSolidDark);
  language_caption(HudBuilder::node("Challance_PulYoxdu_Body", *box, hud::kTopCenter, {0, -90}, {560, 100}),
                   "Challance_PulYoxdu_Body_Text", kNotEnough, 30);
  platform::Button& ok =
      HudBuilder::button("Challance_PulYoxdu_Okey", *box, hud::kBottomCenter, {0, 64}, {200, 70}, "OK", 28);
  send(ok, garage, "ChallanceLoading");
  notice.add_component<platform::DefaultSelection>().selection = &ok;
  notice.set_active(false);
  garage.PulYoxdu = &notice;
}

// The search: the player's picture against the rival's, whose name and picture come 4 s in.
void search_screen(GameObject& canvas, ChallanceGarage& garage, career::DrivingStart& profile) {
  GameObject& screen = HudBuilder::cover("ChallanceLoading", canvas);
  HudBuilder::image(screen, nullptr, Color::rgba8(14, 16, 22, 255));
  platform::Text& header = language_caption(HudBuilder::node("Searching", screen, hud::kTopCenter, {0, -90}, {800, 70}),
                                            "Searching_Text", kSearching, 42);
  header.color = hud::kFigure;

  GameObject& you = HudBuilder::node("SearchYou", screen, hud::kCenter, {-260, 10}, {300, 340});
  profile.MenuTaAvatar = &picture(you, "MenuTaAvatar", {0, 40}, 220);
  language_caption(HudBuilder::node("SearchYou_Name", you, hud::kBottomCenter, {0, 30}, {300, 50}),
                   "SearchYou_Name_Text", kYou, 32);

  GameObject& versus = HudBuilder::node("SearchVersus", screen, hud::kCenter, {0, 50}, {120, 80});
  HudBuilder::text(versus, "VS", 56, TextAnchor::MiddleCenter, hud::kFigure);

  GameObject& rival = HudBuilder::node("SearchRival", screen, hud::kCenter, {260, 10}, {300, 340});
  // Shares the picture's offset, so both have one centre. The arc's radius is 0.46 of 250, or 115
  // units, against the picture's 110, which makes it a ring round the edge. The picture is created
  // after it and lies on top.
  GameObject& arc = HudBuilder::node("SearchArc", rival, hud::kCenter, {0, 40}, {250, 250});
  HudBuilder::image(arc, platform::IconCanvas::shared("SearchArc", 128, 128, hud::kTaxiYellow,
                                                      [](platform::IconCanvas& k) {
                                                        // Two arcs of 140 degrees with gaps of 40 between
                                                        // them; a closed ring would look still while it
                                                        // turned.
                                                        k.arc({0.5f, 0.5f}, 0.46f, 0.05f, 20, 160);
                                                        k.arc({0.5f, 0.5f}, 0.46f, 0.05f, 200, 340);
                                                      }))
      .raycast_target = false;
  arc.add_component<platform::Animator>().controller = searching_controller();
  profile.ChallAvatar = &picture(rival, "ChallAvatar", {0, 40}, 220);
  GameObject& rival_name = HudBuilder::node("OppNameText", rival, hud::kBottomCenter, {0, 30}, {340, 50});
  platform::Text& name = HudBuilder::text(rival_name, kUnknownRival, 32, TextAnchor::MiddleCenter, hud::kCaption);
  // The profile's generator must be in place before this runs. Without one the label is not handed
  // over here, and the header keeps its searching words for as long as the placeholder stands.
  if (career::nameGenerator* names = profile.NGen.get()) names->NameText = &name;
  // Sits on the screen and not on the ring, since it switches the ring off.
  auto& found = screen.add_component<RivalFound>();
  found.rivalName = &name;
  // The caption component is on the same object as the text that language_caption returned, so it
  // can be reached from there.
  found.header = header.game_object().get_component<LanguageCaption>();
  found.ring = &arc;
  screen.set_active(false);
  garage.ChallanceLoading = &screen;
}

// The challenge screen's own loading screen and blocker, over its search screen.
void race_loading(GameObject& canvas, ChallanceGarage& garage) {
  GameObject& obstacle = HudBuilder::cover("Challance_Obstacle", canvas);
  // Fully transparent: it is there to take touches, not to be seen.
  HudBuilder::image(obstacle, nullptr, Color::clear());
  obstacle.set_active(false);
  garage.Main_Obstacle = &obstacle;

  GameObject& screen = HudBuilder::cover("Challance_Loading", canvas);
  HudBuilder::image(screen, nullptr, Color::rgba8(16, 18, 24, 255));
  // The garage receives this group instead of the object, unlike the other screens, so the screen
  // and its contents can be handled as one.
  auto& group = screen.add_component<platform::CanvasGroup>();
  language_caption(HudBuilder::node("Challance_LoadingText", screen, hud::kCenter, {0, 60}, {600, 70}),
                   "Challance_LoadingText_Text", kLoading, 40)
      .color = hud::kFigure;
  GameObject& track = HudBuilder::node("Challance_LoadingBar", screen, hud::kCenter, {0, -20}, {640, 26});
  HudBuilder::image(track, nullptr, Color::rgba8(60, 64, 74, 255));
  GameObject& fill = HudBuilder::cover("Challance_Loading_Value", track, 3);
  platform::Image& bar = HudBuilder::image(fill, nullptr, Color::rgba8(255, 196, 0, 255));
  // Progress is the filled share of the image, starting at 0 for empty; the node keeps its size.
  bar.fill_method = platform::Image::FillMethod::Horizontal;
  bar.set_fill_amount(0);
  screen.set_active(false);
  garage.Loading = &group;
  garage.Loading_Value = &bar;
}

}  // namespace

// Needs a finished driver profile and a manager whose Main is already set: Main is copied once, so
// a later change in the manager does not reach the garage.
void build_challenge_screens(GameObject& canvas, GameObject& main_area, career::MainMenuManager& mm,
                             career::DrivingStart& profile) {
  auto& garage = platform::create_object("ChallanceGarage").add_component<ChallanceGarage>();
  garage.DrStart = &profile;
  garage.Main = mm.Main;

  // Between the play buttons' rows, so that the keys still walk down their column first.
  platform::Button& open = HudBuilder::button("ChallanceButton", main_area, hud::kTopRight, {-170, -470}, {300, 80}, "",
                                              24, hud::kTaxiYellow);
  language_caption(open.game_object(), "ChallanceButton_Caption", kStakeRace, 32).color = kInk;
  send(open, garage, "ChallancePanel");

  // This parent stays switched on while the screens in it are shown and hidden one by one. The
  // calls below set the stacking: the notice over the stakes, the search over both, and the
  // loading screen last.
  GameObject& screens = HudBuilder::cover("ChallanceScreens", canvas);
  challenge_panel(screens, garage);
  not_enough_notice(screens, garage);
  search_screen(screens, garage, profile);
  race_loading(screens, garage);
}

}  // namespace content
