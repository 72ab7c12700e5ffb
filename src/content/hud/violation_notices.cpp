#include <memory>

#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "taxi/criminal_crash.hpp"
#include "taxi/criminal_max_speed.hpp"
#include "taxi/criminal_saffety.hpp"
#include "taxi/red_aniamtion_edit.hpp"

namespace content::hud {

using platform::GameObject;
using platform::Text;
using B = HudBuilder;

namespace {

constexpr Vec2 kBannerSize{400, 60};

// A banner in the open middle of the screen, between the loading bar and the equipment grid;
// the four stack so that all of them can show at once. Two lines high: some languages' texts
// end in a line break.
GameObject& banner(PlayHudParts& p, const char* name, const char* text_name, float y, Color32 face,
                   platform::Ref<Text>& text_field) {
  GameObject& b = B::node(name, p.frame, kCenter, {0, y}, kBannerSize);
  B::image(b, HudIcons::RoundedRect(static_cast<int>(kBannerSize.x), static_cast<int>(kBannerSize.y), 16, face));
  text_field = &B::caption(b, text_name, "", 24);
  b.set_active(false);
  return b;
}

// The overlay's animation: while "RedBool" holds, the red frame round the screen pulses.
std::shared_ptr<platform::AnimatorController> red_overlay_controller() {
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto c = std::make_shared<platform::AnimatorController>();
    c->add_bool(taxi::RedAniamtionEdit::kRedBool, false);
    c->add_state("Clear", platform::AnimationClip().fade("Waiting", {{0, 0}}));
    platform::AnimationClip pulse(true);
    pulse.fade("Waiting", {{0, 0.35f}, {0.45f, 0.9f}, {0.9f, 0.35f}}, platform::Ease::EaseInOut);
    c->add_state("Red", pulse);
    c->add_transition("Clear", "Red", {platform::AnimatorCondition::is_true(taxi::RedAniamtionEdit::kRedBool)});
    c->add_transition("Red", "Clear", {platform::AnimatorCondition::is_false(taxi::RedAniamtionEdit::kRedBool)});
    return c;
  }();
  return controller;
}

// A red frame along the screen's edges, thin enough to leave every control readable; it never
// catches a touch.
GameObject& red_frame(GameObject& parent) {
  constexpr float kThickness = 26;
  GameObject& waiting = B::cover("Waiting", parent);
  waiting.add_component<platform::CanvasGroup>().blocks_raycasts = false;
  struct Side {
    const char* name;
    Vec2 anchor_min, anchor_max, pivot, size;
  };
  const Side sides[] = {{"Waiting_Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kThickness}},
                        {"Waiting_Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kThickness}},
                        {"Waiting_Left", {0, 0}, {0, 1}, {0, 0.5f}, {kThickness, 0}},
                        {"Waiting_Right", {1, 0}, {1, 1}, {1, 0.5f}, {kThickness, 0}}};
  for (const Side& s : sides) {
    GameObject& bar = platform::create_object(s.name, &waiting.transform());
    auto& rt = bar.add_component<platform::RectTransform>();
    rt.set_anchors(s.anchor_min, s.anchor_max);
    rt.pivot = s.pivot;
    rt.size_delta = s.size;
    rt.set_anchored_position({0, 0});
    B::image(bar, nullptr, Color::rgba8(235, 20, 20)).raycast_target = false;
  }
  waiting.set_active(false);
  return waiting;
}

}  // namespace

void build_violation_notices(PlayHudParts& p) {
  foundation::MobileButtons& mb = p.mb;
  mb.RedLightPanel = &banner(p, "RedLightPanel", "RedLightText", 40, kRed, mb.RedLightText);
  mb.CrashtPanel = &banner(p, "CrashtPanel", "CrashText", -22, {200, 110, 30, 255}, mb.CrashText);
  mb.MaxSpeed = &banner(p, "MaxSpeed", "MaxSpeedText", -84, {40, 110, 200, 255}, mb.MaxSpeedText);
  mb.SaffetyP = &banner(p, "SaffetyP", "SaffetyText", -146, {190, 150, 20, 255}, mb.SaffetyText);

  // The reporters: the crash event reports to the first, the car's equipment to the other two.
  GameObject& crash = platform::create_object("CrashtPanelScript", &p.frame.transform());
  p.hud.crash = &crash.add_component<taxi::Criminal_Crash>();
  mb.CrashtPanelScript = &crash;
  GameObject& speed = platform::create_object("MaxSpeedScript", &p.frame.transform());
  speed.add_component<taxi::Criminal_MaxSpeed>();
  mb.MaxSpeedScript = &speed;
  GameObject& belt = platform::create_object("SaffetyPanel", &p.frame.transform());
  belt.add_component<taxi::Criminal_Saffety>();
  mb.SaffetyPanel = &belt;

  GameObject& redPanel = B::cover("RedPanel", p.frame);
  GameObject& waiting = red_frame(redPanel);
  auto& animator = redPanel.add_component<platform::Animator>();
  animator.controller = red_overlay_controller();
  auto& overlay = redPanel.add_component<taxi::RedAniamtionEdit>();
  overlay.anim = &animator;
  overlay.Waiting = &waiting;
  mb.RedPanel = &redPanel;
  p.hud.redPanelWaiting = &waiting;
}

}  // namespace content::hud
