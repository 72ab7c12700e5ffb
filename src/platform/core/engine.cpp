/*
 * Owns the scenes and their objects and drives components, routines, scheduled calls and
 * subsystems through a fixed frame order. Activating a component puts it in the walk lists of its
 * hooks and in the start queue, which the phases of run_frame then read. Destroys and ordinary
 * scene loads are queued and carried out at the end of the frame, while load_scene_now rebuilds
 * the active scene at once. Tables that outlive a call refer to objects and components through Ref
 * handles, tested before use because the target may be gone by then.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "platform/core/log.hpp"

namespace platform {

Engine::Engine()
    : active_scene_(std::make_unique<Scene>("", -1)), kept_scene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // Engines nest: the destructor puts the previous one back, so they must be destroyed in the
  // reverse order of their creation.
  previous_ = current_;
  current_ = this;
}

Engine::~Engine() {
  // Objects go first, while the subsystems their components talk to still exist.
  clear_scene(*active_scene_);
  clear_scene(*kept_scene_);
  // Destroying a coroutine handle is what frees its frame; dropping the entry would not. Dead
  // entries had theirs destroyed earlier and must not be destroyed twice.
  for (RoutineEntry& r : routines_) {
    if (!r.dead && r.root) r.root.destroy();
  }
  routines_.clear();
  subsystems_.clear();
  current_ = previous_;
}

// One frame. The order is the contract that every component relies on:
//  1. input: what the backend or script fed since the last frame becomes this frame's state,
//     and pointer events reach the interface elements under them;
//  2. physics steps: as many 0.02 s steps of scaled time as have accrued (capped), each running
//     the physics-step hooks, then the simulation, then the simulation's buffered trigger and
//     collision events (game code never runs inside the simulation itself);
//  3. first-frame hooks of components that became live, then every-frame hooks, in scene order
//     (active scene, then the kept objects);
//  4. scheduled calls that are due, then routines that are due; a routine started during this
//     pass first resumes in the next frame;
//  5. after-frame hooks, so that cameras follow what moved in 2-4;
//  6. drawing, of the frame as it now stands;
//  7. destroys requested during the frame, then a pending scene change, last, so that nothing
//     above ever sees a half-destroyed object or a half-built scene.
// Each walk goes over a snapshot of the object list: objects created during a walk join the next
// one; an object whose destroy is pending gets no more hooks but its disable and destroy.
void Engine::run_frame(float unscaled_dt) {
  // A negative frame time counts as zero, so the unscaled clock never runs backwards.
  unscaled_dt = std::max(unscaled_dt, 0.0f);
  ++frame_count_;
  unscaled_delta_time_ = unscaled_dt;
  delta_time_ = unscaled_dt * time_scale_;
  time_ += delta_time_;
  unscaled_time_ += unscaled_dt;

  input_.begin_frame();
  for (auto& s : subsystems_) s.ptr->after_input();
  run_physics_steps();
  run_starts();
  run_updates();
  run_scheduled_calls();
  run_routines();
  run_late_updates();
  for (auto& s : subsystems_) s.ptr->render();
  run_destroys();
  run_scene_change();
  for (auto& s : subsystems_) s.ptr->end_frame();
}

namespace {
// Sorts objects of the active scene before kept ones, then by the object's serial, then by the
// component's serial, so components of one object stay together in order of attachment.
struct WalkOrder {
  const Scene* kept;
  bool operator()(const Component* a, const Component* b) const {
    auto key = [this](const Component* c) {
      const GameObject& o = c->game_object();
      return std::tuple(o.scene() == kept ? 1 : 0, o.serial(), c->serial());
    };
    return key(a) < key(b);
  }
};

// The walk list of each every-frame hook, by its index in Engine::walk_lists_.
constexpr std::uint8_t kListHooks[] = {Component::kUpdateHook, Component::kLateUpdateHook, Component::kFixedUpdateHook};
constexpr std::size_t kUpdateList = 0, kLateUpdateList = 1, kFixedUpdateList = 2;
}  // namespace

// Brings the list into order and calls f on its eligible entries. Joiners are sorted by themselves
// and merged in, which avoids sorting the whole list again: live serials 1, 4, 9 with joiners 7, 2
// become 1, 2, 4, 7, 9.
template <class F>
void Engine::for_each_live_component(std::size_t list, F&& f) {
  const WalkOrder order{kept_scene_.get()};
  WalkList& w = walk_lists_[list];
  if (w.unsorted) {
    std::stable_sort(w.live.begin(), w.live.end(), order);
    w.unsorted = false;
  }
  if (!w.joining.empty()) {
    std::stable_sort(w.joining.begin(), w.joining.end(), order);
    const auto old_size = static_cast<std::ptrdiff_t>(w.live.size());
    w.live.insert(w.live.end(), w.joining.begin(), w.joining.end());
    w.joining.clear();
    std::inplace_merge(w.live.begin(), w.live.begin() + old_size, w.live.end(), order);
  }
  // Components that become live during the walk join the next walk.
  std::size_t n = w.live.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = w.live[i];
    // Entries are tested at their turn, since an earlier hook in the same walk may have disabled
    // or destroyed them. Requiring started_ also keeps a new component out of the physics-step
    // hooks, which run before run_starts, until the next frame.
    if (c->live_ && c->started_ && !c->destroy_pending_ && !c->owner_->destroy_pending_) f(*c);
  }
}

void Engine::add_to_live_list(Component& c) {
  // One flag covers all three lists. A component switched off and on again before the next tidy
  // still has its entries, and the flag keeps it from being added twice and called twice per walk.
  if (c.in_live_list_ || (c.hooks_ & (kListHooks[0] | kListHooks[1] | kListHooks[2])) == 0) return;
  c.in_live_list_ = true;
  for (std::size_t k = 0; k < kWalkLists; ++k) {
    if (c.hooks_ & kListHooks[k]) walk_lists_[k].joining.push_back(&c);
  }
}

// Runs before any component is deleted, so that the lists never hold a freed one.
void Engine::tidy_live_list() {
  // Clearing the flag lets the component join again if it is reactivated later. What the test
  // reads doesn't change during the pass, so the component gets the same answer in each list that
  // holds it.
  auto gone = [](Component* c) {
    bool keep = c->live_ && !c->destroy_pending_ && !c->owner_->destroy_pending_;
    if (!keep) c->in_live_list_ = false;
    return !keep;
  };
  for (WalkList& w : walk_lists_) {
    std::erase_if(w.live, gone);
    std::erase_if(w.joining, gone);
  }
}

void Engine::run_physics_steps() {
  // Scaled time is collected here, and what is left over carries into the next frame. With 0.02 s
  // steps, a 0.05 s frame runs two steps and leaves 0.01 s; a time scale of 0 adds nothing.
  physics_accumulator_ += delta_time_;
  int steps = 0;
  // A small tolerance keeps 1/50 s frames from skipping a step through rounding.
  while (physics_accumulator_ + 1e-6f >= fixed_delta_time_ && steps < kMaxPhysicsStepsPerFrame) {
    physics_accumulator_ -= fixed_delta_time_;
    ++steps;
    in_physics_step_ = true;
    for_each_live_component(kFixedUpdateList, [](Component& c) { c.on_fixed_update(); });
    for (auto& s : subsystems_) s.ptr->physics_step(fixed_delta_time_);
    in_physics_step_ = false;
  }
  // After a long stall at most one step's worth of time is carried over. Without this the backlog
  // would keep the following frames at the cap.
  if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = std::min(physics_accumulator_, fixed_delta_time_);
}

void Engine::run_starts() {
  std::vector<Ref<Component>> batch;
  // Taking the queue away first means that components activated by an on_start land in the next
  // batch, and that the loop is not disturbed by the additions.
  batch.swap(pending_start_);
  for (Ref<Component>& r : batch) {
    Component* c = r.get();
    // A component disabled and enabled again before its start is queued twice; started_ stops the
    // second entry. One that isn't live is dropped here, and activate_component queues it again
    // when it comes back.
    if (!c || c->started_ || !c->live_ || c->destroy_pending_) continue;
    c->started_ = true;
    c->on_start();
  }
}

void Engine::run_updates() {
  for_each_live_component(kUpdateList, [](Component& c) { c.on_update(); });
}

void Engine::run_late_updates() {
  for_each_live_component(kLateUpdateList, [](Component& c) { c.on_late_update(); });
}

void Engine::run_scheduled_calls() {
  // The count is taken once, so a call scheduled by another call waits for the next frame, even
  // with no delay.
  std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].dead) continue;
    Component* owner = calls_[i].owner_ref.get();
    if (!owner || owner->destroy_pending_) {
      calls_[i].dead = true;
      continue;
    }
    if (time_ + 1e-9 < calls_[i].due) continue;
    if (calls_[i].repeating) {
      // The next due time builds on the last one, not on the current time, so the rate doesn't
      // drift: due at 1.0 with a repeat of 0.5 and run at 1.1, it is next due at 1.5. An overdue
      // call catches up by one run per frame. A repeat of zero or less runs it in each frame.
      calls_[i].due = calls_[i].repeat > 0 ? calls_[i].due + calls_[i].repeat : time_;
    } else {
      // The entry is updated before the call is made, so the called function can cancel or
      // reschedule itself without being overwritten afterwards.
      calls_[i].dead = true;
    }
    std::string name = calls_[i].name;  // the call may schedule more and move the table
    owner->call_by_name(name);
  }
  // Dead entries are swept after the loop, because erasing inside it would shift the indices.
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const ScheduledCall& c) { return c.dead; }),
               calls_.end());

  std::size_t d = delayed_destroys_.size();
  for (std::size_t i = 0; i < d; ++i) {
    if (time_ + 1e-9 >= delayed_destroys_[i].due) {
      // This just queues the object; run_destroys removes it later in the same frame.
      if (GameObject* o = delayed_destroys_[i].object.get()) destroy(*o);
      // An empty Ref marks the entry as finished. The sweep below thereby also drops entries whose
      // object went away by other means.
      delayed_destroys_[i].object.reset();
    }
  }
  delayed_destroys_.erase(std::remove_if(delayed_destroys_.begin(), delayed_destroys_.end(),
                                         [](const DelayedDestroy& x) { return !x.object; }),
                          delayed_destroys_.end());
}

namespace {
// A routine waiting for another one holds it as its child. The innermost one carries the actual
// wait, so that is the one to test and resume.
Routine::Handle leaf_of(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

void Engine::run_routines() {
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    // A routine whose owner no longer exists is destroyed without being resumed, as its body may
    // use the owner.
    if (!routines_[i].owner_ref) {
      routines_[i].root.destroy();
      routines_[i].dead = true;
      continue;
    }
    Routine::Handle leaf = leaf_of(routines_[i].root);
    auto& p = leaf.promise();
    // A routine marked with the current frame has already had its turn and waits for a later one.
    if (p.resume_frame >= frame_count_) continue;
    bool due = false;
    switch (p.wait) {
      case Routine::WaitKind::None:
      case Routine::WaitKind::NextFrame:
        due = true;
        break;
      case Routine::WaitKind::GameTime:
        // The small slack lets a wait that misses its time through rounding end in this frame
        // rather than the next.
        due = time_ + 1e-9 >= p.resume_at;
        break;
      case Routine::WaitKind::RealTime:
        due = unscaled_time_ + 1e-9 >= p.resume_at;
        break;
      case Routine::WaitKind::Until:
        // An empty condition counts as met, so such a wait cannot last forever.
        due = !p.until || p.until();
        break;
    }
    if (due) resume_routine(routines_[i]);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.dead; }),
                  routines_.end());
}

// Runs the innermost routine up to its next wait and then tidies its entry. The id and root are
// copied first because e may dangle once the body has run.
void Engine::resume_routine(RoutineEntry& e) {
  std::uint64_t id = e.id;
  Routine::Handle root = e.root;
  // A body may start another routine, which runs nested inside this call, so the outer id is kept
  // and put back.
  std::uint64_t outer = running_routine_;
  running_routine_ = id;
  leaf_of(root).resume();
  running_routine_ = outer;
  // `e` may have moved if the routine started others; find it again.
  for (RoutineEntry& r : routines_) {
    if (r.id != id) continue;
    // A stop the routine asked for on itself is carried out here, when it has suspended and its
    // frame may be destroyed.
    if (r.stop_requested || root.done()) {
      root.destroy();
      r.dead = true;
    }
    break;
  }
}

RoutineHandle Engine::start_routine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  RoutineEntry e{next_routine_id_++, Ref<Component>(&owner), &owner, routine.release()};
  e.root.promise().resume_frame = 0;
  std::uint64_t id = e.id;
  routines_.push_back(e);
  // The body runs up to its first wait before the caller gets the handle. A body without a wait
  // has already finished by then, and is_routine_running gives false for it.
  resume_routine(routines_.back());
  return RoutineHandle{id};
}

// The entry stays in the table, marked dead, until run_routines sweeps it; erasing it here would
// shift the indices of a pass in progress. An unknown or finished id does nothing.
void Engine::stop_routine(RoutineHandle h) {
  for (RoutineEntry& r : routines_) {
    if (r.id != h.id || r.dead) continue;
    if (running_routine_ == r.id) {
      r.stop_requested = true;  // destroyed once it suspends
    } else {
      r.root.destroy();
      r.dead = true;
    }
    return;
  }
}

void Engine::stop_routines_of(const Component& owner) {
  for (RoutineEntry& r : routines_) {
    if (r.dead || r.owner != &owner) continue;
    if (running_routine_ == r.id) {
      r.stop_requested = true;
    } else {
      r.root.destroy();
      r.dead = true;
    }
  }
}

bool Engine::is_routine_running(RoutineHandle h) const {
  for (const RoutineEntry& r : routines_) {
    if (r.id == h.id) return !r.dead && !r.stop_requested;
  }
  return false;
}

void Engine::schedule_call(Component& owner, std::string_view name, float delay, float repeat, bool repeating) {
  // A negative delay counts as none. The due time is in game time, so a time scale of 0 holds the
  // call back.
  calls_.push_back(
      {Ref<Component>(&owner), &owner, std::string(name), time_ + std::max(delay, 0.0f), repeat, repeating});
}

// Calls are just marked, since this may run from inside a scheduled call; run_scheduled_calls
// erases them. With `all` set the name is ignored.
void Engine::cancel_calls(const Component& owner, std::string_view name, bool all) {
  for (ScheduledCall& c : calls_) {
    if (c.owner == &owner && (all || c.name == name)) c.dead = true;
  }
}

bool Engine::has_scheduled_call(const Component& owner, std::string_view name) const {
  for (const ScheduledCall& c : calls_) {
    // An empty name asks whether the owner has any call waiting.
    if (!c.dead && c.owner == &owner && (name.empty() || c.name == name) && c.owner_ref) return true;
  }
  return false;
}

// --- Component lifecycle ------------------------------------------------------------------

void Engine::activate_component(Component& c) {
  if (c.destroy_pending_) return;
  // on_create depends on neither the enabled flag nor the object's active state, and created_
  // limits it to one run however often the component is activated.
  if (!c.created_) {
    c.created_ = true;
    c.on_create();
  }
  // Tested after on_create, because that hook may have disabled the component, deactivated its
  // object or asked for its destruction.
  if (c.enabled_ && !c.live_ && c.owner_->active_in_hierarchy_ && !c.destroy_pending_) {
    // Set before on_enable, so that a hook which leads back here does not enable the component a
    // second time.
    c.live_ = true;
    add_to_live_list(c);
    c.on_enable();
    if (!c.started_) pending_start_.emplace_back(&c);
  }
}

void Engine::deactivate_component(Component& c) {
  if (c.live_) {
    // The walk lists keep the entry until the next tidy; until then the cleared flag makes the
    // walks pass over it.
    c.live_ = false;
    c.on_disable();
  }
  stop_routines_of(c);
}

// Runs the closing hooks: on_disable if the component is live, then on_destroy if on_create ever
// ran. Routines and calls are cancelled last, so that anything the hooks themselves started goes
// too.
void Engine::finish_component(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.on_disable();
  }
  if (c.created_) c.on_destroy();
  stop_routines_of(c);
  cancel_calls(c, {}, true);
}

// --- Objects ------------------------------------------------------------------------------

GameObject& Engine::create_object(std::string name, Transform* parent) {
  Scene* scene = active_scene_.get();
  // A child joins its parent's scene, so an object created under a kept one is kept as well.
  if (parent && parent->game_object().scene()) scene = parent->game_object().scene();
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject& o = *owned;
  o.serial_ = next_serial();
  o.set_scene(scene);
  scene->objects_.push_back(std::move(owned));
  if (parent) o.transform().set_parent(parent, false);
  // During a build the object is noted down, and end_build activates its components once the whole
  // tree stands.
  if (build_depth_ > 0) built_objects_.push_back(&o);
  return o;
}

GameObject& Engine::instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent, std::string name) {
  // The bracket holds back activation until the template has finished, so that on_create sees the
  // complete object with its position set.
  begin_build();
  GameObject& o = create_object(std::move(name), parent);
  if (parent) {
    // Under a parent the pose is given in world space; without one, local and world space are the
    // same.
    o.transform().set_position(position);
    o.transform().set_rotation(rotation);
  } else {
    o.transform().set_local_position(position);
    o.transform().set_local_rotation(rotation);
  }
  if (t) t(o);
  end_build();
  return o;
}

void Engine::begin_build() { ++build_depth_; }

void Engine::end_build() {
  assert(build_depth_ > 0);
  // Builds may nest, and only the outermost one activates. A template that instantiates another
  // thus brings up both together.
  if (--build_depth_ > 0) return;
  std::vector<GameObject*> built;
  // Emptied before any hook runs, so that builds started by those hooks collect their own objects.
  built.swap(built_objects_);
  std::vector<Ref<GameObject>> refs(built.begin(), built.end());
  for (Ref<GameObject>& r : refs) {
    GameObject* o = r.get();
    if (!o || o->destroy_pending_) continue;
    // Settle the hierarchy flags the builder may have changed.
    GameObject* p = o->parent();
    // Flags are settled for the whole batch before the first hook runs. The batch is in creation
    // order, so a parent created before its child is settled before it.
    o->active_in_hierarchy_ = o->active_self_ && (!p || p->active_in_hierarchy_);
  }
  for (Ref<GameObject>& r : refs) {
    GameObject* o = r.get();
    if (!o || o->destroy_pending_ || !o->active_in_hierarchy_) continue;
    // The index and size are read afresh each time, because on_create may add components to this
    // same object.
    for (std::size_t j = 0; j < o->components_.size(); ++j) activate_component(*o->components_[j]);
  }
}

// Queues the object itself and marks its whole subtree, which silences the descendants' hooks at
// once. A later destroy of a marked descendant returns early, as it goes with its ancestor.
void Engine::destroy(GameObject& o) {
  if (o.destroy_pending_) return;
  destroy_queue_.emplace_back(&o);
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroy_pending_ = true;
    for (Transform* c : g->transform().children()) stack.push_back(&c->game_object());
  }
}

void Engine::destroy(Component& c) {
  if (c.destroy_pending_) return;
  // The flag stops further hooks right away; the component itself is deleted in run_destroys,
  // ahead of the queued objects.
  c.destroy_pending_ = true;
  c.owner_->components_changed();
  component_destroy_queue_.emplace_back(&c);
}

void Engine::destroy(GameObject& o, float delay_seconds) {
  // No delay means the ordinary queue, at the end of the current frame. A real delay is counted in
  // game time and therefore stands still at a time scale of 0.
  if (delay_seconds <= 0) {
    destroy(o);
    return;
  }
  delayed_destroys_.push_back({Ref<GameObject>(&o), time_ + delay_seconds});
}

void Engine::dont_destroy_on_load(GameObject& o) {
  // The whole tree moves, starting at its root, because a child left in the old scene would be
  // destroyed with it.
  GameObject* root = &o.transform().root()->game_object();
  Scene* from = root->scene();
  if (from == kept_scene_.get() || !from) return;
  // Moves the object and all its descendants, keeping their creation order.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->game_object());
  }
  for (auto& slot : from->objects_) {
    if (slot && std::find(subtree.begin(), subtree.end(), slot.get()) != subtree.end()) {
      // The scene pointer and the owning slot change together; lookups and removal rely on an
      // object being listed in the scene it names.
      slot->set_scene(kept_scene_.get());
      kept_scene_->objects_.push_back(std::move(slot));
    }
  }
  from->objects_.erase(std::remove(from->objects_.begin(), from->objects_.end(), nullptr), from->objects_.end());
  // The scene is part of the sort key, so the lists may now be out of order. Sorting waits for the
  // next walk and leaves a running one undisturbed.
  for (WalkList& w : walk_lists_) w.unsorted = true;
}

void Engine::run_destroys() {
  tidy_live_list();
  std::vector<Ref<Component>> comps;
  // Taken once: a component destroy requested by one of the hooks below stays queued for the next
  // run.
  comps.swap(component_destroy_queue_);
  for (Ref<Component>& r : comps) {
    if (Component* c = r.get()) destroy_component_now(*c);
  }
  // Destroying may queue more (an on_destroy that destroys another object): drain fully.
  while (!destroy_queue_.empty()) {
    // Repeated per batch, since hooks of the previous batch may have marked more objects whose
    // components are still listed.
    tidy_live_list();
    std::vector<Ref<GameObject>> batch;
    batch.swap(destroy_queue_);
    for (Ref<GameObject>& r : batch) {
      if (GameObject* o = r.get()) destroy_now(*o);
    }
  }
  // Only a frame that removed objects closes the gaps: a city's object list is long.
  if (!scene_gaps_) return;
  scene_gaps_ = false;
  for (Scene* s : {active_scene_.get(), kept_scene_.get()}) {
    s->objects_.erase(std::remove(s->objects_.begin(), s->objects_.end(), nullptr), s->objects_.end());
  }
}

void Engine::destroy_component_now(Component& c) {
  finish_component(c);
  // The owner is read first, as c no longer exists after the erase.
  GameObject* owner = c.owner_;  // c is freed by the erase
  auto& list = owner->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
  owner->components_changed();
}

void Engine::destroy_now(GameObject& o) {
  // Post-order: descendants first, so that a parent outlives its children's hooks.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->game_object());
  }
  // Ref handles, because the hooks below run game code and an object may be gone when its turn
  // comes.
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  // All closing hooks of the subtree run before the first object is removed, so a hook can still
  // reach its parent, children and siblings.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    if (GameObject* g = it->get()) {
      for (std::size_t j = 0; j < g->components_.size(); ++j) finish_component(*g->components_[j]);
    }
  }
  // Detached before removal, so that a surviving parent keeps no link to a freed child.
  o.transform().set_parent(nullptr, true);
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    if (GameObject* g = it->get()) remove_from_scene(*g);
  }
}

void Engine::remove_from_scene(GameObject& o) {
  Scene* s = o.scene();
  if (!s) return;
  for (auto& slot : s->objects_) {
    if (slot.get() == &o) {
      // Components die before the object so that their destructors can still reach it.
      o.components_changed();
      o.components_.clear();
      // The slot is left empty instead of erased, so loops over the list keep their positions.
      // That is why walks over objects_ test for null; run_destroys closes the gaps later.
      slot.reset();
      scene_gaps_ = true;
      return;
    }
  }
}

// A plain name matches an object at any depth, while in "Car/Wheel" the first part must be a root.
// If that root lacks the rest of the path, the search goes on to the next root of the same name.
// Inactive objects are found too, and the active scene is searched before the kept one.
GameObject* Engine::find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const Scene* s : {active_scene_.get(), kept_scene_.get()}) {
    for (const auto& o : s->objects_) {
      if (!o || o->destroy_pending_ || o->name() != first) continue;
      if (slash == std::string_view::npos) return o.get();
      if (o->parent()) continue;
      if (GameObject* g = o->find_child(path.substr(slash + 1))) return g;
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::find_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : all_objects()) {
    // Unlike find, this passes over objects that are inactive in the hierarchy.
    if (o->active_in_hierarchy() && o->tag() == tag) out.push_back(o);
  }
  return out;
}

std::vector<GameObject*> Engine::all_objects() const {
  std::vector<GameObject*> out = active_scene_->objects();
  std::vector<GameObject*> kept = kept_scene_->objects();
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

void Engine::remove_subsystem(Subsystem* s) {
  // Erasing shifts the table, so this must not be called from a subsystem hook that run_frame is
  // looping over.
  subsystems_.erase(
      std::remove_if(subsystems_.begin(), subsystems_.end(), [&](const SubsystemEntry& e) { return e.ptr.get() == s; }),
      subsystems_.end());
}

// --- Scenes -------------------------------------------------------------------------------

void Engine::register_scene(std::string name, int build_index, SceneBuilder builder) {
  // Registering a name again replaces its index and builder, so names stay unique in the table.
  for (SceneEntry& e : scene_entries_) {
    if (e.name == name) {
      e.build_index = build_index;
      e.builder = std::move(builder);
      return;
    }
  }
  scene_entries_.push_back({std::move(name), build_index, std::move(builder)});
}

bool Engine::has_scene(std::string_view name) const { return scene_entry(name) != nullptr; }

// The pointer leads into the table and holds until the next registration, which may move the
// entries.
const SceneEntry* Engine::scene_entry(std::string_view name) const {
  for (const SceneEntry& e : scene_entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const SceneEntry* Engine::scene_entry(int build_index) const {
  for (const SceneEntry& e : scene_entries_) {
    if (e.build_index == build_index) return &e;
  }
  return nullptr;
}

bool Engine::load_scene(std::string_view name) {
  if (!scene_entry(name)) {
    log("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  // Nothing changes yet: the load is carried out in run_scene_change, so the caller's objects live
  // on through this frame.
  pending_loads_.push_back({std::string(name), nullptr});
  return true;
}

bool Engine::load_scene(int build_index) {
  const SceneEntry* e = scene_entry(build_index);
  if (!e) {
    log("Scene with build index " + std::to_string(build_index) + " couldn't be loaded");
    return false;
  }
  return load_scene(e->name);
}

std::shared_ptr<AsyncLoad> Engine::load_scene_async(std::string_view name) {
  auto op = std::make_shared<AsyncLoad>();
  if (!scene_entry(name)) {
    log("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    // An unknown scene gives an operation that is already done, so that code waiting for it isn't
    // held up.
    op->done_ = true;
    return op;
  }
  op->scene_name = std::string(name);
  pending_loads_.push_back({std::string(name), op});
  return op;
}

std::shared_ptr<AsyncLoad> Engine::load_scene_async(int build_index) {
  const SceneEntry* e = scene_entry(build_index);
  if (!e) {
    auto op = std::make_shared<AsyncLoad>();
    op->done_ = true;
    log("Scene with build index " + std::to_string(build_index) + " couldn't be loaded");
    return op;
  }
  return load_scene_async(e->name);
}

// Builds before returning, without the queue. The active scene's objects are destroyed inside this
// call, so the caller must not use any of them afterwards.
bool Engine::load_scene_now(std::string_view name) {
  const SceneEntry* e = scene_entry(name);
  if (!e) {
    log("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  // A copy, because the builder may register scenes and so move the table the entry lies in.
  SceneEntry copy = *e;
  build_scene(copy);
  return true;
}

void Engine::on_scene_loaded(Component& owner, std::function<void(Scene&)> handler) {
  scene_loaded_handlers_.push_back({Ref<Component>(&owner), std::move(handler)});
}

void Engine::run_scene_change() {
  if (pending_loads_.empty()) return;
  // An asynchronous load advances over a few frames and waits at 0.9 for activation; a
  // plain load waits for nothing. The first load that is ready wins; the others are dropped.
  for (std::size_t i = 0; i < pending_loads_.size(); ++i) {
    PendingLoad& p = pending_loads_[i];
    if (p.async) {
      // Starting from 0, the progress reads 0.3, 0.6 and 0.9, so the load is ready at the third
      // frame end if activation is allowed.
      p.async->progress_ = std::min(0.9f, p.async->progress_ + 0.3f);
      if (p.async->progress_ < 0.9f || !p.async->allow_scene_activation) continue;
    }
    PendingLoad chosen = p;
    // Cleared before building, so that a load requested by the new scene's builder or hooks
    // survives until the next frame. The chosen one was copied because clearing frees it.
    pending_loads_.clear();
    const SceneEntry* e = scene_entry(chosen.name);
    if (!e) return;
    SceneEntry copy = *e;
    build_scene(copy);
    if (chosen.async) {
      // Marked as complete after the build, so whoever sees done_ finds the new scene in place.
      chosen.async->progress_ = 1.0f;
      chosen.async->done_ = true;
    }
    return;
  }
}

void Engine::clear_scene(Scene& s) {
  for (const auto& o : s.objects_) {
    // Roots are enough, since destroying one takes its descendants along.
    if (o && !o->parent()) destroy(*o);
  }
  run_destroys();
  s.objects_.clear();
}

void Engine::build_scene(const SceneEntry& entry) {
  clear_scene(*active_scene_);
  // The old scene's components are gone now, and their empty entries go too; kept components still
  // waiting for their start stay in the queue.
  pending_start_.erase(
      std::remove_if(pending_start_.begin(), pending_start_.end(), [](const Ref<Component>& r) { return !r; }),
      pending_start_.end());
  active_scene_ = std::make_unique<Scene>(entry.name, entry.build_index);
  // The bracket delays activation until the builder has placed everything, so hooks can find any
  // object of the scene.
  begin_build();
  if (entry.builder) entry.builder(*active_scene_);
  end_build();
  // Handlers run on a copy, since one may register another and move the table. They come after the
  // new components' on_create and on_enable but before on_start, which waits for run_starts.
  std::vector<SceneLoadedHandler> handlers = scene_loaded_handlers_;
  for (SceneLoadedHandler& h : handlers) {
    if (h.owner) h.fn(*active_scene_);
  }
  scene_loaded_handlers_.erase(std::remove_if(scene_loaded_handlers_.begin(), scene_loaded_handlers_.end(),
                                              [](const SceneLoadedHandler& h) { return !h.owner; }),
                               scene_loaded_handlers_.end());
}

// --- Shorthands ---------------------------------------------------------------------------

GameObject& create_object(std::string name, Transform* parent) {
  return Engine::current().create_object(std::move(name), parent);
}
GameObject& instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent, std::string name) {
  return Engine::current().instantiate(t, position, rotation, parent, std::move(name));
}
void destroy(GameObject* o) {
  // Null is accepted and does nothing, so callers can pass the result of a lookup directly.
  if (o) Engine::current().destroy(*o);
}
void destroy(Component* c) {
  if (c) Engine::current().destroy(*c);
}
void destroy(GameObject* o, float delay_seconds) {
  if (o) Engine::current().destroy(*o, delay_seconds);
}
void dont_destroy_on_load(GameObject& o) { Engine::current().dont_destroy_on_load(o); }
GameObject* find_object(std::string_view path) { return Engine::current().find(path); }

}  // namespace platform
