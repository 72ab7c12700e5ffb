#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks below; a component overrides
// the ones it needs. Hook order within a frame is fixed by Engine::run_frame.
// Include "platform/core/game_object.hpp" to use the template members.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, and its object is active in the hierarchy.
  bool is_active_and_enabled() const;

  template <class T>
  T* get_component() const;

  // --- Hooks -------------------------------------------------------------------------------
  virtual void on_create() {}        // once, when the component first becomes part of a live object
  virtual void on_start() {}         // once, before its first every-frame hook
  virtual void on_update() {}        // every frame
  virtual void on_late_update() {}   // every frame, after all updates, routines and scheduled calls
  virtual void on_fixed_update() {}  // every physics step, before the simulation step
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_trigger_stay(Collider& /*other*/) {}
  virtual void on_trigger_exit(Collider& /*other*/) {}
  virtual void on_collision_enter(const Collision& /*collision*/) {}

  // --- Routines ----------------------------------------------------------------------------
  // Runs the body at once up to its first wait; ends when stopped, or when this component's
  // object is destroyed or deactivated, or this component is destroyed.
  RoutineHandle start_routine(Routine routine);
  void stop_routine(RoutineHandle handle);
  void stop_all_routines();
  bool is_routine_running(RoutineHandle handle) const;

  // --- Calls scheduled by name -------------------------------------------------------------
  // A component names the members that may be scheduled ("Tolvo", "SaveFuel2").
  void define_call(std::string name, std::function<void()> fn);
  void invoke(std::string_view name, float delay_seconds);
  void invoke_repeating(std::string_view name, float delay_seconds, float repeat_seconds);
  void cancel_invoke(std::string_view name);
  void cancel_all_invokes();
  bool is_invoking(std::string_view name) const;
  // Runs a defined call now; false when the name is not defined.
  bool call_by_name(std::string_view name);

  // --- Engine bookkeeping ------------------------------------------------------------------
  bool created() const { return created_; }
  bool started() const { return started_; }
  bool destroy_pending() const { return destroy_pending_; }
  std::uint64_t serial() const { return serial_; }

  // The hooks a component's class overrides (found from its type when it is added): the frame
  // walks it only for the every-frame hooks it has, one walk each, and the physics tells it only
  // the events it hears, so that a city of colliders and renderers costs the frame nothing.
  enum Hook : std::uint8_t {
    kUpdateHook = 1,
    kLateUpdateHook = 2,
    kFixedUpdateHook = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
    kCollisionEnterHook = 64,
  };
  static constexpr std::uint8_t kAllHooks = 127;
  std::uint8_t hooks() const { return hooks_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // created, enabled and in an active object: on_enable has run
  bool destroy_pending_ = false;
  bool in_live_list_ = false;
  std::uint8_t hooks_ = kAllHooks;
  std::uint64_t serial_ = 0;  // order of attachment, for the engine's walk
  std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

}  // namespace platform
