#include "app/autopilot_violations.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/mobile_buttons.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "taxi/criminal_red_light.hpp"

namespace app {

using platform::GameObject;
using platform::Vec3;

namespace {
constexpr float kNose = 2.2f;  // from the car's middle

// Whether `p` lies within the boxes of `c`, seen from above. `shapes` is scratch room, kept
// between calls so that a frame's look at every light allocates nothing.
bool contains(const platform::Collider& c, Vec3 p, std::vector<platform::ColliderShape>& shapes) {
  shapes.clear();
  c.describe(shapes);
  const Vec3 local = c.transform().inverse_transform_point(p);
  return std::any_of(shapes.begin(), shapes.end(), [&](const platform::ColliderShape& s) {
    if (s.kind != platform::ColliderShape::Kind::Box) return false;
    const Vec3 d = s.rotation.inverse() * (local - s.center);
    return std::fabs(d.x) <= s.size.x * 0.5f && std::fabs(d.z) <= s.size.z * 0.5f;
  });
}
}  // namespace

// Once for each taxi: a scene loaded since brings a taxi of its own, and its own lights.
void ViolationWatch::find_volumes(GameObject& car) {
  if (searched_for_.get() == &car) return;
  searched_for_ = &car;
  volumes_.clear();
  for (GameObject* o : platform::Engine::current().all_objects()) {
    if (o->get_component<taxi::Criminal_RedLight>()) volumes_.push_back(o);
  }
}

void ViolationWatch::update(GameObject& car) {
  const auto* hud = foundation::MobileButtons::instance;
  const GameObject* notice = hud ? hud->CrashtPanel.get() : nullptr;
  const bool shown = notice && notice->active_in_hierarchy();
  if (shown && !notice_shown_) ++crashes_;
  notice_shown_ = shown;

  find_volumes(car);
  Vec3 forward = car.transform().forward();
  forward.y = 0;
  const Vec3 nose = car.transform().position() + forward.normalized() * kNose;
  GameObject* now_in = nullptr;
  for (const platform::Ref<GameObject>& v : volumes_) {
    GameObject* o = v.get();
    const auto* c = o && o->active_in_hierarchy() ? o->get_component<platform::Collider>() : nullptr;
    if (c && contains(*c, nose, shapes_)) {
      now_in = o;
      break;
    }
  }
  if (now_in && now_in != inside_.get()) ++red_lights_;
  inside_ = now_in;
}

}  // namespace app
