#pragma once
// A landscape canvas (1280x720 reference) in a fresh engine with an event system, and helpers
// to lay out elements and to touch the screen through Input.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/test_engine.hpp"

struct UiFixture : ::testing::Test {
  platform::Engine engine;
  platform::EventSystem* events = nullptr;
  platform::Canvas* canvas = nullptr;

  void SetUp() override {
    platform::Screen::set_size(1280, 720);
    events = &engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    canvas = &make_canvas("Canvas", 0);
  }
  void TearDown() override { platform::Screen::set_size(1280, 720); }

  platform::Canvas& make_canvas(const std::string& name, int sort_order) {
    platform::GameObject& o = engine.create_object(name);
    o.add_component<platform::RectTransform>();
    auto& c = o.add_component<platform::Canvas>();
    c.sort_order = sort_order;
    return c;
  }

  // An element with an image, centred at `center` (canvas units from the bottom left).
  platform::GameObject& element(const std::string& name, platform::Vec2 center, platform::Vec2 size,
                                platform::GameObject* parent = nullptr) {
    platform::GameObject& p = parent ? *parent : canvas->game_object();
    platform::GameObject& o = engine.create_object(name, &p.transform());
    auto& rt = o.add_component<platform::RectTransform>();
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.size_delta = size;
    rt.set_anchored_position(center);
    o.add_component<platform::Image>();
    return o;
  }

  // The image that element() put on an object.
  static platform::Image& image(platform::GameObject& o) {
    auto* i = o.get_component<platform::Image>();
    if (!i) throw std::logic_error("no image on " + o.name());
    return *i;
  }

  void frame() { engine.run_frame(1.0f / 60.0f); }
  void down(int finger, platform::Vec2 p) {
    engine.input().feed_touch_down(finger, p);
    frame();
  }
  void move(int finger, platform::Vec2 p) {
    engine.input().feed_touch_move(finger, p);
    frame();
  }
  void up(int finger, platform::Vec2 p) {
    engine.input().feed_touch_up(finger, p);
    frame();
  }
  void tap(platform::Vec2 p, int finger = 0) {
    down(finger, p);
    up(finger, p);
  }
  void key(const std::string& name) {
    engine.input().feed_key(name, true);
    frame();
    engine.input().feed_key(name, false);
    frame();
  }
};
