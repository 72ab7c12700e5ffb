/*
 * Stands in for a host that plays video adverts. call() records the request and, if the method is
 * in the break list, starts a countdown and builds a card; after_input() counts down by unscaled
 * time, removes the card and then sends the reply. current_ is the state that matters: while it is
 * set a break is running and no other can start.
 */
#include "platform/host/desktop_host.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace platform {

namespace {

// Above every canvas of the game.
constexpr int kCardSortOrder = 30000;

GameObject& card_node(Engine& engine, const char* name, GameObject& parent, Vec2 anchor, Vec2 size) {
  GameObject& o = engine.create_object(name, &parent.transform());
  auto& r = o.add_component<RectTransform>();
  r.set_anchors(anchor, anchor);
  r.size_delta = size;
  r.set_anchored_position({0, 0});
  return o;
}

}  // namespace

// The break list is fixed here; the engine is held by reference and must outlive the host.
DesktopHost::DesktopHost(Engine& engine, std::vector<HostBreak> breaks) : engine_(engine), breaks_(std::move(breaks)) {}

DesktopHost::~DesktopHost() {
  // Clears the bridge only if it still points here, so a host installed later stays in place.
  if (HostBridge::current() == this) HostBridge::set_current(nullptr);
}

bool DesktopHost::call(std::string_view method) {
  RecordingHost::call(method);
  for (const HostBreak& b : breaks_) {
    // A second video asked for while one runs is the same break: one card, one reply.
    if (b.method != method || current_) continue;
    // A copy, and also the guard for the rest of the loop: if a method is listed twice, the first
    // entry wins.
    current_ = b;
    left_ = kBreakSeconds;
    show_card();
  }
  return true;
}

void DesktopHost::after_input() {
  if (!current_) return;
  left_ -= engine_.unscaled_delta_time();
  refresh_countdown();
  if (left_ > 0) return;
  // Copy the break before the reset wipes it. The reply goes last, when no break is running, so a
  // receiver that at once asks for another video gets a new card.
  HostBreak done = *current_;
  current_.reset();
  close_card();
  if (!done.reply_object.empty()) HostBridge::send_message(done.reply_object, done.reply_message);
}

void DesktopHost::show_card() {
  GameObject& card = engine_.create_object("HostBreakCard");
  card.add_component<RectTransform>();
  card.add_component<Canvas>().sort_order = kCardSortOrder;
  // The card has to survive a scene change during the break.
  engine_.dont_destroy_on_load(card);
  // The dim layer covers the screen and takes every touch, as a full-screen advert would.
  GameObject& dim = engine_.create_object("Dim", &card.transform());
  dim.add_component<RectTransform>().stretch();
  dim.add_component<Image>().color = Color::rgba8(10, 12, 16, 235);
  GameObject& line = card_node(engine_, "Countdown", card, {0.5f, 0.5f}, {900, 80});
  Text& t = line.add_component<Text>();
  t.font_size = 34;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = Color::white();
  t.raycast_target = false;
  card_ = &card;
  countdown_ = &t;
  refresh_countdown();
}

void DesktopHost::refresh_countdown() {
  // Rounds up, so 2.4 seconds left reads as 3 and 0 appears only when time is up; the max keeps an
  // overshoot from showing a negative number.
  const int seconds = static_cast<int>(std::ceil(std::max(left_, 0.0f)));
  if (Text* t = countdown_.get()) t->text = "Advert break - back to the game in " + std::to_string(seconds);
}

void DesktopHost::close_card() {
  // The card may already be gone, so the reference is checked first. The dim layer and the text
  // are its children.
  if (GameObject* card = card_.get()) engine_.destroy(*card);
  card_ = {};
  countdown_ = {};
}

}  // namespace platform
