/*
 * Drives a whole Engine frame by frame and checks what comes out: the order of component hooks,
 * routines and delayed calls under scaled time, scene loading, name lookups, component lookups and
 * the cap on physics steps. Small components record what happens to them, either as text in a
 * shared log reached through a global pointer or in their own counters and lists. The fixture
 * gives a test a new engine and an empty log and points the global at that log while the test
 * runs. A test builds objects, runs frames and compares the records, so expected values depend on
 * how many frames ran before. Much of the engine's work waits for the end of a frame, which is why
 * checks stand on both sides of a run_frame.
 */
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using testing_support::run_frames;

namespace {

// Set by the fixture's SetUp and cleared in TearDown; the log belongs to the fixture, and this
// pointer does not own it. While it is null, trace drops its text.
std::vector<std::string>* g_trace = nullptr;
void trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {
    // The name given here is what invoke looks up later, so the string must match the one passed
    // to invoke. The function captures this and so must not outlive the component.
    define_call("Ping", [this] { trace(name + ".Ping"); });
  }
  void on_create() override { trace(name + ".create"); }
  void on_enable() override { trace(name + ".enable"); }
  void on_start() override { trace(name + ".start"); }
  void on_update() override {
    trace(name + ".update");
    // The flag lets the routine start from the first update alone; without it a new routine would
    // begin in each update and the second frame would log routine0 again.
    if (!started_routine) {
      started_routine = true;
      start_routine(Body());
    }
  }
  void on_late_update() override { trace(name + ".late"); }
  void on_fixed_update() override { trace(name + ".fixed"); }
  void on_disable() override { trace(name + ".disable"); }
  void on_destroy() override { trace(name + ".destroy"); }
  // Runs up to the first co_await inside start_routine itself, so routine0 is logged right after
  // the update that started it. The rest follows one frame later, after the updates of all
  // objects.
  Routine Body() {
    trace(name + ".routine0");
    co_await next_frame();
    trace(name + ".routine1");
  }
  std::string name;
  bool started_routine = false;
};

class PhysicsProbe : public Subsystem {
 public:
  // std::to_string gives six decimals, so 0.02 becomes "0.020000" and its first four characters
  // "0.02".
  void physics_step(float dt) override { trace("physics " + std::to_string(dt).substr(0, 4)); }
  void render() override { trace("render"); }
};

struct EngineTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;
  void SetUp() override { g_trace = &log; }
  // Must come before the members are destroyed: log is declared after engine and so dies first,
  // and a hook that ran while the engine is torn down would otherwise write into a dead vector.
  void TearDown() override { g_trace = nullptr; }
};

TEST_F(EngineTest, OneFrameRunsHooksInDocumentedOrder) {
  engine.add_subsystem(std::make_unique<PhysicsProbe>());
  engine.begin_build();
  GameObject& a = engine.create_object("A");
  auto& ra = a.add_component<Recorder>("a");
  GameObject& b = engine.create_object("B");
  b.add_component<Recorder>("b");
  EXPECT_TRUE(log.empty()) << "creation hooks wait for the end of the build";
  engine.end_build();
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  log.clear();
  // A delay of zero does not call at once: the call waits for the next frame and comes after the
  // updates and before the late updates.
  ra.invoke("Ping", 0);
  // The physics step comes before the starts in this frame, and a component that has not started
  // gets no fixed update. That is why a.fixed and b.fixed first appear in the second frame.
  engine.run_frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"physics 0.02", "a.start", "b.start", "a.update", "a.routine0", "b.update",
                                           "b.routine0", "a.Ping", "a.late", "b.late", "render"}));
  log.clear();
  engine.run_frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.fixed", "b.fixed", "physics 0.02", "a.update", "b.update", "a.routine1",
                                           "b.routine1", "a.late", "b.late", "render"}));
  log.clear();
  engine.destroy(a);
  EXPECT_TRUE(log.empty());
  // A frame of zero length advances no time, so no fixed update or physics step is logged, while
  // update, late update and render still run. The hooks of the destroyed object come last, after
  // render.
  engine.run_frame(0.0f);
  // An object whose destroy is pending gets no more hooks, only its disable and destroy.
  EXPECT_EQ(log, (std::vector<std::string>{"b.update", "b.late", "render", "a.disable", "a.destroy"}));
}

struct Timed : Component {
  // Holds the scaled time at which a routine resumed, or -1 as the mark of Inner, so that one list
  // shows both order and time.
  std::vector<double> resumed;
  int calls = 0;
  Timed() {
    define_call("Tick", [this] { ++calls; });
  }
  Routine Wait(float s) {
    co_await wait_seconds(s);
    resumed.push_back(Time::time());
  }
  Routine Inner() {
    co_await wait_seconds(0.5f);
    resumed.push_back(-1);
  }
  Routine Outer() {
    co_await Inner();
    co_await Inner();
    resumed.push_back(Time::time());
  }
};

// The waits are measured against engine time, which stands still at scale 0. Frames go on running
// during the freeze, so a wait counted in frames or in real time would end there and fail the
// test.
TEST_F(EngineTest, RoutinesAndScheduledCallsFollowScaledTime) {
  GameObject& o = engine.create_object("T");
  Timed& t = o.add_component<Timed>();
  t.start_routine(t.Wait(1.0f));
  t.invoke("Tick", 1.0f);
  t.invoke_repeating("Tick", 2.0f, 0.5f);
  run_frames(engine, 30, 0.02f);  // 0.6 s
  engine.set_time_scale(0);
  run_frames(engine, 300, 0.02f);  // frozen: nothing timed moves
  EXPECT_TRUE(t.resumed.empty());
  EXPECT_EQ(t.calls, 0);
  EXPECT_NEAR(engine.time(), 0.6, 1e-6);
  engine.set_time_scale(1);
  // 30 + 21 frames make 51 moving frames, or 1.02 s, which is the time the routine must report for
  // its wait of 1.0 s. The single call at 1.0 s has been made by then and the repeating one, due
  // first at 2.0 s, has not.
  run_frames(engine, 21, 0.02f);  // just past 1.0 s
  ASSERT_EQ(t.resumed.size(), 1u);
  EXPECT_NEAR(t.resumed[0], 1.02, 1e-4);
  EXPECT_EQ(t.calls, 1);
  run_frames(engine, 75, 0.02f);  // 2.52 s: repeating at 2.0 and 2.5
  EXPECT_EQ(t.calls, 3);
  // Cancelling by name ends the repeating call; one more second would otherwise add two calls at
  // 0.5 s apart.
  t.cancel_invoke("Tick");
  run_frames(engine, 50, 0.02f);
  EXPECT_EQ(t.calls, 3);
  EXPECT_FALSE(t.is_invoking("Tick"));
}

// Awaiting a routine holds the outer one until the inner has finished, so the list reads -1, -1,
// time. Two waits of 0.5 s one after the other put that time near 1.0 s; run side by side they
// would give 0.5 s.
TEST_F(EngineTest, NestedRoutineRunsToItsEndInsideTheOuterOne) {
  GameObject& o = engine.create_object("T");
  Timed& t = o.add_component<Timed>();
  RoutineHandle h = t.start_routine(t.Outer());
  EXPECT_TRUE(t.is_routine_running(h));
  run_frames(engine, 60, 1.0f / 60);
  ASSERT_EQ(t.resumed.size(), 3u);
  EXPECT_EQ(t.resumed[0], -1);
  EXPECT_EQ(t.resumed[1], -1);
  EXPECT_NEAR(t.resumed[2], 1.0, 0.02);
  EXPECT_FALSE(t.is_routine_running(h));
}

TEST_F(EngineTest, RoutineStopsByHandleByDeactivationAndByDestroy) {
  GameObject& parent = engine.create_object("P");
  GameObject& child = engine.create_object("C", &parent.transform());
  Timed& a = parent.add_component<Timed>();
  Timed& b = child.add_component<Timed>();
  RoutineHandle ha = a.start_routine(a.Wait(0.5f));
  RoutineHandle hb = b.start_routine(b.Wait(0.5f));
  a.stop_routine(ha);
  EXPECT_FALSE(a.is_routine_running(ha));
  parent.set_active(false);  // the child is inactive in the hierarchy: its routine ends
  EXPECT_FALSE(b.is_routine_running(hb));
  EXPECT_FALSE(child.active_in_hierarchy());
  // Activating the parent again does not bring a stopped routine back: both lists are still empty
  // after the frames below. A new routine can be started on the child, and its handle differs from
  // the empty one.
  parent.set_active(true);
  run_frames(engine, 60);
  EXPECT_TRUE(a.resumed.empty());
  EXPECT_TRUE(b.resumed.empty());
  EXPECT_FALSE(b.start_routine(b.Wait(1)) == RoutineHandle{});
  Ref<Timed> rb(&b);
  Ref<GameObject> rc(&child);
  // Destroying the parent takes its child and the child's components along, so references to both
  // must turn empty although neither was named in the call.
  engine.destroy(parent);
  EXPECT_TRUE(rb) << "destroy takes effect at the end of the frame";
  engine.run_frame(1.0f / 60);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  EXPECT_EQ(engine.find("C"), nullptr);
}

// An address alone cannot tell an old object from a new one in the same memory. The reference to A
// must stay empty even when B gets A's slot, while a reference taken to B works.
TEST_F(EngineTest, RefOfARecycledSlotStaysEmpty) {
  GameObject& a = engine.create_object("A");
  Ref<GameObject> ra(&a);
  engine.destroy(a);
  engine.run_frame(0.01f);
  GameObject& b = engine.create_object("B");  // likely reuses the slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(&b).get(), &b);
}

struct Loaded : Component {
  std::vector<std::string> names;
  void on_create() override {
    // The component is passed along with the function, which captures this. The list gets one name
    // per scene loaded from now on, so the Menu load before this component existed is absent from
    // it.
    Engine::current().on_scene_loaded(*this, [this](Scene& s) { names.push_back(s.name()); });
  }
};

TEST_F(EngineTest, ScenesLoadAtFrameEndAsyncHoldsAtNinetyAndKeptObjectsSurvive) {
  engine.register_scene("Menu", 1, [](Scene&) { create_object("MenuThing"); });
  engine.register_scene("Play", 2, [](Scene&) { create_object("PlayThing"); });
  ASSERT_TRUE(engine.load_scene_now("Menu"));
  GameObject& keeper = engine.create_object("Keeper");
  Loaded& l = keeper.add_component<Loaded>();
  // Keeper is made while Menu is active and would go away with that scene without this call.
  engine.dont_destroy_on_load(keeper);
  // Scenes can be asked for by number or by name. The call reports success at once, but the swap
  // waits for the end of the frame, so MenuThing is still found on the next line.
  ASSERT_TRUE(engine.load_scene(2));
  EXPECT_NE(engine.find("MenuThing"), nullptr);
  engine.run_frame(0.01f);
  EXPECT_EQ(engine.active_scene().name(), "Play");
  EXPECT_EQ(engine.find("MenuThing"), nullptr);
  EXPECT_NE(engine.find("Keeper"), nullptr);
  EXPECT_EQ(l.names, std::vector<std::string>{"Play"});

  auto op = engine.load_scene_async("Menu");
  // With activation held back, loading stops at 0.9 and the old scene stays active however many
  // frames pass. Setting the flag lets the next frame finish the load.
  op->allow_scene_activation = false;
  run_frames(engine, 10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(engine.active_scene().name(), "Play");
  op->allow_scene_activation = true;
  engine.run_frame(0.01f);
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(engine.active_scene().name(), "Menu");
  EXPECT_EQ(l.names, (std::vector<std::string>{"Play", "Menu"}));
  EXPECT_FALSE(engine.load_scene("Nowhere"));
}

// A name with slashes is followed from parent to child, and a bare name matches a nested object
// too. Title and PausePanel are both inactive here through set_active on the panel, and are found
// all the same.
TEST_F(EngineTest, FindsByPathAndFirstNameIncludingInactive) {
  GameObject& root = engine.create_object("HUD");
  GameObject& panel = engine.create_object("PausePanel", &root.transform());
  engine.create_object("Title", &panel.transform());
  panel.set_active(false);
  EXPECT_EQ(engine.find("HUD/PausePanel/Title"), panel.find_child("Title"));
  EXPECT_EQ(engine.find("PausePanel"), &panel);
  EXPECT_EQ(engine.find("HUD/Missing"), nullptr);
}

TEST_F(EngineTest, RememberedComponentLookupsFollowAddsAndDestroys) {
  struct Base : Component {};
  struct Derived : Base {};
  GameObject& o = engine.create_object("Holder");
  // This miss matters: if the empty answer were remembered and not dropped by the add that
  // follows, the next lookup would still return null.
  EXPECT_EQ(o.get_component<Base>(), nullptr);
  auto& first = o.add_component<Derived>();
  EXPECT_EQ(o.get_component<Base>(), &first) << "found through its base, after a lookup found nothing";
  const std::uint64_t tree = GameObject::tree_version();
  auto& second = o.add_component<Base>();
  EXPECT_NE(GameObject::tree_version(), tree);
  // With two matches the component added first wins, even though it matches through its base class
  // and the second matches exactly.
  EXPECT_EQ(o.get_component<Base>(), &first);
  engine.destroy(first);
  EXPECT_EQ(o.get_component<Base>(), &second) << "a component marked for destroying is no longer found";
  EXPECT_EQ(o.get_component<Derived>(), nullptr);
  run_frames(engine, 1);
  EXPECT_EQ(o.get_component<Base>(), &second);
  engine.destroy(second);
  run_frames(engine, 1);
  EXPECT_EQ(o.get_component<Base>(), nullptr);
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTimeAndAreCapped) {
  struct Counter : Component {
    int steps = 0;
    void on_fixed_update() override { ++steps; }
  };
  GameObject& o = engine.create_object("O");
  Counter& c = o.add_component<Counter>();
  // A frame of zero length starts the component without a physics step, so the 50 frames that
  // follow give exactly 50 fixed updates.
  engine.run_frame(0);  // start
  run_frames(engine, 50, 0.02f);
  EXPECT_EQ(c.steps, 50);
  engine.set_time_scale(0.5f);
  // At half speed 50 frames of 0.02 s advance 0.5 s, which holds 25 steps of 0.02 s: 50 + 25 = 75.
  run_frames(engine, 50, 0.02f);
  EXPECT_EQ(c.steps, 75);
  engine.set_time_scale(1);
  // Five seconds would need 250 steps; the frame stops at the cap instead of running them all.
  engine.run_frame(5.0f);
  EXPECT_EQ(c.steps, 75 + Engine::kMaxPhysicsStepsPerFrame);
}

}  // namespace

namespace {

struct Named : Component {
  explicit Named(std::string n) : name(std::move(n)) {}
  void on_update() override { trace(name); }
  std::string name;
};

// Updates follow the order in which objects were created, with objects kept across loads after
// those of the scene. Kept is made before Late and yet walks after it.
TEST_F(EngineTest, WalkFollowsSceneOrderWhateverOrderComponentsWokeIn) {
  GameObject& first = engine.create_object("First");
  GameObject& second = engine.create_object("Second");
  second.add_component<Named>("second");
  GameObject& kept = engine.create_object("Kept");
  kept.add_component<Named>("kept");
  engine.dont_destroy_on_load(kept);
  GameObject& late = engine.create_object("Late");
  late.add_component<Named>("late");
  first.add_component<Named>("first");  // an older object woken last still walks first
  GameObject& hidden = engine.create_object("Hidden");
  hidden.add_component<Named>("hidden");
  hidden.set_active(false);
  engine.run_frame(0.01f);  // first frame: the starts
  log.clear();
  engine.run_frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late", "kept"}));
  // Once active, Hidden takes its place by creation order, before Kept, and gets its update in
  // that very frame. Two frames are logged to show that the order holds.
  hidden.set_active(true);
  first.set_active(false);
  log.clear();
  engine.run_frame(0.01f);
  engine.run_frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "late", "hidden", "kept", "second", "late", "hidden", "kept"}));
}

}  // namespace

namespace {

// Each walk of the frame reaches a component through the hooks its class or a base overrides.
struct UpdateOnly : Component {
  void on_update() override { trace("update"); }
};
// Overrides nothing itself, so its update is found only if the engine looks at inherited
// overrides.
struct InheritsUpdate : UpdateOnly {};
struct LateOnly : Component {
  void on_late_update() override { trace("late"); }
};
struct FixedOnly : Component {
  void on_fixed_update() override { trace("fixed"); }
};

TEST_F(EngineTest, EachWalkReachesTheHooksAClassOrItsBaseOverrides) {
  GameObject& o = engine.create_object("O");
  // The components are added out of phase order on purpose: the log must follow fixed, update,
  // late and not the order of adding.
  o.add_component<LateOnly>();
  o.add_component<InheritsUpdate>();
  o.add_component<FixedOnly>();
  o.add_component<UpdateOnly>();
  engine.run_frame(0.02f);  // first frame: the starts
  log.clear();
  engine.run_frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "update", "late"}));
}

}  // namespace
