/*
 * Builds the two-state arm animation of the customer figures and hooks it to a figure. The
 * controller is made on the first call of Controller and kept in a static, so Attach only hands
 * each new animator a pointer to the same one.
 */
#include "taxi/customer_animation.hpp"

#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/core/game_object.hpp"

namespace taxi {

using platform::AnimationClip;
using platform::AnimatorCondition;
using platform::Ease;

const std::shared_ptr<platform::AnimatorController>& CustomerAnimation::Controller() {
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto c = std::make_shared<platform::AnimatorController>();
    c->add_bool(kWaveParameter, false);
    AnimationClip stand(true);
    stand.rotate("RightArm", {{0, {0, 0, 3}}, {1.2f, {0, 0, 5}}, {2.4f, {0, 0, 3}}}, Ease::EaseInOut);
    stand.rotate("LeftArm", {{0, {0, 0, -3}}, {1.2f, {0, 0, -5}}, {2.4f, {0, 0, -3}}}, Ease::EaseInOut);
    c->add_state(kStand, stand);
    AnimationClip wave(true);
    const float mid = (kWaveHigh + kWaveLow) / 2;
    // mid is (172 + 128) / 2 = 150, and the last key equals the first, so the arm swings 22
    // degrees to either side and a repeated clip joins without a jump.
    wave.rotate("RightArm",
                {{0, {0, 0, mid}}, {0.22f, {0, 0, kWaveHigh}}, {0.66f, {0, 0, kWaveLow}}, {0.88f, {0, 0, mid}}},
                Ease::EaseInOut);
    wave.rotate("LeftArm", {{0, {0, 0, -4}}, {0.88f, {0, 0, -4}}});
    c->add_state(kWave, wave);
    c->add_transition(kStand, kWave, {AnimatorCondition::is_true(kWaveParameter)}, 0.3f);
    c->add_transition(kWave, kStand, {AnimatorCondition::is_false(kWaveParameter)}, 0.3f);
    return c;
  }();
  return controller;
}

void CustomerAnimation::Attach(platform::GameObject& figure) {
  figure.add_component<platform::Animator>().controller = Controller();
}

}  // namespace taxi
