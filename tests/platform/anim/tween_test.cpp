/*
 * Checks tweens from start to end: exact end values, callbacks, cancelling, replacement, delay and
 * time scale, and then the easing curves by themselves. A tween is started by a static call on an
 * object, adjusted by chained calls, and advanced by the engine's frames. The returned Tween is a
 * handle for asking or cancelling; dropping it does not stop the motion. Callbacks capture locals
 * by reference, so those counters must outlive the frames that may call them.
 */
#include "platform/anim/tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animated_property.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using testing_support::run_frames;
using testing_support::run_seconds;

namespace {

// One kind of tween and what its property must read at the end. Components that a property lacks
// are 0 in `to`, as in {0.7, 0, 0, 0} for alpha, since all four are compared.
struct TweenRow {
  const char* name;
  AnimatedProperty property;
  AnimValue to;
  Ease curve;
  // The test adds the curve and the callback to the returned tween, so a row sets neither. A
  // different length would break the timing of the checks.
  std::function<Tween(GameObject&)> start;  // over 0.5 s
};

class TweenEndTest : public ::testing::TestWithParam<TweenRow> {
 protected:
  Engine engine;
};

TEST_P(TweenEndTest, ReachesItsEndValueExactlyAndCallsBackOnce) {
  const TweenRow& row = GetParam();
  GameObject& o = engine.create_object("Badge");
  auto& image = o.add_component<Image>();
  // The starting values differ from the targets in the components a row animates, so a tween that
  // did nothing could not pass.
  image.color = {0.2f, 0.4f, 0.6f, 0.3f};
  o.transform().set_local_position({1, 2, 3});
  o.transform().set_local_scale({0.5f, 0.5f, 0.5f});
  o.transform().set_local_euler_angles({0, 0, 30});
  int calls = 0;
  Tween t = row.start(o).ease(row.curve).on_complete([&] { ++calls; });
  run_frames(engine, 1);
  EXPECT_TRUE(t.active());
  // With the first frame this makes about 0.27 s of 0.5, so the callback must still be waiting.
  run_seconds(engine, 0.25);
  EXPECT_EQ(calls, 0);
  run_seconds(engine, 0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.active());
  AnimValue end = read_property(o, row.property);
  // Angles a whole turn apart are the same rotation: -90 may be read back as 270, and has to be
  // brought next to the target before comparing.
  if (row.property == AnimatedProperty::LocalEuler) end = nearest_turn(end, row.to);
  // Apart from angles the tolerance is 0, so the last step must land on the target itself.
  // ScaleBackOut has to reach 1.15 exactly even though its curve passes 1 on the way.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(end[i], row.to[i], row.property == AnimatedProperty::LocalEuler ? 1e-3f : 0) << i;
  // Keeps running after the end, to catch a finished tween that calls back again.
  run_seconds(engine, 0.5);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenEndTest,
                         ::testing::Values(TweenRow{"MoveLinear",
                                                    AnimatedProperty::LocalPosition,
                                                    {4, -1, 0.3f, 0},
                                                    Ease::Linear,
                                                    [](GameObject& o) {
                                                      return Tween::move(o, {4, -1, 0.3f}, 0.5f);
                                                    }},
                                           TweenRow{"ScaleBackOut",
                                                    AnimatedProperty::LocalScale,
                                                    {1.15f, 1.15f, 1, 0},
                                                    Ease::BackOut,
                                                    [](GameObject& o) {
                                                      return Tween::scale(o, {1.15f, 1.15f, 1}, 0.5f);
                                                    }},
                                           TweenRow{"RotateEaseInOut",
                                                    AnimatedProperty::LocalEuler,
                                                    {0, 0, -90, 0},
                                                    Ease::EaseInOut,
                                                    [](GameObject& o) {
                                                      return Tween::rotate(o, {0, 0, -90}, 0.5f);
                                                    }},
                                           TweenRow{"FadeEaseInOut",
                                                    AnimatedProperty::Alpha,
                                                    {0.7f, 0, 0, 0},
                                                    Ease::EaseInOut,
                                                    [](GameObject& o) { return Tween::fade(o, 0.7f, 0.5f); }},
                                           TweenRow{"ColorLinear",
                                                    AnimatedProperty::Color,
                                                    {0.9f, 0.1f, 0.3f, 1},
                                                    Ease::Linear,
                                                    [](GameObject& o) {
                                                      return Tween::color(o, {0.9f, 0.1f, 0.3f, 1}, 0.5f);
                                                    }}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

struct TweenTest : ::testing::Test {
  Engine engine;
  GameObject& object(const std::string& name) { return engine.create_object(name); }
};

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensAndNotUnscaledOnes) {
  GameObject& game = object("Game");
  GameObject& menu = object("Menu");
  Tween::move(game, {10, 0, 0}, 1);
  // Neither handle is kept, yet both tweens stay registered with the engine.
  Tween::move(menu, {10, 0, 0}, 1).unscaled();
  engine.set_time_scale(0);
  // 66 frames are 1.1 s, a little more than the one second the unscaled tween needs to finish.
  run_frames(engine, 66);
  EXPECT_EQ(game.transform().local_position().x, 0);
  EXPECT_EQ(menu.transform().local_position().x, 10);
}

TEST_F(TweenTest, CancelAndReplacementStopWithoutCallingBack) {
  GameObject& o = object("Panel");
  int first = 0, second = 0;
  Tween a = Tween::move(o, {10, 0, 0}, 1).on_complete([&] { ++first; });
  run_seconds(engine, 0.5);
  a.cancel();
  // The value at the moment of cancelling, about halfway from 0 to 10. It must stay exactly there:
  // cancelling neither jumps to the end nor goes back.
  const float x = o.transform().local_position().x;
  EXPECT_NEAR(x, 5, 0.2f);
  run_seconds(engine, 1);
  EXPECT_EQ(o.transform().local_position().x, x);
  EXPECT_EQ(first, 0);

  Tween b = Tween::move(o, {0, 0, 0}, 1).on_complete([&] { ++second; });
  run_seconds(engine, 0.2);
  // This drives the same property of the same object as `b`, which is what ends `b`. Had both
  // lived on, `b` would still be pulling y towards 0 when `c` was done.
  Tween c = Tween::move(o, {0, 5, 0}, 0.2f);
  run_seconds(engine, 1);
  EXPECT_FALSE(b.active());
  EXPECT_EQ(second, 0) << "a newer tween of the same property replaced it";
  EXPECT_EQ(o.transform().local_position().y, 5);

  Tween d = Tween::scale(o, {3, 3, 3}, 1).on_complete([&] { ++second; });
  Tween e = Tween::fade(o, 0, 1).on_complete([&] { ++second; });
  run_frames(engine, 3);
  // Ends tweens of different properties at once. Three frames in, the scale is nowhere near its
  // target of 3, so the bound of 1.5 shows that it stopped there.
  Tween::cancel_all(o);
  run_seconds(engine, 1.5);
  EXPECT_FALSE(d.active() || e.active());
  EXPECT_EQ(second, 0);
  EXPECT_LT(o.transform().local_scale().x, 1.5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItBegins) {
  GameObject& o = object("Chip");
  auto& group = o.add_component<CanvasGroup>();
  Tween::fade(o, 0, 0.5f).delay(0.5f);
  run_seconds(engine, 0.4);
  EXPECT_EQ(group.alpha, 1);
  group.alpha = 0.5f;  // moved by something else before the fade begins
  // At 0.75 s the fade has run for 0.25 of its 0.5 s: halfway from 0.5 to 0 is 0.25. Had the start
  // been taken when the tween was made, it would be halfway from 1, at 0.5.
  run_seconds(engine, 0.35);
  EXPECT_NEAR(group.alpha, 0.25f, 0.03f);
  run_seconds(engine, 0.3);
  EXPECT_EQ(group.alpha, 0);
}

TEST_F(TweenTest, CallbacksMayChainTweensAndDestroyedObjectsEndTheirs) {
  GameObject& o = object("Arrow");
  std::vector<float> values;
  int done = 0;
  Tween::value(o, 0, 1, 0.2f, [&](float v) { values.push_back(v); }).on_complete([&] {
    // Starts a tween from inside another one's completion, so the engine must cope with its set of
    // tweens growing while it is finishing one. The two take 0.4 s together, within the 0.5 s run
    // below.
    Tween::scale(o, {2, 2, 2}, 0.2f).on_complete([&] { ++done; });
  });
  run_seconds(engine, 0.5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o.transform().local_scale(), Vec3(2, 2, 2));
  // Must stop the test when nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 1);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));

  int never = 0;
  Tween t = Tween::move(o, {1, 1, 1}, 1).on_complete([&] { ++never; });
  run_frames(engine, 2);
  // `o` is a dangling reference from here on, while the handle `t` can still be asked. Destruction
  // ends the tween without counting as completion.
  engine.destroy(o);
  run_seconds(engine, 1.5);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(never, 0);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndOnlyBackOutOvershoots) {
  for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::BackOut}) {
    EXPECT_EQ(ease(e, 0), 0.0f);
    EXPECT_FLOAT_EQ(ease(e, 1), 1.0f);
    // Input outside 0 to 1 is clamped, so a frame that steps past the end gives the end value.
    EXPECT_EQ(ease(e, -1), ease(e, 0));
    EXPECT_EQ(ease(e, 2), ease(e, 1));
    float top = 0;
    // Samples the curve at 101 points to find its peak. BackOut rises to about 1.1 before it
    // settles; the other curves must not exceed 1 even by rounding.
    for (int i = 0; i <= 100; ++i) top = std::max(top, ease(e, static_cast<float>(i) / 100));
    if (e == Ease::BackOut) {
      EXPECT_NEAR(top, 1.1f, 0.01f);
    } else {
      EXPECT_LE(top, 1.0f);
    }
  }
  // At the midpoint EaseInOut is symmetric, EaseIn lags behind a straight line and EaseOut leads
  // it.
  EXPECT_FLOAT_EQ(ease(Ease::EaseInOut, 0.5f), 0.5f);
  EXPECT_LT(ease(Ease::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(ease(Ease::EaseOut, 0.5f), 0.5f);
}

}  // namespace
