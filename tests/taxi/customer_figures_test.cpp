/*
 * Checks the customer figures and the destination marker as objects in a running engine. The
 * figures share one engine and stand 10 units apart; the same index ties a template to its look
 * and to the index its PedestrianType carries. Each figure is taken from standing to waving and
 * back through the animator's "isWave", with the arm's angle read between frames.
 */
#include "taxi/customer_figures.hpp"

#include <gtest/gtest.h>

#include <set>

#include "foundation/layers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/test_engine.hpp"
#include "taxi/customer_animation.hpp"
#include "taxi/destination_marker.hpp"
#include "taxi/pedestrian_type.hpp"

namespace {

using platform::GameObject;

// Gives the right arm's roll in degrees. A figure without that arm gives -1000, which fails both
// the arm-down and the arm-up checks instead of crashing.
float arm_roll(const GameObject& figure) {
  const GameObject* arm = figure.find_child("RightArm");
  return arm ? platform::wrap_angle(arm->transform().local_euler_angles().z) : -1000;
}

TEST(CustomerFigures, EachLookIsItsOwnFigureThatWavesOnlyWhileAsked) {
  platform::Engine engine;
  const std::vector<platform::Template> templates = taxi::CustomerFigures::Templates();
  ASSERT_GE(templates.size(), 5u);
  // The sets drop duplicates: the names must all differ, while the heights need just five distinct
  // values.
  std::set<std::string> names;
  std::set<float> heights;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    GameObject& f = engine.instantiate(templates[i], {10.0f * static_cast<float>(i), 0, 0});
    names.insert(taxi::CustomerFigures::Looks()[i].name);
    heights.insert(taxi::CustomerFigures::Looks()[i].height);
    const auto* type = f.get_component<taxi::PedestrianType>();
    EXPECT_EQ(type ? type->_index : -1, static_cast<int>(i));
    EXPECT_EQ(f.layer(), foundation::layers::Pedestrian);
    EXPECT_EQ(f.get_components_in_children<platform::MeshRenderer>().size(), 3u);

    auto* animator = f.get_component<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // 30 frames of 0.02 s give the figure 0.6 s to settle into standing.
    testing_support::run_frames(engine, 30, 0.02f);
    EXPECT_TRUE(animator->is_in_state(taxi::CustomerAnimation::kStand));
    EXPECT_LT(std::abs(arm_roll(f)), 10);
    animator->set_bool("isWave", true);
    float lowest = 1000, highest = -1000;
    // Two seconds of waving, of which the first 25 frames (0.5 s) are skipped. The lowest and
    // highest angles come from the other 75 frames.
    for (int k = 0; k < 100; ++k) {
      engine.run_frame(0.02f);
      if (k < 25) continue;  // the blend into the wave
      lowest = std::min(lowest, arm_roll(f));
      highest = std::max(highest, arm_roll(f));
    }
    EXPECT_TRUE(animator->is_in_state(taxi::CustomerAnimation::kWave));
    EXPECT_GT(lowest, 110);           // the arm stays up over the head
    EXPECT_GT(highest - lowest, 25);  // and swings
    animator->set_bool("isWave", false);
    // One second is allowed for the arm to come down again.
    testing_support::run_frames(engine, 50, 0.02f);
    EXPECT_LT(std::abs(arm_roll(f)), 10);
  }
  EXPECT_EQ(names.size(), templates.size());
  EXPECT_GE(heights.size(), 5u);
}

TEST(DestinationMarker, GlowsForTheStreetAndShowsOnTheMinimap) {
  platform::Engine engine;
  GameObject& marker = engine.instantiate(taxi::DestinationMarker::Template(), {5, 0, 5});
  // Each flag needs one matching renderer somewhere below the marker, while the glow is required
  // of every renderer.
  bool street = false, minimap = false;
  for (platform::MeshRenderer* r : marker.get_components_in_children<platform::MeshRenderer>()) {
    const std::shared_ptr<platform::Material> m = r->shared_material();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->emissive());
    const int layer = r->game_object().layer();
    street = street || (layer == foundation::layers::Default && m->transparent());
    minimap = minimap || layer == foundation::layers::MiniMap;
  }
  EXPECT_TRUE(street);
  EXPECT_TRUE(minimap);
  const GameObject* column = marker.find_child("Column");
  const auto* columnRenderer = column ? column->get_component<platform::MeshRenderer>() : nullptr;
  // The column's top must be higher than 20 units in the world; without a column or its renderer
  // the 0 fails the check.
  EXPECT_GT(columnRenderer ? columnRenderer->world_bounds().max().y : 0, 20);
}

}  // namespace
