#pragma once
// The engine: owns the scenes and their objects, runs frames, routines and scheduled calls,
// and hosts the services (physics, drawing, sound) plugged into the frame as subsystems.
#include <array>
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"

namespace platform {

// A service that takes part in the frame. Each hook runs at its place in Engine::run_frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Right after this frame's input is known: pointer events reach their targets here.
  virtual void after_input() {}
  // One simulation step of `dt` seconds, after the physics-step hooks; delivers its events.
  virtual void physics_step(float /*dt*/) {}
  // Draws the frame.
  virtual void render() {}
  // After destroys and scene changes: the last hook of the frame.
  virtual void end_frame() {}
};

// Builds a new object's content: components, fields and children. A template is a builder.
using Template = std::function<void(GameObject&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Asked for by every component many times a frame: read inline.
  static Engine& current() {
    assert(current_ && "no engine is running");
    return *current_;
  }
  static Engine* current_or_null() { return current_; }

  // Runs one frame of `unscaled_dt` seconds, in the order documented in engine.cpp.
  void run_frame(float unscaled_dt);

  // --- Time ----------------------------------------------------------------------------------
  float delta_time() const { return in_physics_step_ ? fixed_delta_time_ : delta_time_; }
  float unscaled_delta_time() const { return unscaled_delta_time_; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  float fixed_delta_time() const { return fixed_delta_time_; }
  std::uint64_t frame_count() const { return frame_count_; }
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  Input& input() { return input_; }

  // --- Subsystems ----------------------------------------------------------------------------
  template <class T>
  T& add_subsystem(std::unique_ptr<T> s) {
    T& ref = *s;
    subsystems_.push_back({&typeid(T), std::move(s)});
    return ref;
  }
  // Asked for many times a frame: the type's own record is looked for first, since comparing
  // two types' names spells them out.
  template <class T>
  T* subsystem() const {
    const std::type_info& wanted = typeid(T);
    for (const auto& e : subsystems_) {
      if (e.info == &wanted) return static_cast<T*>(e.ptr.get());
    }
    for (const auto& e : subsystems_) {
      if (*e.info == wanted) return static_cast<T*>(e.ptr.get());
    }
    return nullptr;
  }
  void remove_subsystem(Subsystem* s);

  // --- Objects -------------------------------------------------------------------------------
  GameObject& create_object(std::string name, Transform* parent = nullptr);
  GameObject& instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr,
                          std::string name = "Object");
  void destroy(GameObject& o);
  void destroy(Component& c);
  void destroy(GameObject& o, float delay_seconds);
  void dont_destroy_on_load(GameObject& o);
  // `path`: names from a scene root joined by "/", or one name for the first object of that
  // name anywhere in the active scene and then the kept objects. Inactive objects are found.
  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> find_with_tag(std::string_view tag) const;
  // Active scene first, then the kept objects.
  std::vector<GameObject*> all_objects() const;
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const {
    for (GameObject* o : all_objects()) {
      if (!include_inactive && !o->active_in_hierarchy()) continue;
      if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
  }

  // Builder scope: creation hooks of objects made inside it run when the outermost scope ends.
  void begin_build();
  void end_build();

  // --- Scenes --------------------------------------------------------------------------------
  void register_scene(std::string name, int build_index, SceneBuilder builder);
  bool has_scene(std::string_view name) const;
  const std::vector<SceneEntry>& registered_scenes() const { return scene_entries_; }
  // Loads at the end of the current frame; false when no such scene is registered.
  bool load_scene(std::string_view name);
  bool load_scene(int build_index);
  std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
  std::shared_ptr<AsyncLoad> load_scene_async(int build_index);
  // Loads at once; for program start-up and tests, outside a frame.
  bool load_scene_now(std::string_view name);
  Scene& active_scene() { return *active_scene_; }
  Scene& kept_scene() { return *kept_scene_; }
  // The handler runs after each load, with the new scene, while `owner` lives.
  void on_scene_loaded(Component& owner, std::function<void(Scene&)> handler);

  // --- Used by Component ---------------------------------------------------------------------
  RoutineHandle start_routine(Component& owner, Routine routine);
  void stop_routine(RoutineHandle h);
  void stop_routines_of(const Component& owner);
  bool is_routine_running(RoutineHandle h) const;
  void schedule_call(Component& owner, std::string_view name, float delay, float repeat, bool repeating);
  void cancel_calls(const Component& owner, std::string_view name, bool all);
  bool has_scheduled_call(const Component& owner, std::string_view name) const;
  // Lifecycle of one component inside a live object.
  void activate_component(Component& c);
  void deactivate_component(Component& c);
  bool building() const { return build_depth_ > 0; }
  std::uint64_t next_serial() { return ++next_serial_; }

 private:
  struct SubsystemEntry {
    const std::type_info* info;
    std::unique_ptr<Subsystem> ptr;
  };
  struct RoutineEntry {
    std::uint64_t id;
    Ref<Component> owner_ref;
    const Component* owner;
    Routine::Handle root;
    bool dead = false;
    bool stop_requested = false;
  };
  struct ScheduledCall {
    Ref<Component> owner_ref;
    const Component* owner;
    std::string name;
    double due;
    float repeat;
    bool repeating;
    bool dead = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct SceneLoadedHandler {
    Ref<Component> owner;
    std::function<void(Scene&)> fn;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncLoad> async;
  };

  void run_physics_steps();
  void run_starts();
  void run_updates();
  void run_late_updates();
  void run_scheduled_calls();
  void run_routines();
  void run_destroys();
  void run_scene_change();
  void resume_routine(RoutineEntry& e);
  void destroy_now(GameObject& o);
  void destroy_component_now(Component& c);
  void finish_component(Component& c);
  void remove_from_scene(GameObject& o);
  void clear_scene(Scene& s);
  void build_scene(const SceneEntry& entry);
  const SceneEntry* scene_entry(std::string_view name) const;
  const SceneEntry* scene_entry(int build_index) const;
  template <class F>
  void for_each_live_component(std::size_t list, F&& f);
  void add_to_live_list(Component& c);
  void tidy_live_list();

  Input input_;
  std::vector<SubsystemEntry> subsystems_;
  std::vector<SceneEntry> scene_entries_;
  std::unique_ptr<Scene> active_scene_;
  std::unique_ptr<Scene> kept_scene_;
  std::vector<SceneLoadedHandler> scene_loaded_handlers_;
  std::vector<PendingLoad> pending_loads_;

  std::vector<Ref<Component>> pending_start_;
  // One list per every-frame hook (update, after-frame, physics step) of the live components
  // that override it, in walk order (active scene, then kept objects; by object creation, then
  // attachment), so that a frame walks only what has hooks to run. Entries that stopped being
  // live stay until the end of the frame and are skipped. Those that become live join through
  // `joining`, merged into place before the next walk, so that a car waking never re-sorts the
  // whole list.
  struct WalkList {
    std::vector<Component*> live;
    std::vector<Component*> joining;
    bool unsorted = false;
  };
  static constexpr std::size_t kWalkLists = 3;
  std::array<WalkList, kWalkLists> walk_lists_;
  std::uint64_t next_serial_ = 0;
  std::vector<RoutineEntry> routines_;
  std::vector<ScheduledCall> calls_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::vector<Ref<GameObject>> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;
  std::vector<GameObject*> built_objects_;
  bool scene_gaps_ = false;  // a removed object left an empty slot in a scene's list
  int build_depth_ = 0;
  std::uint64_t next_routine_id_ = 1;
  std::uint64_t running_routine_ = 0;

  float time_scale_ = 1;
  float delta_time_ = 0;
  float unscaled_delta_time_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  float fixed_delta_time_ = 0.02f;
  float physics_accumulator_ = 0;
  bool in_physics_step_ = false;
  std::uint64_t frame_count_ = 0;
  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

// Shorthands for game code; all act on the current engine.
GameObject& create_object(std::string name, Transform* parent = nullptr);
GameObject& instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr,
                        std::string name = "Object");
void destroy(GameObject* o);
void destroy(Component* c);
void destroy(GameObject* o, float delay_seconds);
void dont_destroy_on_load(GameObject& o);
GameObject* find_object(std::string_view path);

class SceneManager {
 public:
  static bool load(std::string_view name) { return Engine::current().load_scene(name); }
  static bool load(int build_index) { return Engine::current().load_scene(build_index); }
  static std::shared_ptr<AsyncLoad> load_async(std::string_view name) {
    return Engine::current().load_scene_async(name);
  }
  static std::shared_ptr<AsyncLoad> load_async(int build_index) {
    return Engine::current().load_scene_async(build_index);
  }
  static Scene& active_scene() { return Engine::current().active_scene(); }
};

}  // namespace platform
