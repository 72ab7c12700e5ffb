/*
 * Checks that an Animator, fed by controller states, clips and conditions, writes the right values
 * into transforms and alpha. A test builds its objects and a shared controller, sets parameters,
 * then steps the engine so that the animator can act on them. Expected numbers are the clip
 * sampled by hand at 60 frames a second, with slack where frame timing matters. The objects live
 * in the fixture's engine, so references from the helpers hold for the length of a test.
 */
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using testing_support::run_frames;
using testing_support::run_seconds;

namespace {

struct AnimatorTest : ::testing::Test {
  Engine engine;

  // A figure whose "Wave" state swings its arm up and back once a second while "isWave" holds.
  Animator& waving_figure(GameObject*& arm) {
    // The clip's tracks look the arm up as "Arm" below the figure, so the child's name must match
    // them. Its position equals the first move key, which lets Wave begin without a jump.
    GameObject& figure = engine.create_object("Figure");
    arm = &engine.create_object("Arm", &figure.transform());
    arm->transform().set_local_position({0.5f, 1.5f, 0});
    auto c = std::make_shared<AnimatorController>();
    // Idle has no clip and is added first: the tests count on an animator starting in the first
    // state and leaving the arm alone there.
    c->add_state("Idle");
    c->add_state("Wave", AnimationClip(true)
                             .rotate("Arm", {{0, {0, 0, 0}}, {0.5f, {0, 0, 120}}, {1, {0, 0, 0}}})
                             .move("Arm", {{0, {0.5f, 1.5f, 0}}, {0.5f, {0.5f, 2.0f, 0}}, {1, {0.5f, 1.5f, 0}}}));
    // Nothing else declares "isWave"; naming it in a condition is enough for set_bool to accept
    // it.
    c->add_transition("Idle", "Wave", {AnimatorCondition::is_true("isWave")});
    c->add_transition("Wave", "Idle", {AnimatorCondition::is_false("isWave")});
    auto& a = figure.add_component<Animator>();
    a.controller = c;
    return a;
  }

  // An object that slides along x by one unit a second, forever.
  Animator& slider(const std::string& name, Animator::UpdateMode mode) {
    auto c = std::make_shared<AnimatorController>();
    // The clip is ten seconds long and the test that uses it runs two, so x never wraps back to 0
    // during a comparison.
    c->add_state("Slide", AnimationClip(true).move("", {{0, {0, 0, 0}}, {10, {10, 0, 0}}}));
    auto& a = engine.create_object(name).add_component<Animator>();
    a.controller = c;
    a.update_mode = mode;
    return a;
  }
};

TEST_F(AnimatorTest, BoolParameterSwitchesStatesAndTheArmMoves) {
  GameObject* arm = nullptr;
  Animator& a = waving_figure(arm);
  run_frames(engine, 10);
  EXPECT_TRUE(a.is_in_state("Idle"));
  EXPECT_EQ(arm->transform().local_position(), Vec3(0.5f, 1.5f, 0));

  a.set_bool("isWave", true);
  EXPECT_TRUE(a.get_bool("isWave"));
  // A quarter second is halfway to the key at 0.5: y = 1.5 + 0.5 * 0.5 = 1.75 and z = 120 * 0.5 =
  // 60. The angle moves 4 degrees a frame, so a slack of 2 also catches a clip that starts a whole
  // frame late.
  run_seconds(engine, 0.25);
  EXPECT_TRUE(a.is_in_state("Wave"));
  EXPECT_NEAR(arm->transform().local_position().y, 1.75f, 0.02f);
  EXPECT_NEAR(arm->transform().local_euler_angles().z, 60, 2);
  // One more second is one full clip length, so the same phase comes round. A clip that held its
  // end would read y = 1.5 here.
  run_seconds(engine, 1.0);
  EXPECT_NEAR(arm->transform().local_position().y, 1.75f, 0.02f) << "the wave loops";

  a.set_bool("isWave", false);
  // This transition has no blend time, so a single frame completes it and the position can be
  // compared exactly.
  run_frames(engine, 1);
  EXPECT_TRUE(a.is_in_state("Idle"));
  EXPECT_EQ(arm->transform().local_position(), Vec3(0.5f, 1.5f, 0)) << "idle puts the arm back as built";
  EXPECT_NEAR(arm->transform().local_euler_angles().z, 0, 1e-3f);
}

enum class FadeTarget { Graphic, CanvasGroup };

class AnimatorFadeTest : public AnimatorTest, public ::testing::WithParamInterface<FadeTarget> {
 protected:
  Image* image = nullptr;
  CanvasGroup* group = nullptr;
  // Both cases create the image, so the group has to win whenever it exists.
  float alpha() const { return group ? group->alpha : image->color.a; }
};

TEST_P(AnimatorFadeTest, RedPanelFadesInAndBlendsBackOutFromWhereItWas) {
  GameObject& panel = engine.create_object("RedPanel");
  image = &panel.add_component<Image>();
  image->color = {1, 0, 0, 0};
  if (GetParam() == FadeTarget::CanvasGroup) {
    group = &panel.add_component<CanvasGroup>();
    group->alpha = 0;
  }
  auto c = std::make_shared<AnimatorController>();
  // A single key at time 0 makes a pose rather than a motion: alpha stays 0 for as long as the
  // state lasts.
  c->add_state("Hidden", AnimationClip().fade("", {{0, 0}}));
  c->add_state("Shown", AnimationClip().fade("", {{0, 0}, {0.5f, 1}}));
  c->add_transition("Hidden", "Shown", {AnimatorCondition::is_true("RedBool")});
  // The last argument is the blend time in seconds; the way in has none and takes its length from
  // the clip instead.
  c->add_transition("Shown", "Hidden", {AnimatorCondition::is_false("RedBool")}, 0.25f);
  auto& a = panel.add_component<Animator>();
  a.controller = c;

  a.set_bool("RedBool", true);
  run_seconds(engine, 0.25);
  const float half = alpha();
  EXPECT_NEAR(half, 0.5f, 0.04f);
  a.set_bool("RedBool", false);
  // One frame is a fifteenth of the 0.25 s blend, about 0.03 of alpha: small enough for the 0.05
  // slack, yet a strict drop below half.
  run_frames(engine, 1);
  EXPECT_TRUE(a.in_transition());
  EXPECT_NEAR(alpha(), half, 0.05f) << "no jump when the fade turns round";
  EXPECT_LT(alpha(), half);
  // This outlasts what is left of the blend, so alpha must be exactly 0 and not merely close to
  // it.
  run_seconds(engine, 0.3);
  EXPECT_EQ(alpha(), 0.0f);
  a.set_bool("RedBool", true);
  run_seconds(engine, 0.6);
  EXPECT_EQ(alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AnimatorFadeTest, ::testing::Values(FadeTarget::Graphic, FadeTarget::CanvasGroup),
                         [](const auto& row_info) {
                           return std::string(row_info.param == FadeTarget::Graphic ? "Graphic" : "CanvasGroup");
                         });

TEST_F(AnimatorTest, OnceClipPlaysToItsEndAndHolds) {
  GameObject& panel = engine.create_object("Panel");
  panel.transform().set_local_scale(Vec3::zero());
  auto c = std::make_shared<AnimatorController>();
  c->add_state("Closed", AnimationClip().scale("", {{0, Vec3::zero()}}));
  c->add_state("Open", AnimationClip().scale("", {{0, Vec3::zero()}, {0.4f, Vec3::one()}}, Ease::BackOut));
  // "*" matches whatever state is current. With the pair of rules the bool alone decides the
  // state, and one of them holds in every frame.
  c->add_transition("*", "Open", {AnimatorCondition::is_true("OpenBool")});
  c->add_transition("*", "Closed", {AnimatorCondition::is_false("OpenBool")});
  auto& a = panel.add_component<Animator>();
  a.controller = c;
  run_frames(engine, 2);
  a.set_bool("OpenBool", true);
  // Half of 0.4 s gives a normalized time of 0.5. BackOut runs ahead of a straight line, so the
  // scale is already past 0.5.
  run_seconds(engine, 0.2);
  EXPECT_TRUE(a.is_playing());
  EXPECT_NEAR(a.normalized_time(), 0.5f, 0.05f);
  EXPECT_GT(panel.transform().local_scale().x, 0.5f);
  // At 0.5 s in all the clip is over, and the overshoot must have settled on exactly one. Had the
  // "*" rule entered Open again, the clip would have restarted and is_playing would be true.
  run_seconds(engine, 0.3);
  EXPECT_FALSE(a.is_playing());
  EXPECT_GE(a.normalized_time(), 1.0f);
  EXPECT_EQ(panel.transform().local_scale(), Vec3::one());
  EXPECT_TRUE(a.is_in_state("Open")) << "an any-state transition does not re-enter its own state";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndTriggersAreSpentOnce) {
  GameObject& cam = engine.create_object("IntroRig");
  auto c = std::make_shared<AnimatorController>();
  c->add_state("Rest");
  c->add_state("Intro", AnimationClip().move("", {{0, {0, 10, -20}}, {2, {0, 2, -5}}}));
  c->add_state("Bump", AnimationClip().move("", {{0, {0, 0, 0}}, {0.1f, {0, 1, 0}}}));
  // "Bump" names both a state and a trigger; the two do not clash.
  c->add_trigger("Bump");
  c->add_transition("Rest", "Bump", {AnimatorCondition::is_true("Bump")});
  // With no conditions, a blend of 0 and an exit time of 1, the state is left once its clip has
  // played through.
  c->add_transition("Bump", "Rest", {}, 0, 1);
  c->add_transition("Intro", "Rest", {}, 0, 1);
  auto& a = cam.add_component<Animator>();
  a.controller = c;

  a.play("Intro");
  // Halfway through two seconds y is (10 + 2) / 2 = 6.
  run_seconds(engine, 1);
  EXPECT_TRUE(a.is_playing());
  EXPECT_NEAR(a.normalized_time(), 0.5f, 0.02f);
  EXPECT_NEAR(cam.transform().local_position().y, 6, 0.1f);
  run_seconds(engine, 1.1);
  EXPECT_TRUE(a.is_in_state("Rest")) << "left at its exit time";

  a.set_trigger("Bump");
  run_frames(engine, 1);
  EXPECT_TRUE(a.is_in_state("Bump"));
  EXPECT_FALSE(a.get_bool("Bump")) << "the transition used the trigger up";
  run_seconds(engine, 0.2);
  EXPECT_TRUE(a.is_in_state("Rest"));

  Log::begin_capture();
  a.play("Outro");
  a.set_bool("isJump", true);
  EXPECT_FALSE(a.get_bool("isJump"));
  auto lines = Log::end_capture();
  EXPECT_TRUE(a.is_in_state("Rest"));
  // Three calls ran during the capture, play, set_bool and get_bool, and the unknown names account
  // for three lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Animator on \"IntroRig\": no state \"Outro\"");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesScaledAnimatorsOnly) {
  Animator& scaled = slider("Scaled", Animator::UpdateMode::Scaled);
  Animator& unscaled = slider("Unscaled", Animator::UpdateMode::Unscaled);
  run_frames(engine, 30);
  const float scaled_x = scaled.transform().local_position().x;
  const float unscaled_x = unscaled.transform().local_position().x;
  EXPECT_NEAR(scaled_x, 0.5f, 0.02f);
  engine.set_time_scale(0);
  run_frames(engine, 60);
  EXPECT_EQ(scaled.transform().local_position().x, scaled_x);
  EXPECT_NEAR(unscaled.transform().local_position().x, unscaled_x + 1, 0.02f);
  engine.set_time_scale(1);
  // Time spent frozen is not caught up: half a second adds 0.5, not 1.5.
  run_frames(engine, 30);
  EXPECT_NEAR(scaled.transform().local_position().x, scaled_x + 0.5f, 0.02f);
}

TEST_F(AnimatorTest, DisablingPutsThePoseBackAndRestartsFromTheDefaultState) {
  GameObject* arm = nullptr;
  Animator& a = waving_figure(arm);
  a.set_bool("isWave", true);
  run_seconds(engine, 0.25);
  ASSERT_NE(arm->transform().local_position(), Vec3(0.5f, 1.5f, 0));
  // No frame runs before the checks, so disabling must restore the pose and the state within this
  // call.
  a.set_enabled(false);
  EXPECT_EQ(arm->transform().local_position(), Vec3(0.5f, 1.5f, 0));
  EXPECT_NEAR(arm->transform().local_euler_angles().z, 0, 1e-3f);
  EXPECT_TRUE(a.is_in_state("Idle"));
  EXPECT_FALSE(a.is_playing());
  a.set_enabled(true);
  run_frames(engine, 1);
  EXPECT_TRUE(a.is_in_state("Wave")) << "parameters are kept, so the state follows them again";
}

}  // namespace
