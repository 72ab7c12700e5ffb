/*
 * Builds the goal panels, mission banners and result panel of the chapter scene under the play
 * HUD's "HudFrame" and wires them to the career components. A ChapterButton in that frame holds
 * references to the goal and result panels and their texts, so the helpers take it, or single
 * fields of it, as the place to store what they create. The panels and banners start hidden, to be
 * shown by other components. Clicks run the other way, from a button's listener to the tracker,
 * the game manager or the mission component. The tracker must exist before the result panel, whose
 * listeners refer to it.
 */
#include "content/hud/chapter_hud.hpp"

#include <string>

#include "career/chapter_button.hpp"
#include "career/chaptter.hpp"
#include "career/misson_manager.hpp"
#include "career/stats_chapter.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/default_selection.hpp"

namespace content {

namespace {

using career::ChapterButton;
using hud::HudBuilder;
using platform::GameObject;
using platform::TextAnchor;
using B = HudBuilder;

constexpr hud::Color32 kVideoBlue{40, 110, 200, 255};
constexpr platform::Color kGoalGreen = platform::Color::rgba8(90, 220, 110);
constexpr platform::Color kLimitRed = platform::Color::rgba8(255, 110, 90);
// The offsets inside goal_panel are fixed numbers laid out for this width: its goal text ends at
// 188 + 28 = 216 of 220. A change of width means moving them too.
constexpr hud::Vec2 kPanelSize{220, 64};
// Left and right of the countdown, clear of the minimap and of the buttons at the right.
constexpr hud::Vec2 kCustomersAt{-240, -42};
// Shared by the red light, crash, experience and cash panels, which would cover each other if two
// were shown at once. A panel here spans 130 to 350 units right of the centre.
constexpr hud::Vec2 kCounterAt{240, -42};

// A goal panel: a word, then "progress / goal" when the kind has a goal text.
GameObject& goal_panel(const std::string& name, GameObject& frame, hud::Vec2 at, const std::string& word,
                       platform::Color figure, ChapterButton::TextRef& progress, ChapterButton::TextRef* goal) {
  // `progress` and `goal` refer to fields of the caller's ChapterButton and are set here; a null
  // `goal` asks for a panel with a single figure.
  GameObject& panel = B::node(name, frame, hud::kTopCenter, at, kPanelSize);
  B::image(panel, HudIcons::RoundedRect(static_cast<int>(kPanelSize.x), static_cast<int>(kPanelSize.y), 16, hud::kDark))
      .raycast_target = false;
  B::text(B::node(name + "_Word", panel, {0, 0.5f}, {42, 0}, {76, 56}), word, 22, TextAnchor::MiddleCenter,
          hud::kCaption);
  // Measured from the panel's left edge, the word takes 4 to 80, the figure 80 to 140 and the
  // slash 140 to 164. The figure is aligned right and the goal left, so both keep close to the
  // slash however many digits they have.
  if (goal) {
    progress = &B::text(B::node(name + "Text", panel, {0, 0.5f}, {110, 0}, {60, 56}), "0", 32, TextAnchor::MiddleRight,
                        figure);
    B::text(B::node(name + "_Slash", panel, {0, 0.5f}, {152, 0}, {24, 56}), "/", 28);
    *goal = &B::text(B::node(name + "CheckText", panel, {0, 0.5f}, {188, 0}, {56, 56}), "", 28, TextAnchor::MiddleLeft);
  } else {
    // With no goal to show, the figure gets the rest of the row, from 80 to 220, and starts empty
    // instead of at "0".
    progress = &B::text(B::node(name + "Text", panel, {0, 0.5f}, {150, 0}, {140, 56}), "", 32, TextAnchor::MiddleCenter,
                        figure);
  }
  panel.set_active(false);
  return panel;
}

// The experience and cash counters read "progress" over "goal" in one panel: their numbers are
// too wide for one line.
GameObject& amount_panel(const std::string& name, GameObject& frame, ChapterButton::TextRef& progress,
                         ChapterButton::TextRef& goal) {
  const hud::Vec2 size{kPanelSize.x, 64};
  GameObject& panel = B::node(name, frame, hud::kTopCenter, kCounterAt, size);
  B::image(panel, HudIcons::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 16, hud::kDark))
      .raycast_target = false;
  // Around the panel's centre the progress line covers -2 to 30 and the goal line -29 to -3, so
  // the two fit the height of 64 without touching.
  progress = &B::text(B::node(name + "Text", panel, hud::kCenter, {0, 14}, {210, 32}), "", 26, TextAnchor::MiddleCenter,
                      kGoalGreen);
  goal = &B::text(B::node(name + "CheckText", panel, hud::kCenter, {0, -16}, {210, 26}), "", 20,
                  TextAnchor::MiddleCenter, hud::kCaption);
  panel.set_active(false);
  return panel;
}

// Each call fills several fields of `ui`: the panel from the return value, and the texts through
// the references passed in.
void build_goal_panels(GameObject& frame, ChapterButton& ui) {
  ui.StandartPanel = &goal_panel("StandartPanel", frame, kCustomersAt, "客户", kGoalGreen, ui.StandartPanelText,
                                 &ui.StandartPanelCheckText);
  ui.RedLightPanel = &goal_panel("RedLightPanel", frame, kCounterAt, "红灯", kLimitRed, ui.RedLightPanelText,
                                 &ui.RedLightPanelCheckText);
  ui.CrashPanel =
      &goal_panel("CrashPanel", frame, kCounterAt, "碰撞", kLimitRed, ui.CrashPanelText, &ui.CrashPanelCheckText);
  ui.RcTipeXpPanel = &amount_panel("RcTipeXpPanel", frame, ui.RcTipeXpPanelText, ui.RcTipeXpPanelCheckText);
  ui.RcTipeCashPanel = &amount_panel("RcTipeCashPanel", frame, ui.RcTipeCashPanelText, ui.RcTipeCashPanelCheckText);
  // Where the countdown stands: a time trail hides the countdown and shows its own clock.
  ui.TimeTrailPanel =
      &goal_panel("TimeTrailPanel", frame, {0, -42}, "时间", hud::kFigure, ui.TimeTrailPanelText, nullptr);
}

void build_result_panel(GameObject& frame, ChapterButton& ui, career::Chaptter& tracker,
                        foundation::GameManager& manager) {
  GameObject* box = nullptr;
  GameObject& panel = B::panel("FinialPanel", frame, {700, 500}, &box);
  ui.Chapter_Status = &B::text(B::node("Chapter_Status", *box, hud::kCenter, {0, 196}, {640, 60}), "", 40,
                               TextAnchor::MiddleCenter, hud::kFigure);
  // The "Complete" and "Failed" banners lie on the same spot under the status line and both start
  // hidden, so whoever shows the result must activate just the one that applies.
  GameObject& complete = B::node("Complete", *box, hud::kCenter, {0, 146}, {420, 36});
  B::image(complete, HudIcons::RoundedRect(420, 36, 12, {40, 150, 60, 255})).raycast_target = false;
  B::caption(complete, "Complete_Text", "下一章", 22);
  complete.set_active(false);
  ui.Complete = &complete;
  GameObject& failed = B::node("Failed", *box, hud::kCenter, {0, 146}, {420, 36});
  B::image(failed, HudIcons::RoundedRect(420, 36, 12, hud::kRed)).raycast_target = false;
  B::caption(failed, "Failed_Text", "再试一次", 22);
  failed.set_active(false);
  ui.Failed = &failed;

  // Pointers to the fields of `ui`, in the same order as `names`, so that the loop can create a
  // row and store its text in one step. The two arrays must stay in step.
  ChapterButton::TextRef* figures[] = {&ui.Chapter_Time, &ui.Chapter_TotalKM, &ui.Chapter_TotalPay,
                                       &ui.Chapter_CustomerText};
  const char* names[] = {"Chapter_Time", "Chapter_TotalKM", "Chapter_TotalPay", "Chapter_CustomerText"};
  for (int i = 0; i < 4; ++i) {
    // The rows are centred at 86, 36, -14 and -64. At 44 high they leave gaps of 6, and the last
    // one ends at -86, above the buttons, whose top is at -152.
    GameObject& f = B::node(names[i], *box, hud::kCenter, {0, 86.0f - 50.0f * static_cast<float>(i)}, {560, 44});
    *figures[i] = &B::text(f, "", 26, TextAnchor::MiddleLeft);
  }

  // The listeners capture these references by value, since the parameters are gone by the time of
  // a click. Each one is looked up again on the click, and a target that no longer exists is
  // passed over.
  platform::Ref<career::Chaptter> chapter = &tracker;
  platform::Ref<foundation::GameManager> gm = &manager;
  platform::Button& menu = B::button("Chapter_MainMenu", *box, hud::kCenter, {-150, -190}, {280, 76}, "主菜单", 26);
  // The tracker handles the click before the game manager gets its "MainMenu" event.
  menu.on_click.add_listener([chapter, gm] {
    if (career::Chaptter* c = chapter.get()) c->MainMenu();
    if (foundation::GameManager* g = gm.get()) g->ButtonEvents("MainMenu");
  });
  // After a failure the player may watch a video to move on to the next chapter.
  platform::Button& skip =
      B::button("Chapter_VideoAds", failed, hud::kCenter, {150, -336}, {280, 76}, "", 24, kVideoBlue);
  // The button was given empty words and so has no caption of its own. The icon covers -114 to -66
  // from the button's centre, and the leading spaces of the caption push its centred words to the
  // right, away from the icon.
  B::icon(skip.game_object(), "Chapter_VideoAds_Icon", HudIcons::Video(96, hud::kWhite), {-90, 0}, 48);
  B::caption(skip.game_object(), "Chapter_VideoAds_Caption", "   跳过", 26);
  // The button is a child of "Failed", so it shows only with that banner. Its offset counts from
  // there: 146 - 336 = -190, level with the menu button. The click ends in the same "MainMenu"
  // event as that button's.
  skip.on_click.add_listener([chapter, gm] {
    foundation::AdvertBridge::current().VideoAD("Chapter");
    if (career::Chaptter* c = chapter.get()) c->VideoAds();
    if (foundation::GameManager* g = gm.get()) g->ButtonEvents("MainMenu");
  });
  // The menu button sits directly in the box and is there after success and failure alike, unlike
  // the skip button, so it can take the first focus in both cases.
  panel.add_component<platform::DefaultSelection>().selection = &menu;
  // The play summary runs when the panel first shows.
  panel.add_component<career::StatsChapter>();
  panel.set_active(false);
  ui.FinialPanel = &panel;
}

// The first-customer mission: a banner under the countdown that leaves the controls free, and
// below the race's strip of the two drivers.
GameObject& mission_banner(const std::string& name, GameObject& frame, platform::Ref<career::MissonManager> mission,
                           void (career::MissonManager::*close)(), ChapterButton::TextRef& words) {
  const hud::Vec2 size{460, 64};
  GameObject& banner = B::node(name, frame, hud::kTopCenter, {0, -206}, size);
  B::image(banner, HudIcons::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 16, hud::kDark))
      .raycast_target = false;
  // The words take 10 to 350 from the left edge and the button 366 to 450 of the 460 units, so a
  // longer text needs a wider banner.
  words = &B::text(B::node(name + "Text", banner, {0, 0.5f}, {180, 0}, {340, 56}), "", 26, TextAnchor::MiddleCenter,
                   hud::kFigure);
  platform::Button& ok =
      B::button(name + "_Okey", banner, hud::kRightMiddle, {-52, 0}, {84, 50}, "OK", 24, hud::kGreenButton);
  // `close` is a member function pointer, which lets both banners share this code while each OK
  // button calls its own method of the mission.
  ok.on_click.add_listener([mission, close] {
    if (career::MissonManager* m = mission.get()) (m->*close)();
  });
  banner.set_active(false);
  return banner;
}

// Both banners lie in the same place and belong to one MissonManager, which is created first
// because their listeners need a reference to it.
void build_first_customer_mission(GameObject& frame) {
  auto& mission = platform::create_object("MissonManager", &frame.transform()).add_component<career::MissonManager>();
  mission.StarterPanel =
      &mission_banner("StarterPanel", frame, &mission, &career::MissonManager::OkeyStarter, mission.StarterText);
  mission.FinisPanel =
      &mission_banner("FinisPanel", frame, &mission, &career::MissonManager::OkeyFinis, mission.FinisText);
}

}  // namespace

// Does nothing when the HUD has no canvas or the canvas has no "HudFrame" child; in that case no
// tracker is created either.
void build_chapter_hud(const PlayHud& hud, const foundation::MobileButtons& mb, foundation::GameManager& manager) {
  GameObject* frame = hud.canvas ? hud.canvas->find_child("HudFrame") : nullptr;
  if (!frame) return;
  GameObject& owner = platform::create_object("ChapterButton", &frame->transform());
  ChapterButton& ui = owner.add_component<ChapterButton>();
  // Stores the box around the countdown text, not the text itself, so that hiding it takes the
  // background along. The field stays unset if there is no countdown or it has no parent.
  if (const platform::Text* countdown = mb.Countdown.get()) {
    if (platform::Transform* box = countdown->transform().parent()) ui.Countdown = &box->game_object();
  }
  build_goal_panels(*frame, ui);
  build_first_customer_mission(*frame);
  auto& tracker = platform::create_object("Chaptter").add_component<career::Chaptter>();
  tracker.GameTimer = 0;  // the first result shown pauses the game
  build_result_panel(*frame, ui, tracker, manager);
}

}  // namespace content
