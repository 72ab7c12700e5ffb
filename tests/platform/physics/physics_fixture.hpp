/*
 * Builds small physics scenes and records the events they cause as strings. A test makes objects
 * through the helpers, attaches a log to those it wants to hear, advances whole frames and then
 * counts or compares the strings. All logs of one test append to the same vector, so its order is
 * the order in which events were told across objects.
 */
#pragma once
// A fresh engine with a physics world, ticked through the real frame loop at 0.02 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace physics_test {

// Writes "<object>:<hook>:<other object>" for every event its object hears.
class EventLog : public platform::Component {
 public:
  explicit EventLog(std::vector<std::string>* out) : out_(out) {}
  void on_trigger_enter(platform::Collider& o) override { add("enter", o); }
  void on_trigger_stay(platform::Collider& o) override { add("stay", o); }
  void on_trigger_exit(platform::Collider& o) override { add("exit", o); }
  void on_collision_enter(const platform::Collision& c) override {
    // The whole record is kept beside the string, so a test can check details that the string
    // leaves out.
    collisions.push_back(c);
    add("hit", *c.collider);
  }
  std::vector<platform::Collision> collisions;

 private:
  void add(const char* what, platform::Collider& o) {
    out_->push_back(game_object().name() + ":" + what + ":" + o.game_object().name());
  }
  std::vector<std::string>* out_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world = &engine.add_subsystem(std::make_unique<platform::PhysicsWorld>()); }

  void step(int frames = 1) {
    // One frame is 0.02 s, so step(100) covers 2 s and a body at 5 m/s travels 10 m.
    for (int i = 0; i < frames; ++i) engine.run_frame(0.02f);
  }
  // The size is the full edge length: a box at z = 5 with size 2 spans 4 to 6.
  platform::GameObject& box(const std::string& name, platform::Vec3 pos, platform::Vec3 size, bool trigger = false) {
    platform::GameObject& o = engine.create_object(name);
    o.transform().set_position(pos);
    auto& c = o.add_component<platform::BoxCollider>();
    c.set_size(size);
    c.set_trigger(trigger);
    return o;
  }
  platform::Rigidbody& body(platform::GameObject& o, bool kinematic = false, bool gravity = true) {
    auto& rb = o.add_component<platform::Rigidbody>();
    rb.set_kinematic(kinematic);
    rb.set_use_gravity(gravity);
    return rb;
  }
  EventLog& listen(platform::GameObject& o) { return o.add_component<EventLog>(&events); }
  int count(const std::string& e) const {
    int n = 0;
    // Only whole strings match, so the object, the hook and the other object must all agree.
    for (const auto& s : events) n += s == e ? 1 : 0;
    return n;
  }

  platform::Engine engine;
  platform::PhysicsWorld* world = nullptr;
  std::vector<std::string> events;
};

}  // namespace physics_test
