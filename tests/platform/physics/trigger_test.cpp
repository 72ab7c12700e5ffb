#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "physics_fixture.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace physics_test {
namespace {

using platform::Vec3;

// The events one side heard, in order, with runs of "stay" collapsed to one.
std::vector<std::string> collapsed(const std::vector<std::string>& events, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.rfind(prefix, 0) != 0) continue;
    if (!out.empty() && out.back() == e) continue;
    out.push_back(e);
  }
  return out;
}

TEST_F(PhysicsTest, MovingBodyEntersStaysAndExitsAStaticTrigger) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  listen(zone);
  auto& ball = engine.create_object("Ball");
  ball.transform().set_position({-5, 0, 0});
  ball.add_component<platform::SphereCollider>().set_radius(0.5f);
  body(ball, false, false).set_velocity({5, 0, 0});
  listen(ball);
  step(100);  // 10 m at 5 m/s: all the way through

  std::vector<std::string> expect_zone{"Zone:enter:Ball", "Zone:stay:Ball", "Zone:exit:Ball"};
  std::vector<std::string> expect_ball{"Ball:enter:Zone", "Ball:stay:Zone", "Ball:exit:Zone"};
  EXPECT_EQ(collapsed(events, "Zone:"), expect_zone);
  EXPECT_EQ(collapsed(events, "Ball:"), expect_ball);
  EXPECT_EQ(count("Zone:enter:Ball"), 1);
  // Inside for (2 + 1) m at 0.1 m per step: about 30 steps, each after the first one a stay.
  EXPECT_NEAR(count("Zone:stay:Ball"), 29, 2);
}

// A ball holding a body whole tells each of its colliders, as one it only touches does.
TEST_F(PhysicsTest, ABallTriggerHearsEachColliderOfABodyItHoldsWhole) {
  auto& zone = engine.create_object("Zone");
  auto& ball = zone.add_component<platform::SphereCollider>();
  ball.set_radius(4);
  ball.set_trigger(true);
  listen(zone);
  auto& car = box("Car", {-10, 0, 0}, {1, 1, 1});
  body(car, true);
  auto& bumper = box("Bumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  bumper.transform().set_parent(&car.transform(), false);
  bumper.transform().set_local_position({1, 0, 0});
  for (int i = 0; i < 200; ++i) {
    car.transform().set_position(car.transform().position() + Vec3{0.1f, 0, 0});
    step();
  }
  for (const char* name : {"Car", "Bumper"}) {
    EXPECT_EQ(count(std::string("Zone:enter:") + name), 1) << name;
    EXPECT_EQ(count(std::string("Zone:exit:") + name), 1) << name;
    // Inside for about (8 + 1) m at 0.1 m per step.
    EXPECT_NEAR(count(std::string("Zone:stay:") + name), 85, 6) << name;
  }
}

// A ball's bounds reach past it at their corners and edges: a car there is not inside it, and one
// only crossing the ball's rim is inside while it crosses.
TEST_F(PhysicsTest, ABallTriggerHearsWhatCrossesItsRimAndNotWhatPassesItsCorners) {
  struct Row {
    const char* name;
    float y, z;  // the car's line, along x, past a ball of radius 4 at the origin
    int enters;
  };
  const Row rows[] = {
      {"Corner", 3.7f, 3.7f, 0},  // within the ball's bounds, 4.5 m from its centre at the nearest
      {"Rim", 0, 3.2f, 1},        // the car's side reaches 0.7 m into the ball
      {"Through", 0, 0, 1},       // held whole on the way
  };
  for (const Row& row : rows) {
    events.clear();
    auto& zone = engine.create_object(std::string("Zone") + row.name);
    auto& ball = zone.add_component<platform::SphereCollider>();
    ball.set_radius(4);
    ball.set_trigger(true);
    listen(zone);
    auto& car = box(row.name, {-10, row.y, row.z + 100}, {1, 1, 1});
    zone.transform().set_position({0, 0, 100});
    body(car, true);
    for (int i = 0; i < 200; ++i) {
      car.transform().set_position(car.transform().position() + Vec3{0.1f, 0, 0});
      step();
    }
    const std::string heard = std::string(":enter:") + row.name;
    EXPECT_EQ(count(zone.name() + heard), row.enters) << row.name;
    EXPECT_EQ(count(zone.name() + ":exit:" + row.name), row.enters) << row.name;
    engine.destroy(zone);
    engine.destroy(car);
    step();
  }
}

// What a ball trigger holding a one-collider body whole tells once the body changes while held,
// standing or driving on: the step tells a held pair again from the last step until a side changes.
TEST_F(PhysicsTest, ABallTriggerHoldingABodyHearsItsChanges) {
  world->ignore_layer_collision(0, 8);
  struct Row {
    const char* name;
    std::function<void(platform::GameObject& car)> change;
    int car_exits;          // of the car's own collider
    int bumper_enters = 0;  // of a collider added to it
  };
  const Row rows[] = {
      {"nothing", [](platform::GameObject&) {}, 0},
      {"collider added",
       [this](platform::GameObject& car) {
         auto& bumper = box("Bumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
         bumper.transform().set_parent(&car.transform(), false);
       },
       0, 1},
      {"layer the ball ignores", [](platform::GameObject& car) { car.set_layer(8); }, 1},
      {"collider off",
       [](platform::GameObject& car) { car.get_component<platform::BoxCollider>()->set_enabled(false); }, 1},
      {"body off", [](platform::GameObject& car) { car.get_component<platform::Rigidbody>()->set_enabled(false); }, 0},
      {"moved out",
       [](platform::GameObject& car) {
         car.transform().set_position({0, 0, 150});
       },
       1},
  };
  for (bool driving : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (driving ? ", driving" : ", standing"));
      events.clear();
      auto& zone = engine.create_object("Zone");
      zone.transform().set_position({0, 0, 100});
      auto& ball = zone.add_component<platform::SphereCollider>();
      ball.set_radius(5);
      ball.set_trigger(true);
      body(zone, true, false);  // so that it meets a car without a body, as a static collider
      listen(zone);
      auto& car = box("Car", {-1, 0, 100}, {1, 1, 1});
      body(car, true, false);
      auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
          if (driving) car.transform().set_position(car.transform().position() + Vec3{0.01f, 0, 0});
          step();
        }
      };
      drive(3);
      ASSERT_EQ(count("Zone:enter:Car"), 1);
      row.change(car);
      drive(3);
      EXPECT_EQ(count("Zone:enter:Car"), 1);
      EXPECT_EQ(count("Zone:exit:Car"), row.car_exits);
      EXPECT_EQ(count("Zone:enter:Bumper"), row.bumper_enters);
      EXPECT_EQ(count("Zone:exit:Bumper"), 0);
      // A stay for every step after the enter while it was inside.
      EXPECT_EQ(count("Zone:stay:Car"), row.car_exits ? 2 : 5);
      engine.destroy(zone);
      engine.destroy(car);
      step();
    }
  }
}

// A box trigger on a standing car over the standing car ahead (a queue at a light) hears what
// changes on either side: the step tells a pair whose sides stand as they stood from the last step.
// The car ahead has a part the trigger hears and one on a layer it ignores.
TEST_F(PhysicsTest, ATriggerBetweenStandingCarsHearsTheirChanges) {
  world->ignore_layer_collision(0, 8);
  struct Row {
    const char* name;
    std::function<void(platform::GameObject& area, platform::GameObject& ahead)> change;
    int exits;              // of the car ahead
    int nose_exits;         // of the part heard
    int bumper_enters = 0;  // of a collider added to it
  };
  auto part = [](platform::GameObject& car, const char* name) { return car.transform().find(name); };
  const Row rows[] = {
      {"nothing", [](platform::GameObject&, platform::GameObject&) {}, 0, 0},
      {"ahead moved off",
       [](platform::GameObject&, platform::GameObject& ahead) {
         ahead.transform().set_position({0, 0, 20});
       },
       1, 1},
      {"area moved back on its car",
       [](platform::GameObject& area, platform::GameObject&) {
         area.transform().set_local_position({0, 0, -3});
       },
       1, 1},
      {"ahead's layer ignored", [](platform::GameObject&, platform::GameObject& ahead) { ahead.set_layer(8); }, 1, 0},
      // The body keeps its layers, its centre and its pose: only what the part is has changed.
      {"part's layer ignored",
       [&](platform::GameObject&, platform::GameObject& ahead) { part(ahead, "Nose")->game_object().set_layer(8); }, 0,
       1},
      {"collider added ahead",
       [this](platform::GameObject&, platform::GameObject& ahead) {
         auto& bumper = box("Bumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
         bumper.transform().set_parent(&ahead.transform(), false);
         bumper.transform().set_local_position({0, 0, -0.5f});
       },
       0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    auto& car = box("Car", {0, 0, 0}, {1, 1, 2});
    body(car, true, false);
    auto& area = box("Area", {0, 0, 0}, {1.4f, 1, 2}, true);
    area.transform().set_parent(&car.transform(), false);
    area.transform().set_local_position({0, 0, 2});
    listen(area);
    auto& ahead = box("Ahead", {0, 0, 3.5f}, {1, 1, 2});
    for (auto [name, x, layer] : {std::tuple{"Nose", -0.3f, 0}, std::tuple{"Tail", 0.3f, 8}}) {
      auto& p = box(name, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
      p.set_layer(layer);
      p.transform().set_parent(&ahead.transform(), false);
      p.transform().set_local_position({x, 0, -0.8f});
    }
    body(ahead, true, false);
    step(3);
    ASSERT_EQ(count("Area:enter:Ahead"), 1);
    ASSERT_EQ(count("Area:enter:Nose"), 1);
    ASSERT_EQ(count("Area:enter:Tail"), 0);
    row.change(area, ahead);
    step(3);
    EXPECT_EQ(count("Area:enter:Ahead"), 1);
    EXPECT_EQ(count("Area:exit:Ahead"), row.exits);
    EXPECT_EQ(count("Area:exit:Nose"), row.nose_exits);
    EXPECT_EQ(count("Area:enter:Bumper"), row.bumper_enters);
    EXPECT_EQ(count("Area:stay:Ahead"), row.exits ? 2 : 5);
    engine.destroy(car);
    engine.destroy(ahead);
    step();
  }
}

// A pair that went on unheard is told its stays as soon as a listener joins either side.
TEST_F(PhysicsTest, AListenerAddedToAnOverlapHearsItsStays) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
  body(crate, true);
  step(5);
  EXPECT_TRUE(events.empty());
  listen(crate);
  step(5);
  EXPECT_EQ(count("Crate:stay:Zone"), 5);
  listen(zone);
  step(5);
  EXPECT_EQ(count("Zone:stay:Crate"), 5);
}

TEST_F(PhysicsTest, KinematicBodyMovedThroughItsTransformTriggers) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  listen(zone);
  // A prop moved by code every frame, with its trigger on a child (a stop area in front).
  auto& car = box("Car", {-10, 0, 0}, {1, 1, 1});
  body(car, true);
  auto& area = box("Area", {0, 0, 0}, {1, 1, 1}, true);
  area.transform().set_parent(&car.transform(), false);
  area.transform().set_local_position({2, 0, 0});
  listen(car);
  listen(area);
  for (int i = 0; i < 200; ++i) {
    car.transform().set_position(car.transform().position() + Vec3{0.1f, 0, 0});
    step();
  }
  // The zone hears both the car body and the stop area, each as its own collider.
  EXPECT_EQ(count("Zone:enter:Car"), 1);
  EXPECT_EQ(count("Zone:exit:Car"), 1);
  EXPECT_EQ(count("Zone:enter:Area"), 1);
  EXPECT_EQ(count("Zone:exit:Area"), 1);
  // The child trigger reports to its own object and to the body's object.
  EXPECT_EQ(count("Area:enter:Zone"), 1);
  EXPECT_EQ(count("Car:enter:Zone"), 2);  // its own body collider, and the stop area
  EXPECT_GT(count("Area:stay:Zone"), 10);
}

TEST_F(PhysicsTest, KinematicTriggerSeesAnotherKinematicBody) {
  auto& a = box("StopArea", {0, 0, 0}, {2, 2, 2}, true);
  body(a, true);
  listen(a);
  auto& b = box("Other", {5, 0, 0}, {1, 1, 1});
  body(b, true);
  step();
  b.transform().set_position({0.5f, 0, 0});
  step();
  EXPECT_EQ(count("StopArea:enter:Other"), 1);
}

TEST_F(PhysicsTest, DisabledOrDestroyedColliderSendsItsExitsAtOnce) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  listen(zone);
  auto& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
  body(crate, false, false);
  listen(crate);
  step(3);
  ASSERT_EQ(count("Zone:enter:Crate"), 1);

  crate.get_component<platform::BoxCollider>()->set_enabled(false);
  EXPECT_EQ(count("Zone:exit:Crate"), 1);  // before any further step
  EXPECT_EQ(count("Crate:exit:Zone"), 1);
  step(3);
  EXPECT_EQ(count("Zone:stay:Crate"), 2);  // only the stays before the disable

  crate.get_component<platform::BoxCollider>()->set_enabled(true);
  step();
  EXPECT_EQ(count("Zone:enter:Crate"), 2);

  crate.set_active(false);
  EXPECT_EQ(count("Zone:exit:Crate"), 2);
  crate.set_active(true);
  step();
  engine.destroy(crate);
  step();
  EXPECT_EQ(count("Zone:exit:Crate"), 3);
}

TEST_F(PhysicsTest, EachColliderOfABodyIsReportedAndTheFirstIsKnowable) {
  auto& zone = box("Zone", {0, 0, 0}, {6, 2, 2}, true);
  std::vector<platform::Collider*> seen;
  struct Probe : platform::Component {
    std::vector<platform::Collider*>* out = nullptr;
    void on_trigger_enter(platform::Collider& o) override { out->push_back(&o); }
  };
  zone.add_component<Probe>().out = &seen;
  auto& car = engine.create_object("Car");
  car.transform().set_position({0, 0, 0});
  auto& first = car.add_component<platform::BoxCollider>();
  auto& second = car.add_component<platform::BoxCollider>();
  second.set_center({1.5f, 0, 0});
  body(car, false, false);
  step(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  for (platform::Collider* c : seen) {
    EXPECT_TRUE(c == &first || c == &second);
  }
  EXPECT_EQ(car.get_component<platform::Collider>(), &first);
}

TEST_F(PhysicsTest, NoStepsAndNoEventsWhileTimeIsFrozen) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  listen(zone);
  auto& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
  body(crate);
  engine.set_time_scale(0);
  step(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world->step_count(), 0u);
  EXPECT_EQ(crate.transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Handlers may switch colliders off and destroy objects while events are being told.
class Bouncer : public platform::Component {
 public:
  void on_trigger_enter(platform::Collider& other) override {
    ++enters;
    if (other.game_object().name() == "A") other.set_enabled(false);
    if (other.game_object().name() == "B") platform::destroy(&other.game_object());
    if (other.game_object().name() == "C") game_object().get_component<platform::BoxCollider>()->set_enabled(false);
  }
  void on_trigger_exit(platform::Collider&) override { ++exits; }
  int enters = 0;
  int exits = 0;
};

TEST_F(PhysicsTest, HandlersMayRemoveCollidersWhileEventsAreTold) {
  auto& zone = box("Zone", {0, 0, 0}, {10, 10, 10}, true);
  auto& bouncer = zone.add_component<Bouncer>();
  for (const char* name : {"A", "B", "C", "D"}) {
    auto& o = box(name, {0, 0, 0}, {1, 1, 1});
    body(o, false, false);
    listen(o);
  }
  step(3);
  // A is switched off (its exit told at once), B destroyed at the end of the frame, then C
  // switches the zone off, which ends every overlap that is left.
  EXPECT_EQ(count("A:exit:Zone"), 1);
  EXPECT_EQ(count("C:exit:Zone"), 1);
  EXPECT_EQ(count("D:stay:Zone"), 0);
  EXPECT_GE(bouncer.exits, 2);
  EXPECT_EQ(engine.find("B"), nullptr);
  step(3);
  EXPECT_EQ(bouncer.enters, 3);
}

}  // namespace
}  // namespace physics_test
