/*
 * Builds the chapter screen's objects once and wires its buttons to the career components.
 * build_chapter_screen reads the goal table, puts the components on one root object and hands them
 * as a Screen to the builders, which register captions with ChapterScreenWords and store their
 * panels in Benzin and ChaptterChance. A card click writes the chapter on the start panel and
 * calls ChapterSel; the start button then has to pass Benzin::Enter before the menu manager gets
 * its event. The start panel must be built before the cards, because they copy the text line to
 * fill from Screen::chosen.
 */
#include "content/menu/chapter_screen.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "career/benzin.hpp"
#include "career/car_check.hpp"
#include "career/ch_chance.hpp"
#include "career/chapter_goal_table.hpp"
#include "career/chapter_kind.hpp"
#include "career/chapter_lock.hpp"
#include "career/chapter_select.hpp"
#include "career/chaptter_chance.hpp"
#include "content/hud/car_icons.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/menu/chapter_screen_words.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/language_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/default_selection.hpp"

namespace content {

namespace {

using career::ChapterKind;
using career::MainMenuManager;
using hud::HudBuilder;
using platform::GameObject;
using platform::Text;
using platform::TextAnchor;
using B = HudBuilder;
using chapter_words::ChapterScreenWords;
using chapter_words::goal_words;
using chapter_words::kBack;
using chapter_words::kBuy;
using chapter_words::kCar;
using chapter_words::kCareerDone;
using chapter_words::kChooseCar;
using chapter_words::kClose;
using chapter_words::kDone;
using chapter_words::kKindNames;
using chapter_words::kLocked;
using chapter_words::kNoCash;
using chapter_words::kNoFuel;
using chapter_words::kRefill;
using chapter_words::kStart;
using chapter_words::kStartCost;
using chapter_words::kTitle;
using chapter_words::Words;

constexpr hud::Color32 kCardFace{52, 58, 70, 240};
constexpr hud::Color32 kDoneGreen{40, 150, 60, 230};
constexpr hud::Color32 kLockShade{10, 12, 16, 200};
constexpr platform::Vec2 kCardSize{250, 190};
// Cards per page, and also the stride of the career index. The layout in build_card puts four
// cards in the upper row and the rest below: an eighth would be centred at x 540 and reach 665,
// past the panel's half width of 590. kKindNames has seven entries to match.
constexpr int kKinds = static_cast<int>(career::kChapterKinds.size());

// The button's own caption stays empty; the visible text is a separate label that words fills at
// its first update and again on a language change. The caption must outlive the words component,
// which keeps a reference to it.
platform::Button& small_button(const std::string& name, GameObject& parent, platform::Vec2 anchor,
                               platform::Vec2 offset, platform::Vec2 size, ChapterScreenWords& words,
                               const Words& caption, hud::Color32 face = hud::kButtonGrey) {
  platform::Button& b = B::button(name, parent, anchor, offset, size, "", 24, face);
  words.Add(B::caption(b.game_object(), name + "_Caption", "", 24), caption);
  return b;
}

// Callers must name T, as in on_click<career::Benzin>: a lambda is not itself a std::function, so
// T could not be deduced from fn.
template <class T>
void on_click(platform::Button& b, T& target, std::function<void(T&)> fn) {
  hud::on_click<T>(b, &target, std::move(fn));
}

// A small dialog over the screen, hidden until shown.
GameObject& dialog(const std::string& name, GameObject& parent, platform::Vec2 size, GameObject** box) {
  // Two objects come back: box receives the container for the contents, while the returned object
  // is the dialog to switch on and off.
  GameObject& d = B::panel(name, parent, size, box);
  d.set_active(false);
  return d;
}

// What the builders share. The Screen is a local of build_chapter_screen, so a click handler must
// not capture it; handlers take a Ref or a copy of the one thing they need.
struct Screen {
  GameObject& canvas;
  MainMenuManager& mm;
  ChapterScreenWords& words;
  career::ChapterSelect& select;
  career::ChaptterChance& pager;
  career::ChChance& marker;
  career::Benzin& fuel;
  career::CarCheck& picker;
  // Null until build_start_panel sets it. Each card copies the value when it is built, so setting
  // it later would not reach cards that already exist.
  platform::Text* chosen = nullptr;  // the start panel's line naming the chapter chosen
};

// Makes one chapter's card with its frame, goal, click handlers and lock. Both indices count from
// zero and are used unchecked, so they must lie within the table's pages and kChapterKinds.
void build_card(Screen& s, GameObject& page, const career::ChapterGoalTable& table, int pageIndex, int kindIndex) {
  const career::ChapterKindInfo& kind = career::kChapterKinds[static_cast<std::size_t>(kindIndex)];
  const bool topRow = kindIndex < 4;
  // Kinds 0 to 3 stand at x -405, -135, 135 and 405, kinds 4 to 6 at -270, 0 and 270, so both rows
  // are centred. A step of 270 with cards 250 wide leaves a gap of 20.
  const float x = topRow ? -405.0f + 270.0f * static_cast<float>(kindIndex) : -270.0f + 270.0f * (kindIndex - 4);
  const float y = topRow ? 85.0f : -125.0f;
  // Named after the page as the player counts it: "Page1_Standart".
  const std::string name = "Page" + std::to_string(pageIndex + 1) + "_" + kind.name;
  // The slot is 12 units larger than the card both ways, which leaves a rim of 6 on each side for
  // the marker frame. The picture sizes 262 by 202 and 250 by 190 are written out below, so a
  // change to kCardSize must be carried over to them by hand.
  GameObject& slot = B::node(name, page, hud::kCenter, {x, y}, kCardSize + platform::Vec2{12, 12});

  // The career marker: a frame round the chapter the career has reached.
  GameObject& mark = B::cover(name + "_Current", slot);
  B::image(mark, HudIcons::RoundedRect(262, 202, 22, hud::kTaxiYellow)).raycast_target = false;
  // Marks are appended page by page and kind by kind, the same order as CareerIndex below. Leaving
  // one out would shift the place of every mark after it.
  s.marker.objects.emplace_back(&mark);

  platform::Button& card = B::button(name + "_Card", slot, hud::kCenter, {0, 0}, kCardSize, "", 22, kCardFace);
  GameObject& c = card.game_object();
  s.words.Add(B::text(B::node(name + "_Kind", c, hud::kTopCenter, {0, -34}, {230, 44}), "", 28,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kKindNames[static_cast<std::size_t>(kindIndex)]);
  s.words.Add(B::text(B::node(name + "_Goal", c, hud::kCenter, {0, -18}, {230, 90}), "", 22),
              goal_words(table, kind.kind, static_cast<std::size_t>(pageIndex)));
  const std::string kindName = kind.name;
  // The start panel names the chapter chosen, in the language of the moment.
  platform::Ref<Text> chosen = s.chosen;
  // The writer carries its own copy of the goal's numbers. The table is gone once
  // build_chapter_screen returns, while the card can be clicked long after.
  const ChapterScreenWords::Writer goal = goal_words(table, kind.kind, static_cast<std::size_t>(pageIndex));
  const Words& kindWords = kKindNames[static_cast<std::size_t>(kindIndex)];
  // This text is written at the click, because the start panel's line is not registered with the
  // words component. kindWords can be captured by reference since it refers to a constant that
  // lives as long as the program.
  card.on_click.add_listener([chosen, goal, &kindWords] {
    const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
    // Both lookups below index five entries unchecked, so a missing manager or an index outside 0
    // to 4 falls back to language 0.
    const int language = lm && lm->CurLanguage >= 0 && lm->CurLanguage < 5 ? lm->CurLanguage : 0;
    if (Text* t = chosen.get())
      t->text = std::string(kindWords[static_cast<std::size_t>(language)]) + "\n" + goal(language);
  });
  // ChapterSel gets the kind's fixed name, not the translated caption, and the page is not part of
  // the call.
  on_click<career::ChapterSelect>(card, s.select, [kindName](career::ChapterSelect& cs) { cs.ChapterSel(kindName); });

  GameObject& done = B::node(name + "_Done", c, hud::kBottomCenter, {0, 20}, {230, 32});
  B::image(done, HudIcons::RoundedRect(230, 32, 10, kDoneGreen)).raycast_target = false;
  s.words.Add(B::caption(done, name + "_Done_Text", "", 20), kDone);
  GameObject& locked = B::cover(name + "_Locked", c);
  B::image(locked, HudIcons::RoundedRect(250, 190, 18, kLockShade));
  s.words.Add(B::text(B::node(name + "_Locked_Text", locked, hud::kBottomCenter, {0, 24}, {230, 36}), "", 22,
                      TextAnchor::MiddleCenter, hud::kCaption),
              kLocked);
  auto& lock = c.add_component<career::ChapterLock>();
  // Chapters are numbered in one run across the pages: with seven kinds, kind 3 on page index 2
  // gets 2 * 7 + 3 = 17.
  lock.CareerIndex = pageIndex * kKinds + kindIndex;
  lock.Play = &card;
  lock.Done = &done;
  lock.Locked = &locked;
}

// Builds every page up front, one for each that table.Pages() counts, and returns the panel
// hidden. The caller must still hand it to the pager and the fuel component.
GameObject& build_chapter_panel(Screen& s, const career::ChapterGoalTable& table) {
  GameObject* box = nullptr;
  GameObject& panel = B::panel("ChapterPanel", s.canvas, {1180, 660}, &box);
  s.words.Add(B::text(B::node("ChapterPanel_Title", *box, hud::kTopCenter, {0, -44}, {600, 56}), "", 38,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kTitle);

  // Fuel units: "units / full set", and the refill.
  GameObject& fuelBox = B::node("FuelUnits", *box, hud::kTopLeft, {150, -44}, {240, 60});
  B::image(fuelBox, HudIcons::RoundedRect(240, 60, 16, hud::kDark)).raycast_target = false;
  B::icon(fuelBox, "FuelUnits_Icon", CarIcons::FuelPump(64), {-88, 0}, 40, hud::kFigure);
  // The two numbers are separate labels on either side of a fixed slash. The left one is
  // right-aligned and the right one left-aligned, so extra digits grow away from the slash.
  s.fuel.BenInt = &B::text(B::node("BenInt", fuelBox, hud::kCenter, {-22, 0}, {60, 50}), "", 30,
                           TextAnchor::MiddleRight, hud::kFigure);
  B::text(B::node("FuelUnits_Slash", fuelBox, hud::kCenter, {14, 0}, {20, 50}), "/", 26);
  s.fuel.BenTop = &B::text(B::node("BenTop", fuelBox, hud::kCenter, {44, 0}, {44, 50}), "", 26, TextAnchor::MiddleLeft);
  platform::Button& plus =
      B::button("FuelUnits_Buy", fuelBox, hud::kRightMiddle, {36, 0}, {52, 52}, "+", 34, hud::kGreenButton);
  on_click<career::Benzin>(plus, s.fuel, [](career::Benzin& f) { f.OpenBuyPanel(); });

  platform::Button& close = B::button("ChappterFalse", *box, hud::kTopRight, {-50, -44}, {64, 64}, "X", 30);
  // The event is chosen by a string, so the compiler will not notice a changed spelling here.
  on_click<career::ChaptterChance>(close, s.pager, [](career::ChaptterChance& p) { p.ButtonEvents("ChappterFalse"); });

  const int pages = table.Pages();
  for (int p = 0; p < pages; ++p) {
    GameObject& page = B::cover("ChapterPage" + std::to_string(p + 1), *box);
    B::text(B::node("ChapterPage_Number", page, hud::kTopCenter, {0, -88}, {200, 30}),
            std::to_string(p + 1) + " / " + std::to_string(pages), 22);
    for (int k = 0; k < kKinds; ++k) build_card(s, page, table, p, k);
    // Pages must go in by rising number, as their place in this list is the only order the pager
    // is given; "ChapterPage1" goes in first.
    s.pager.objects.emplace_back(&page);
  }
  GameObject& complete = B::node("CareerComplete", *box, hud::kBottomCenter, {0, 50}, {420, 44});
  B::image(complete, HudIcons::RoundedRect(420, 44, 14, kDoneGreen)).raycast_target = false;
  s.words.Add(B::caption(complete, "CareerComplete_Text", "", 26), kCareerDone);
  // The banner must come after the loop, so that it follows the last chapter's mark: three pages
  // of seven give 21 marks, and the banner is the 22nd entry.
  s.marker.objects.emplace_back(&complete);

  platform::Button& back = B::button("ChapterBack", *box, {0, 0.5f}, {44, -20}, {64, 120}, "<", 40);
  on_click<career::ChaptterChance>(back, s.pager, [](career::ChaptterChance& p) { p.BackEnable(); });
  platform::Button& next = B::button("ChapterNext", *box, hud::kRightMiddle, {-44, -20}, {64, 120}, ">", 40);
  on_click<career::ChaptterChance>(next, s.pager, [](career::ChaptterChance& p) { p.NextEnable(); });
  panel.add_component<platform::DefaultSelection>().selection = &next;
  panel.set_active(false);
  return panel;
}

// Makes a button for every possible car and leaves them all hidden; the CarCheck component holds
// them through CarPack.
void build_car_picker(Screen& s) {
  GameObject* box = nullptr;
  GameObject& panel = dialog("CarSelect", s.canvas, {1000, 460}, &box);
  s.words.Add(B::text(B::node("CarSelect_Title", *box, hud::kTopCenter, {0, -44}, {600, 56}), "", 34,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kChooseCar);
  for (int n = 0; n < career::CarCheck::kCars; ++n) {
    // Buttons 90 wide at a step of 100 leave a gap of 10: car 0 stands at -400 and car 4 at 0.
    const float x = -400.0f + 100.0f * static_cast<float>(n);
    platform::Button& car =
        B::button("CarsEL" + std::to_string(n), *box, hud::kCenter, {x, 10}, {90, 130}, "", 22, kCardFace);
    B::icon(car.game_object(), "Icon", CarIcons::SteeringWheel(64), {0, 20}, 48, hud::kCaption);
    // n is captured by value because the writer runs after the loop has ended. The player counts
    // cars from one, the code from zero: the first button reads "Car 1" and calls CarsEL("0").
    s.words.Add(B::text(B::node("Label", car.game_object(), hud::kBottomCenter, {0, 26}, {86, 40}), "", 20),
                [n](int l) { return std::string(kCar[static_cast<std::size_t>(l)]) + " " + std::to_string(n + 1); });
    const std::string number = std::to_string(n);
    on_click<career::CarCheck>(car, s.picker, [number](career::CarCheck& c) { c.CarsEL(number); });
    car.game_object().set_active(false);  // shown once the car is owned
    // Each button is added whether owned or not, so a button's place in CarPack follows its car
    // number.
    s.picker.CarPack.emplace_back(&car.game_object());
  }
  platform::Button& back = small_button("CarSelect_Back", *box, hud::kBottomCenter, {0, 56}, {220, 70}, s.words, kBack);
  on_click<career::Benzin>(back, s.fuel, [](career::Benzin& f) { f.GarageClose(); });
  panel.add_component<platform::DefaultSelection>().selection = &back;
  s.fuel.CarSelect = &panel;
}

// Must run before build_chapter_panel, since it sets s.chosen.
void build_start_panel(Screen& s) {
  GameObject* box = nullptr;
  GameObject& panel = dialog("StartPanel", s.canvas, {620, 340}, &box);
  // The text depends on the card clicked, so it is not given to words. It keeps the language of
  // that click until a card is chosen again.
  s.chosen = &B::text(B::node("StartPanel_Chapter", *box, hud::kTopCenter, {0, -70}, {580, 80}), "", 28,
                      TextAnchor::MiddleCenter, hud::kFigure);
  s.words.Add(B::text(B::node("StartPanel_Cost", *box, hud::kTopCenter, {0, -150}, {580, 40}), "", 22), kStartCost);
  platform::Button& start = small_button("StartPanel_Enter", *box, hud::kBottomCenter, {140, 70}, {240, 80}, s.words,
                                         kStart, hud::kGreenButton);
  platform::Ref<career::Benzin> fuel = &s.fuel;
  platform::Ref<MainMenuManager> menu = &s.mm;
  // The shared on_click helper binds a single target and this handler needs two. If Enter returns
  // false or the fuel component is gone, the menu manager is never called and no chapter loads.
  start.on_click.add_listener([fuel, menu] {
    career::Benzin* f = fuel.get();
    if (!f || !f->Enter()) return;
    if (MainMenuManager* m = menu.get()) m->ButtonEvents("ChaptterGame");
  });
  platform::Button& back =
      small_button("StartPanel_Back", *box, hud::kBottomCenter, {-140, 70}, {240, 80}, s.words, kBack);
  on_click<career::Benzin>(back, s.fuel, [](career::Benzin& f) { f.StartPanelClose(); });
  panel.add_component<platform::DefaultSelection>().selection = &start;
  s.fuel.StartPanel = &panel;
}

// The three dialogs share the variable box, which each dialog call points at the new container.
// Everything belonging to one dialog must therefore be created before the next call.
void build_fuel_dialogs(Screen& s) {
  GameObject* box = nullptr;
  GameObject& noFuel = dialog("NotFuel", s.canvas, {560, 300}, &box);
  s.words.Add(B::text(B::node("NotFuel_Text", *box, hud::kTopCenter, {0, -80}, {520, 60}), "", 32,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kNoFuel);
  platform::Ref<GameObject> noFuelRef = &noFuel;
  platform::Button& refill =
      small_button("NotFuel_Buy", *box, hud::kBottomCenter, {130, 64}, {220, 70}, s.words, kBuy, hud::kGreenButton);
  // The refill button has two listeners: this one hides the dialog, and the one below opens the
  // buy panel in its place.
  refill.on_click.add_listener([noFuelRef] {
    if (GameObject* g = noFuelRef.get()) g->set_active(false);
  });
  on_click<career::Benzin>(refill, s.fuel, [](career::Benzin& f) { f.OpenBuyPanel(); });
  platform::Button& close =
      small_button("NotFuel_Close", *box, hud::kBottomCenter, {-130, 64}, {220, 70}, s.words, kClose);
  close.on_click.add_listener([noFuelRef] {
    if (GameObject* g = noFuelRef.get()) g->set_active(false);
  });
  noFuel.add_component<platform::DefaultSelection>().selection = &refill;
  s.fuel.NotFuel = &noFuel;

  GameObject& gas = dialog("GasPanel", s.canvas, {560, 320}, &box);
  s.words.Add(B::text(B::node("GasPanel_Text", *box, hud::kTopCenter, {0, -70}, {520, 60}), "", 30,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kRefill);
  platform::Button& buy =
      small_button("GasPanel_Buy", *box, hud::kBottomCenter, {130, 64}, {220, 70}, s.words, kBuy, hud::kGreenButton);
  // The handler only asks for the purchase; unlike the close button, it does not hide the panel
  // itself.
  on_click<career::Benzin>(buy, s.fuel, [](career::Benzin& f) { f.BuyFuel(); });
  platform::Ref<GameObject> gasRef = &gas;
  platform::Button& closeGas =
      small_button("GasPanel_Close", *box, hud::kBottomCenter, {-130, 64}, {220, 70}, s.words, kClose);
  closeGas.on_click.add_listener([gasRef] {
    if (GameObject* g = gasRef.get()) g->set_active(false);
  });
  gas.add_component<platform::DefaultSelection>().selection = &buy;
  s.fuel.GasPanel = &gas;

  GameObject& noCash = dialog("PulYoxdu", s.canvas, {520, 260}, &box);
  s.words.Add(B::text(B::node("PulYoxdu_Text", *box, hud::kTopCenter, {0, -70}, {480, 60}), "", 30,
                      TextAnchor::MiddleCenter, hud::kFigure),
              kNoCash);
  platform::Ref<GameObject> noCashRef = &noCash;
  platform::Button& ok = small_button("PulYoxdu_Close", *box, hud::kBottomCenter, {0, 60}, {220, 70}, s.words, kClose);
  ok.on_click.add_listener([noCashRef] {
    if (GameObject* g = noCashRef.get()) g->set_active(false);
  });
  noCash.add_component<platform::DefaultSelection>().selection = &ok;
  s.fuel.PulYoxdu = &noCash;
}

// A chapter file that fails to load does not stop the menu: the error is logged and the built-in
// table takes its place, so the caller has a table either way.
career::ChapterGoalTable goal_table() {
  career::ChapterGoalTableResult r =
      career::load_chapter_goal_table(std::string(TAXISHIFT_ASSET_DIR) + "/chapters.txt");
  if (r.ok()) return r.table;
  platform::log("Chapter screen: " + r.error + "; offering the short chapters only");
  return career::fallback_chapter_goal_table();
}

}  // namespace

void build_chapter_screen(GameObject& canvas, MainMenuManager& mm) {
  const career::ChapterGoalTable table = goal_table();
  GameObject& root = platform::create_object("ChapterScreen", &canvas.transform());
  auto& select = root.add_component<career::ChapterSelect>();
  // The selection is filled from the same table the cards read, fallback included, so the goals
  // shown and the goals selected agree.
  table.FillIn(select);
  // Braced initialisers are evaluated left to right, so the components join the root in the order
  // listed. The order must match the fields of Screen.
  Screen s{canvas,
           mm,
           root.add_component<ChapterScreenWords>(),
           select,
           root.add_component<career::ChaptterChance>(),
           root.add_component<career::ChChance>(),
           root.add_component<career::Benzin>(),
           root.add_component<career::CarCheck>()};

  // The start panel first: the cards name their chapter on it. It never shows with the others.
  build_start_panel(s);
  GameObject& panel = build_chapter_panel(s, table);
  // Both components need the panel, and it exists only now that its builder has returned.
  s.pager.ChappterPanel = &panel;
  s.fuel.ChapterPanel = &panel;
  build_car_picker(s);
  build_fuel_dialogs(s);

  // The main menu's chapters button opens the screen; the screen's start loads the chapter.
  if (GameObject* chapters = canvas.find_child("Main/MainArea/ChaptersButton")) {
    if (auto* button = chapters->get_component<platform::Button>()) {
      // Drops whatever the button did before, so that a press only opens this screen. The menu has
      // to exist already: if the path finds no button, nothing is wired.
      button->on_click.remove_all_listeners();
      platform::Ref<career::ChaptterChance> pager = &s.pager;
      button->on_click.add_listener([pager] {
        foundation::AdvertBridge::current().ButtonClickAD();
        if (career::ChaptterChance* p = pager.get()) p->ButtonEvents("ChappterEnable");
      });
    }
  }
}

}  // namespace content
