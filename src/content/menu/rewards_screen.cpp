/*
 * Builds the menu's reward screens: a tabbed offers window, the strip of buttons that opens it and
 * a turning notice. One RewaredPack is created first and shared by the granting buttons in the
 * panels. The offers window comes next, because the strip needs its Panels and the notice needs
 * the name generator made inside its rewards panel. Nothing here runs per frame: the builders
 * place objects, hand them to components and bind clicks, and what happens afterwards is up to
 * those components.
 */
#include "content/menu/rewards_screen.hpp"

#include <string>

#include "career/name_generator.hpp"
#include "content/menu/daily_bonus_popup.hpp"
#include "content/menu/reward_widgets.hpp"
#include "content/menu/tab_mark.hpp"
#include "foundation/advert_bridge.hpp"
#include "host/network_addresses.hpp"
#include "host/network_check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/ui/default_selection.hpp"
#include "rewards/click_other.hpp"
#include "rewards/free_cash_bottom_ads.hpp"
#include "rewards/free_mod_enable.hpp"
#include "rewards/money_enable.hpp"
#include "rewards/new_social.hpp"
#include "rewards/online_vornex.hpp"
#include "rewards/panels.hpp"
#include "rewards/random_purchase.hpp"
#include "rewards/rewared_pack.hpp"
#include "rewards/time_enable.hpp"
#include "rewards/timed_chest.hpp"
#include "rewards/timed_chest_starter.hpp"
#include "rewards/top_userlersay.hpp"
#include "rewards/youtube.hpp"

namespace content {

namespace {

using namespace reward_widgets;
using rewards::RewaredPack;

// The screens' own captions: English, Turkish, Russian, German, Chinese.
const Words kStarterTab{"Starter", "Başlangıç", "Старт", "Start", "新手"};
const Words kShopTab{"Shop", "Mağaza", "Магазин", "Shop", "商店"};
const Words kFreeCashTab{"Free Cash", "Bedava Para", "Легкие деньги", "Freies Geld", "免费现金"};
const Words kRewardsTab{"Rewards", "Ödüller", "Награды", "Belohnungen", "奖励"};
const Words kOnlineRaces{"Online races\n<color=#FFC400>soon</color>", "Çevrimiçi yarış\n<color=#FFC400>yakında</color>",
                         "Онлайн-гонки\n<color=#FFC400>скоро</color>", "Online-Rennen\n<color=#FFC400>bald</color>",
                         "在线比赛\n<color=#FFC400>即将推出</color>"};
const Words kStarterPack{"Starter pack", "Başlangıç paketi", "Стартовый набор", "Starterpaket", "新手礼包"};
const Words kFreeMode{"Free mode", "Serbest mod", "Свободный режим", "Freier Modus", "自由模式"};
const Words kUnlockByVideo{"Unlock by video", "Videoyla aç", "Открыть за видео", "Per Video freischalten",
                           "看视频解锁"};
const Words kFreeModeOwned{"Free mode unlocked ✓", "Serbest mod açık ✓", "Свободный режим открыт ✓",
                           "Freier Modus frei ✓", "自由模式已解锁 ✓"};
const Words kCashPacks{"Cash packs", "Para paketleri", "Наборы денег", "Geldpakete", "现金礼包"};
const Words kCashShort{"Not enough cash.", "Yetersiz para.", "Не достаточно наличных.", "Nicht genug Geld.",
                       "现金不足。"};
const Words kFreeModeBought{"Free mode unlocked!", "Serbest mod açıldı!", "Свободный режим открыт!",
                            "Freier Modus freigeschaltet!", "自由模式已解锁！"};
const Words kRateForVideos{"Rate the game to open the videos", "Videoları açmak için oyunu değerlendir",
                           "Оцените игру, чтобы открыть видео", "Bewerte das Spiel, um die Videos zu öffnen",
                           "为游戏评分以解锁视频"};
const Words kRate{"Rate +$1000", "Değerlendir +$1000", "Оценить +$1000", "Bewerten +$1000", "评分 +$1000"};
const Words kTopDrivers{"Top drivers", "En iyi sürücüler", "Лучшие водители", "Top-Fahrer", "最佳司机"};
// build_notice walks exactly four entries, so a new notice needs its loop changed too. The amounts
// are plain text: the $4000 every 4 hours repeats what FreeCashChest is given, and the $1000
// repeats kRate, so they must be changed together.
const Words kNotices[] = {
    {"Rate the game for $1000", "Oyunu değerlendir: $1000", "Оцените игру: $1000", "Bewerte das Spiel: $1000",
     "为游戏评分，获得$1000"},
    {"A free chest of $4000 every 4 hours", "Her 4 saatte $4000'lık sandık", "Сундук $4000 каждые 4 часа",
     "Alle 4 Stunden eine Truhe mit $4000", "每4小时一个$4000宝箱"},
    {"Free mode: the city without customers", "Serbest mod: müşterisiz şehir", "Свободный режим: город без клиентов",
     "Freier Modus: die Stadt ohne Kunden", "自由模式：没有乘客的城市"},
    {"Watch videos for cash packs", "Para paketleri için video izle", "Видео за наборы денег",
     "Videos ansehen für Geldpakete", "观看视频获得现金礼包"},
};

// --- The offers screen's panels ----------------------------------------------------------------

void build_starter_panel(GameObject& panel, RewaredPack& pack) {
  heading(panel, "StarterTitle", kStarterPack, hud::kTopCenter, {0, -40}, {800, 50}, 32);
  // The reward words are only what the face shows; what is granted depends on the events, sent in
  // the order listed. The period is in milliseconds, here 24 * 3,600,000 = 86,400,000. The
  // button's name also becomes the chest's iD, so renaming the button changes that too.
  chest_button("StarterPackButton", panel, {-200, -20}, {340, 160}, 24 * kHour, "+10500 XP", pack,
               {"StarterPack", "RewaredFreeCar0"}, true);
  chest_button("FreeCarButton", panel, {200, -20}, {340, 160}, 48 * kHour, "+1 TAXI", pack, {"RewaredFreeCar1"}, true,
               hud::kTaxiYellow);
}

void build_shop_panel(GameObject& panel, GameObject& canvas, RewaredPack& pack, foundation::LanguageManager& lm) {
  heading(panel, "ShopTitle", kFreeMode, hud::kTopCenter, {0, -40}, {800, 50}, 32);
  // The offer sits on its own object under the panel and is wired up step by step: the locked and
  // unlocked rows below, then the two notices at the end of this function.
  auto& offer = platform::create_object("FreeModEnable", &panel.transform()).add_component<rewards::FreeModEnable>();
  GameObject& locked = HudBuilder::node("FreeMod_A", panel, hud::kTopCenter, {0, -140}, {760, 110});
  Button& buy = menu_button("FreeModBuy", locked, hud::kCenter, {-190, 0}, {360, 96}, "", 26, hud::kGreenButton);
  // Starts empty because the language manager owns these words; it receives the label here. The
  // video button beside it carries its own translated caption instead.
  lm.Free_Mod_Text = &HudBuilder::caption(buy.game_object(), "FreeModBuy_Caption", "", 26);
  bind(buy, offer, [](rewards::FreeModEnable& f) { f.FreeModSatinAl(); });
  Button& video = menu_button("FreeModVideo", locked, hud::kCenter, {190, 0}, {360, 96}, "", 26, kVideoFace);
  HudBuilder::icon(video.game_object(), "FreeModVideo_Icon", HudIcons::Video(48, hud::kWhite), {-120, 0}, 44);
  GameObject& video_words =
      HudBuilder::node("FreeModVideo_Words", video.game_object(), hud::kCenter, {30, 0}, {280, 90});
  language_caption(video_words, "FreeModVideo_Caption", kUnlockByVideo, 24);
  grant_on_click(video, pack, {"RewaredFreeMod"}, true);
  // Takes the same place as the locked row, 140 below the top, so only one of the two may be
  // active at a time. The locked row starts visible and this one hidden.
  GameObject& unlocked = heading(panel, "FreeMod_B", kFreeModeOwned, hud::kTopCenter, {0, -140}, {760, 96});
  unlocked.set_active(false);
  offer.A = &locked;
  offer.B = &unlocked;

  heading(panel, "CashPacksTitle", kCashPacks, hud::kTopCenter, {0, -250}, {800, 50}, 32);
  struct Pack {
    const char* name;
    const char* event;
    const char* reward;
    float period;
  };
  const Pack packs[] = {{"UnlimitedGamePack", "RewaredUnlimitedGame", "+$5000", 6 * kHour},
                        {"CashPack0", "RewaredCashPack0", "+$6000", 12 * kHour},
                        {"CashPack1", "RewaredCashPack1", "+$7000", 24 * kHour}};
  // Centres fall at -260, 0 and 260; with buttons 240 wide that leaves gaps of 20. A fourth pack
  // would be centred at 520 and needs a new layout.
  float x = -260;
  for (const Pack& p : packs) {
    chest_button(p.name, panel, {x, -110}, {240, 130}, p.period, p.reward, pack, {p.event}, true, kVideoFace);
    x += 260;
  }

  // panel() returns the whole notice and reports its inner box through this pointer. The pointer
  // is reused for the second notice, so the first one's title and button have to be added before
  // that call.
  GameObject* box = nullptr;
  GameObject& short_notice = HudBuilder::panel("PulYoxdu", canvas, {560, 260}, &box);
  heading(*box, "FreeModPulYoxdu_Text", kCashShort, hud::kTopCenter, {0, -80}, {500, 60}, 34);
  Button& ok_short = worded_button("FreeModPulYoxdu_Ok", *box, hud::kBottomCenter, {0, 56}, {220, 70}, kOk, 26);
  bind(ok_short, offer, [](rewards::FreeModEnable& f) { f.ClosePulYoxdu(); });
  // Gives the notice its OK button as the default selection. The notice is hidden only after its
  // contents are in place.
  short_notice.add_component<platform::DefaultSelection>().selection = &ok_short;
  short_notice.set_active(false);
  GameObject& bought_notice = HudBuilder::panel("Alindi", canvas, {560, 260}, &box);
  heading(*box, "FreeModAlindi_Text", kFreeModeBought, hud::kTopCenter, {0, -80}, {500, 60}, 34);
  Button& ok_bought =
      worded_button("FreeModAlindi_Ok", *box, hud::kBottomCenter, {0, 56}, {220, 70}, kOk, 26, hud::kGreenButton);
  bind(ok_bought, offer, [](rewards::FreeModEnable& f) { f.CloseAlindi(); });
  bought_notice.add_component<platform::DefaultSelection>().selection = &ok_bought;
  bought_notice.set_active(false);
  // The notices are children of the canvas rather than of the shop panel, so hiding the panel or
  // switching tabs does not hide them. The offer reaches them through these two fields.
  offer.PulYoxdu = &short_notice;
  offer.Alindi = &bought_notice;
}

void build_free_cash_panel(GameObject& panel, RewaredPack& pack, foundation::LanguageManager& lm) {
  GameObject& title = HudBuilder::node("FreeCashTitle", panel, hud::kTopCenter, {0, -40}, {800, 50});
  // The title has no words of its own: the language manager gets this label as FreeCashButton2,
  // while the strip's button holds FreeCashButton.
  lm.FreeCashButton2 = &HudBuilder::text(title, "", 32, TextAnchor::MiddleCenter, hud::kFigure);
  chest_button("CollectChest", panel, {-260, 20}, {240, 150}, 10 * kMinute, "+$50", pack, {"Collect"}, false);
  // Uses the TimedChestStarter variant of the chest; the template argument changes only the
  // component, while the button, label and click wiring stay the same as for the other chests.
  chest_button<rewards::TimedChestStarter>("FreeCashChest", panel, {0, 20}, {240, 150}, 4 * kHour, "+$4000", pack,
                                           {"RewaredFreeCash"}, false, hud::kTaxiYellow);
  // The experience gift opens after a video.
  GameObject& column = HudBuilder::node("FreeXP", panel, hud::kCenter, {260, 20}, {240, 170});
  Button& watch = menu_button("FreeXP_Watch", column, hud::kTopCenter, {0, -36}, {240, 72}, "", 24, kVideoFace);
  HudBuilder::icon(watch.game_object(), "FreeXP_Watch_Icon", HudIcons::Video(48, hud::kWhite), {0, 0}, 44);
  Button& claim =
      menu_button("FreeXP_Claim", column, hud::kBottomCenter, {0, 36}, {240, 72}, "+1200 XP", 26, hud::kGreenButton);
  // The claim button starts locked, and the watch button's MoneyEnable receives it as ButtonPanel.
  // Claiming locks it again through the listener at the end, so one opening is meant for one
  // claim.
  claim.interactable = false;
  auto& open = watch.game_object().add_component<rewards::MoneyEnable>();
  open.ButtonPanel = &claim.game_object();
  bind(watch, open, [](rewards::MoneyEnable& m) {
    foundation::AdvertBridge::current().VideoAD("Rewards");
    m.ClickOpen();
  });
  grant_on_click(claim, pack, {"RewaredFreeXP"}, false);
  // Held as a Ref because the listener is stored beyond this function; it checks that the button
  // still exists before touching it.
  platform::Ref<Button> claim_ref = &claim;
  claim.on_click.add_listener([claim_ref] {
    if (Button* c = claim_ref.get()) c->interactable = false;
  });
}

// The top driver's name is a new one every time the notice turns.
career::nameGenerator& build_top_players(GameObject& panel) {
  GameObject& list = HudBuilder::node("TopUsers", panel, hud::kRightMiddle, {-150, 0}, {260, 400});
  HudBuilder::image(list, HudIcons::RoundedRect(260, 400, 16, hud::kButtonGrey));
  heading(list, "TopUsersTitle", kTopDrivers, hud::kTopCenter, {0, -36}, {240, 50}, 28);
  auto& top = list.add_component<rewards::TopUserlersay>();
  // Places two to five get falling starting figures, 164 down to 120. The first place's figure is
  // not set here.
  top.FUser2 = 164;
  top.FUser3 = 151;
  top.FUser4 = 138;
  top.FUser5 = 120;
  // An array of pointers to the separate User1 to User5 fields lets one loop fill them; the order
  // here must match the places.
  platform::Ref<platform::Text>* users[] = {&top.User1, &top.User2, &top.User3, &top.User4, &top.User5};
  for (int n = 0; n < 5; ++n) {
    const std::string name = "User" + std::to_string(n + 1);
    GameObject& row =
        HudBuilder::node(name, list, hud::kTopCenter, {0, -100.0f - 60.0f * static_cast<float>(n)}, {220, 50});
    GameObject& place = HudBuilder::node(name + "_Place", row, {0, 0.5f}, {30, 0}, {60, 50});
    HudBuilder::text(place, std::to_string(n + 1) + ".", 26, TextAnchor::MiddleLeft);
    *users[n] = &HudBuilder::text(row, "", 28, TextAnchor::MiddleRight, hud::kFigure);
  }
  // On an object of its own: the screen is hidden until opened, and the names are read at start.
  auto& names = platform::create_object("RewardsNames").add_component<career::nameGenerator>();
  // TAXISHIFT_ASSET_DIR has to be defined by the build as text, since it goes into a std::string
  // here.
  names.NamesResource = std::string(TAXISHIFT_ASSET_DIR) + "/Names";
  // Shares the first row's height and sits between its place number and its right-aligned figure.
  // It is a child of the list, not of the row, and best fit shrinks a long name down to size 12.
  GameObject& top_name = HudBuilder::node("User1_Name", list, hud::kTopCenter, {-10, -100}, {110, 50});
  platform::Text& name_text = HudBuilder::text(top_name, "", 20, TextAnchor::MiddleLeft);
  name_text.best_fit = true;
  name_text.best_fit_min_size = 12;
  name_text.best_fit_max_size = 20;
  names.NameText = &name_text;
  return names;
}

career::nameGenerator& build_rewards_panel(GameObject& panel, RewaredPack& pack, foundation::LanguageManager& lm) {
  // Three stages from top to bottom: the rate buttons, the chain of four videos and the social
  // gifts. The right side is left to the top drivers' list, whose name generator is passed back up
  // to the caller.
  GameObject& left = HudBuilder::node("RewardsLeft", panel, {0, 0.5f}, {350, 0}, {680, 460});
  // The rate gate: the videos open once the game has been rated.
  heading(left, "RateTitle", kRateForVideos, hud::kTopCenter, {0, -26}, {660, 44}, 26);
  auto& gate = platform::create_object("ClickOther", &left.transform()).add_component<rewards::ClickOther>();
  Button& rate = worded_button("Rate", left, hud::kTopCenter, {-150, -90}, {300, 70}, kRate, 26, hud::kGreenButton);
  grant_on_click(rate, pack, {"RateTheGame"}, false);
  Button& rate2 = menu_button("Rate2", left, hud::kTopCenter, {180, -90}, {240, 70}, "★★★★★", 30, hud::kTaxiYellow);
  // The address is looked up at the click rather than while building, so the listener holds no
  // copy of it.
  rate2.on_click.add_listener([] { platform::open_link(host::NetworkAddresses::current().store_page); });
  gate.Rate = &rate;
  gate.Rate2 = &rate2;
  // Both buttons report to the same gate, on top of their own listeners: the first also grants
  // RateTheGame, the second also opens the store page.
  for (Button* b : {&rate, &rate2}) bind(*b, gate, [](rewards::ClickOther& c) { c.NextClick(); });

  GameObject& chain_object = HudBuilder::node("VideoChain", left, hud::kCenter, {0, 0}, {680, 140});
  auto& chain = chain_object.add_component<rewards::TimeEnable>();
  // The gate is given the whole chain object, which is hidden at the end of this block, so the
  // four videos are out of sight until it is activated.
  gate.timeEnabled = &chain_object;
  platform::Ref<GameObject>* videos[] = {&chain.Video1, &chain.Video2, &chain.Video3, &chain.Video4};
  const char* grants[] = {"RewardedVideo1", "RewardedVideo2", "RewardedVideo3", "RewardedVideo4"};
  for (int n = 0; n < 4; ++n) {
    const std::string name = "Video" + std::to_string(n + 1);
    // Centres are -255, -85, 85 and 255, so buttons 160 wide stand 10 apart. The faces read 1/4 to
    // 4/4, and each has its own event and a 30 minute period.
    auto& video = chest_button(name, chain_object, {-255.0f + 170.0f * static_cast<float>(n), 0}, {160, 120},
                               30 * kMinute, std::to_string(n + 1) + "/4", pack, {grants[n]}, true, kVideoFace);
    // Each video starts shut twice over: its chest component is disabled and its button ignores
    // presses. Opening one means undoing both, and the chain gets the button's object, which
    // carries the two components.
    video.set_enabled(false);
    video.game_object().get_component<Button>()->interactable = false;
    // Adds to the listeners chest_button has already bound, so one press grants the event, reports
    // to the chest and calls InterPlus on the chain.
    bind(*video.game_object().get_component<Button>(), chain, [](rewards::TimeEnable& t) { t.InterPlus(); });
    *videos[n] = &video.game_object();
  }
  chain_object.set_active(false);

  // The social gifts, unlocked by the fourth video.
  auto& social = platform::create_object("NewSocial", &left.transform()).add_component<rewards::NewSocial>();
  // Pointers to members tie a row to the fields it fills, so a gift's button, label and event are
  // kept on one line. Adding a gift needs a field in NewSocial and in the language manager.
  struct Social {
    const char* name;
    const char* event;
    platform::Ref<Button> rewards::NewSocial::*button;
    foundation::LanguageManager::Label foundation::LanguageManager::*label;
    const char* reward;
  };
  const Social socials[] = {
      {"SocialFb", "Facebook", &rewards::NewSocial::fb, &foundation::LanguageManager::GiftPanel_LikeUsOnFacebook,
       "+$300"},
      {"SocialIntagram", "Intagram", &rewards::NewSocial::intagram,
       &foundation::LanguageManager::GiftPanel_FollowUsOnInstagram, "+$350"},
      {"SocialYoutube", "Youtube", &rewards::NewSocial::Youtube,
       &foundation::LanguageManager::GiftPanel_SubscribeOnYoutube, "+$400"},
      {"SocialFbGroup", "FBGroup", &rewards::NewSocial::fbGroup,
       &foundation::LanguageManager::GiftPanel_JointToFacebook, "+$450"},
  };
  // The same start and step as the videos above, so each gift stands directly under one of them.
  float x = -255;
  for (const Social& s : socials) {
    Button& b = menu_button(s.name, left, hud::kBottomCenter, {x, 80}, {160, 120}, "", 20);
    b.interactable = false;
    GameObject& words =
        HudBuilder::node(std::string(s.name) + "_Caption", b.game_object(), hud::kCenter, {0, 16}, {150, 70});
    platform::Text& caption = HudBuilder::text(words, "", 20, TextAnchor::MiddleCenter);
    // The member access binds tighter than .*, so this reads as lm.*(s.label) and fills the label
    // named by the row. The button below is stored the same way.
    lm.*s.label = &caption;
    GameObject& reward =
        HudBuilder::node(std::string(s.name) + "_Reward", b.game_object(), hud::kBottomCenter, {0, 24}, {150, 36});
    HudBuilder::text(reward, s.reward, 24, TextAnchor::MiddleCenter, hud::kFigure);
    grant_on_click(b, pack, {s.event}, false);
    social.*s.button = &b;
    x += 170;
  }
  return build_top_players(panel);
}

// --- The offers screen and the main area's column ----------------------------------------------

rewards::Panels& build_offers_screen(GameObject& canvas, RewaredPack& pack, foundation::LanguageManager& lm,
                                     career::nameGenerator*& names) {
  GameObject* box = nullptr;
  // screen is the whole window, which Panels gets as ClosePanel, while box is the framed part that
  // holds the tabs and the area.
  GameObject& screen = HudBuilder::panel("OffersScreen", canvas, {1100, 620}, &box);
  auto& panels = screen.add_component<rewards::Panels>();
  panels.ClosePanel = &screen;
  GameObject& area = HudBuilder::node("OffersArea", *box, hud::kBottomCenter, {0, 260}, {1080, 520});
  // The words are held by reference, which works because they are constants of this file and
  // outlive the table.
  struct Tab {
    const char* name;
    const char* panel_name;
    const Words& words;
    void (rewards::Panels::*open)();
    platform::Ref<GameObject> rewards::Panels::*panel;
  };
  const Tab tabs[] = {
      {"StarterPackTab", "StarterPackPanel", kStarterTab, &rewards::Panels::StarterPackPanelEnable,
       &rewards::Panels::StarterPackPanel},
      {"ShopTab", "ShopPanel", kShopTab, &rewards::Panels::ShopPanelEnable, &rewards::Panels::ShopPanel},
      {"FreeCashTab", "FreeCashPanel", kFreeCashTab, &rewards::Panels::FreeCashPanelEnable,
       &rewards::Panels::FreeCashPanel},
      {"RewaredTab", "RewaredPanel", kRewardsTab, &rewards::Panels::RewaredPanelEnable, &rewards::Panels::RewaredPanel},
  };
  // Tabs are centred at -390, -175, 40 and 255, each 200 wide, so the last ends at 355, short of
  // the close button at the right edge.
  float x = -390;
  for (const Tab& t : tabs) {
    Button& tab = worded_button(t.name, *box, hud::kTopCenter, {x, -46}, {200, 64}, t.words, 26);
    // Copied out of the table so that the stored listener does not refer to a row that is gone
    // once this function returns.
    const auto open = t.open;
    bind(tab, panels, [open](rewards::Panels& p) { (p.*open)(); });
    // Creates the tab's panel and stores it in Panels. The build calls after the loop dereference
    // these fields without a check, so the loop has to fill all four first.
    panels.*t.panel = &HudBuilder::cover(t.panel_name, area);
    GameObject& mark =
        HudBuilder::node(std::string(t.name) + "_Mark", tab.game_object(), hud::kBottomCenter, {0, 4}, {160, 6});
    // A plain bar with no picture. It takes no raycasts, so a press on it still reaches the tab
    // underneath.
    HudBuilder::image(mark, nullptr, hud::kFigure).raycast_target = false;
    auto& tab_mark = tab.game_object().add_component<TabMark>();
    tab_mark.panel = panels.*t.panel;
    tab_mark.mark = &mark;
    x += 215;
  }
  Button& close = menu_button("OffersClose", *box, hud::kTopRight, {-50, -46}, {64, 64}, "✕", 32, hud::kRed);
  bind(close, panels, [](rewards::Panels& p) { p.CloseAll(); });
  screen.add_component<platform::DefaultSelection>().selection = &close;

  build_starter_panel(*panels.StarterPackPanel.get(), pack);
  build_shop_panel(*panels.ShopPanel.get(), canvas, pack, lm);
  build_free_cash_panel(*panels.FreeCashPanel.get(), pack, lm);
  // Passes the generator out through the reference parameter; build_notice later depends on it
  // being set.
  names = &build_rewards_panel(*panels.RewaredPanel.get(), pack, lm);
  // The rewards panel is the one left active, so it is the tab in place when the window first
  // opens. The window itself is hidden last, once its contents are built.
  panels.ShopPanel.get()->set_active(false);
  panels.FreeCashPanel.get()->set_active(false);
  panels.StarterPackPanel.get()->set_active(false);
  screen.set_active(false);
  return panels;
}

// A strip at the bottom left, in the row of the menu's small buttons: the promotion banner, then
// the offers, which move into the banner's place once it is used.
void build_offers_column(GameObject& main_area, rewards::Panels& panels, foundation::LanguageManager& lm) {
  // The 480 wide column is used from edge to edge: the banner covers -240 to -100 and the offers
  // -90 to 240, measured from its centre.
  GameObject& column = HudBuilder::node("OffersColumn", main_area, hud::kBottomLeft, {280, 56}, {480, 64});
  GameObject& offers = HudBuilder::node("Teklifler", column, hud::kCenter, {75, 0}, {330, 64});
  // The three buttons fill the 330 wide strip with gaps of 4: -162 to -34, -30 to 94 and 98 to
  // 162. Widening one means moving the others.
  Button& open =
      worded_button("RewardsButton", offers, hud::kCenter, {-98, 0}, {128, 64}, kRewardsTab, 22, hud::kTaxiYellow);
  bind(open, panels, [](rewards::Panels& p) { p.RewaredPanelEnable(); });
  Button& free_cash =
      menu_button("FreeCashButton", offers, hud::kCenter, {32, 0}, {124, 64}, "", 22, hud::kGreenButton);
  lm.FreeCashButton = &HudBuilder::caption(free_cash.game_object(), "FreeCashButton_Caption", "", 22);
  auto& ads = free_cash.game_object().add_component<rewards::FreeCashBottomAds>();
  // This button does not open a panel directly as the rewards button does; its click goes to
  // FreeCashBottomAds, which is given the Panels to work with.
  ads.PanelKod = &panels;
  bind(free_cash, ads, [](rewards::FreeCashBottomAds& a) { a.ClickAds(); });
  Button& channel = menu_button("ChannelButton", offers, hud::kCenter, {130, 0}, {64, 64}, "", 22, kVideoFace);
  HudBuilder::icon(channel.game_object(), "ChannelButton_Icon", HudIcons::Video(48, hud::kWhite), {0, 0}, 40);
  auto& youtube = platform::create_object("Youtube", &offers.transform()).add_component<rewards::Youtube>();
  youtube.youtube = &channel.game_object();
  bind(channel, youtube, [](rewards::Youtube& y) { y.Open(); });

  Button& banner = worded_button("OnlienVornex", column, hud::kCenter, {-170, 0}, {140, 64}, kOnlineRaces, 18);
  auto& promo = banner.game_object().add_component<rewards::OnlineVornex>();
  // The component sits on the banner and is handed both the banner and the offers strip, the two
  // objects a click on it concerns.
  promo.OnlienVornex = &banner.game_object();
  promo.Teklifler = &offers;
  bind(banner, promo, [](rewards::OnlineVornex& o) { o.Click(); });
}

void build_notice(GameObject& main_area, career::nameGenerator& names) {
  GameObject& notice = HudBuilder::node("RandomPurchase", main_area, hud::kTopCenter, {60, -52}, {460, 56});
  HudBuilder::image(notice, HudIcons::RoundedRect(460, 56, 14, hud::kDark));
  auto& rotate = notice.add_component<rewards::RandomPurchase>();
  // The same generator that writes the top driver's name in the rewards panel, so the notice and
  // that list are linked through it.
  rotate.NGen = &names;
  for (int n = 0; n < 4; ++n) {
    // The notices lie on top of one another at the same spot, so just the first starts active.
    // They are added in the order of kNotices.
    GameObject& v = HudBuilder::node("Notice" + std::to_string(n), notice, hud::kCenter, {0, 0}, {440, 50});
    language_caption(v, "Notice" + std::to_string(n) + "_Text", kNotices[n], 22);
    v.set_active(n == 0);
    rotate.objects.emplace_back(&v);
  }
  // Found by name while the menu is being built, so the object must exist by then. If it does not,
  // NetCheck stays unset.
  if (platform::GameObject* check = platform::find_object("NetworkCheck")) {
    rotate.NetCheck = check->get_component<host::NetworkCheck>();
  }
}

}  // namespace

void build_rewards(GameObject& canvas, GameObject& main_area, foundation::LanguageManager& lm) {
  // The pack is an object of its own, outside the canvas, so hiding the offers window leaves it
  // active for the buttons that grant through it.
  auto& pack = platform::create_object("RewaredPack").add_component<RewaredPack>();
  career::nameGenerator* names = nullptr;
  rewards::Panels& panels = build_offers_screen(canvas, pack, lm, names);
  build_offers_column(main_area, panels, lm);
  // Dereferences names, which is null until build_offers_screen has filled it, so this call cannot
  // move above that one.
  build_notice(main_area, *names);
  build_daily_bonus_popup(canvas);
}

}  // namespace content
