#include "content/menu/showroom_cameras.hpp"

#include <cmath>

#include "cameras/showroom/camera_animation.hpp"
#include "cameras/showroom/pelo_camera_orbit.hpp"
#include "cameras/showroom/smooth_rotator.hpp"
#include "cameras/showroom/smooth_touch_rotate.hpp"
#include "cameras/showroom/zoom_camera.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/menu/shop_words.hpp"
#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"

namespace content {

namespace {

using cameras::PeloCameraOrbit;
using cameras::ZoomCamera;
using hud::HudBuilder;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

constexpr Vec3 kCarCentre{0, 0.75f, 0};
constexpr float kLookAside = -0.88f;  // m along the view's right: the car stands right of centre
constexpr float kOrbitDistance = 8.6f;
constexpr float kLowestPitch = 2;  // degrees: the rigs stay above the floor
constexpr Words kWaiting{"Please wait...", "Lütfen bekleyin...", "Пожалуйста, подождите...", "Bitte warten...",
                         "请稍候..."};

// The point the rigs look at: beside the car, on the side the view's yaw puts to the left.
class LookPoint : public platform::Component {
 public:
  platform::Ref<PeloCameraOrbit> orbit;
  platform::Ref<ZoomCamera> zoom;

  void on_late_update() override {
    const ZoomCamera* z = zoom.get();
    const PeloCameraOrbit* o = orbit.get();
    const float yaw = z && z->enabled() ? z->x : o ? o->x_y.x : 0.0f;
    transform().set_position(kCarCentre + Quat::euler(0, yaw, 0) * Vec3{kLookAside, 0, 0});
  }
};

// The orbit turns the camera while the garage is closed, the zoom camera while it is open; each
// takes over from where the other left the camera.
class RigSwitch : public platform::Component {
 public:
  platform::Ref<PeloCameraOrbit> orbit;
  platform::Ref<ZoomCamera> zoom;
  platform::Ref<cameras::SmoothRotator> rotator;
  platform::Ref<GameObject> garage;

  void on_update() override {
    const GameObject* g = garage.get();
    PeloCameraOrbit* o = orbit.get();
    ZoomCamera* z = zoom.get();
    if (!o || !z) return;
    const bool open = g && g->active_self();
    if (open == z->enabled()) return;
    o->set_enabled(!open);
    z->set_enabled(open);
    const Vec3 e = transform().euler_angles();
    if (open) {
      z->Fixed();
    } else {
      o->x_y = {platform::wrap_angle(e.y), platform::wrap_angle(e.x)};
      if (cameras::SmoothRotator* r = rotator.get()) r->m_x_y = o->x_y;
    }
  }
};

// The intro: the camera sweeps round the front of the stage and down onto the main camera's view.
class IntroFlight : public platform::Component {
 public:
  platform::Ref<GameObject> land_on;

  void on_enable() override { time_ = 0; }
  void on_late_update() override {
    time_ += platform::Time::delta_time();
    const float t = platform::clamp01(time_ / cameras::CameraAnimation::kIntroSeconds);
    const float ease = t * t * (3 - 2 * t);
    const Quat arc = Quat::euler(35.0f - 25.0f * ease, -120.0f + 125.0f * ease, 0);
    Vec3 at = kCarCentre + arc * Vec3{0, 0, -(12.0f - 3.4f * ease)};
    Quat facing = arc;
    // The last part of the flight blends into the view the main camera takes over with.
    if (const GameObject* main = land_on.get()) {
      const float blend = platform::clamp01((t - 0.6f) / 0.4f);
      at = platform::lerp(at, main->transform().position(), blend);
      facing = Quat::slerp(arc, main->transform().rotation(), blend);
    }
    transform().set_position_and_rotation(at, facing);
  }

 private:
  float time_ = 0;
};

GameObject& area_of(const career::MainMenuManager::GroupRef& g) { return g.get()->game_object(); }

}  // namespace

void build_showroom_cameras(GameObject& main_camera, career::MainMenuManager& mm) {
  GameObject& look = platform::create_object("CameraLookPoint");
  look.transform().set_position(kCarCentre + Vec3{kLookAside, 0, 0});

  auto& orbit = main_camera.add_component<PeloCameraOrbit>();
  orbit.Target = &look;
  orbit.Distance = kOrbitDistance;
  orbit.yMinLimit = kLowestPitch;
  auto& zoom = main_camera.add_component<ZoomCamera>();
  zoom.target = &look;
  zoom.distance = kOrbitDistance - 0.5f;  // the camera keeps half a metre beyond its radius
  zoom.yMinLimit = kLowestPitch;
  zoom.layerMask = foundation::layer_bit(foundation::layers::Default);
  zoom.set_enabled(false);
  auto& look_point = look.add_component<LookPoint>();
  look_point.orbit = &orbit;
  look_point.zoom = &zoom;

  // Under every control of the menu and the garage, a drag turns the orbit and a finger the
  // zoom camera, whichever is on.
  GameObject& touch = HudBuilder::cover("ShowroomTouchArea", area_of(mm.Main));
  touch.transform().set_as_first_sibling();
  HudBuilder::image(touch, nullptr, platform::Color::rgba8(0, 0, 0, 0));
  auto& rotator = touch.add_component<cameras::SmoothRotator>();
  rotator.camScript = &orbit;
  orbit.SR = &rotator;
  touch.add_component<cameras::SmoothTouchRotate>();

  auto& rigs = main_camera.add_component<RigSwitch>();
  rigs.orbit = &orbit;
  rigs.zoom = &zoom;
  rigs.rotator = &rotator;
  rigs.garage = mm.GarageModel;

  // The intro camera and its waiting text.
  GameObject& intro = platform::create_object("IntroCamera");
  auto& intro_camera = intro.add_component<platform::Camera>();
  const auto* main = main_camera.get_component<platform::Camera>();
  intro_camera.set_field_of_view(main ? main->field_of_view() : 42);
  intro_camera.set_far_clip_plane(main ? main->far_clip_plane() : 120);
  intro_camera.set_culling_mask(main ? main->culling_mask() : ~0u);
  intro.add_component<IntroFlight>().land_on = &main_camera;
  intro.set_active(false);
  GameObject& waiting =
      HudBuilder::node("TextWaiting", area_of(mm.MainArea_CG), hud::kBottomCenter, {0, 120}, {300, 40});
  auto& words = waiting.add_component<ShopWords>();
  words.add(HudBuilder::text(waiting, "", 28, platform::TextAnchor::MiddleCenter, hud::kFigure), kWaiting);
  waiting.set_active(false);
  auto& animation = platform::create_object("CameraAnimation").add_component<cameras::CameraAnimation>();
  animation.mainACamera = main_camera.get_component<platform::Camera>();
  animation.CameraAnimati = &intro;
  animation.TextWaiting = &waiting;
}

}  // namespace content
