/*
 * Checks how traffic lights behave over simulated time once a network has been given its light
 * groups. Each test builds lights and groups between begin() and end(), then advances frames,
 * because the lights start on the first frame and not during construction. Phases, lamp colours,
 * stop areas, visibility and log output are then read back from the same light objects the groups
 * point to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "traffic_fixture.hpp"

namespace traffic_test {
namespace {

using LT = traffic::TrafficLight::LightType;

class TrafficLightTest : public TrafficTest {
 protected:
  // Every call requests the same four names and positions, 10 units apart along the first axis.
  // The group holds pointers to those lights, so a copy handed to network() still refers to the
  // lights the test inspects.
  traffic::TrafficLightGroup group(bool a_starts_green) {
    traffic::TrafficLightGroup g;
    g.A1 = &light("A1", {0, 0, 0});
    g.A2 = &light("A2", {10, 0, 0});
    g.B1 = &light("B1", {20, 0, 0});
    g.B2 = &light("B2", {30, 0, 0});
    g.isStartFromGreen = a_starts_green;
    return g;
  }
};

TEST_F(TrafficLightTest, ALightCyclesRedYellowGreenWithItsLampsAndStopArea) {
  begin();
  auto& l = light("Solo", {});
  traffic::TrafficLightGroup g;
  // One light fills both A slots, so the expected times must hold even though the group reaches it
  // twice.
  g.A1 = g.A2 = &l;
  g.B1 = g.B2 = &light("Crossing", {10, 0, 0});
  auto& net = network({}, {g});
  end();
  frames(1);  // the network starts the lights on the first frame
  ASSERT_TRUE(l.isWork);
  struct Step {
    double at;
    LT phase;
  };
  // Started green (A pair of a group starting green): red at 24 s, red-and-yellow at 48 s, green at 49 s.
  const Step timeline[] = {{1, LT::Green},     {23.9, LT::Green},  {24.1, LT::Red},   {47.9, LT::Red},
                           {48.1, LT::Yellow}, {48.9, LT::Yellow}, {49.1, LT::Green}, {72.9, LT::Green}};
  const double start = now();
  for (const Step& s : timeline) {
    // Step times count from start, so only the remainder is run: after the 1 s sample, about 22.9
    // s leads to 23.9. Subtracting the time really elapsed keeps frame rounding from adding up.
    run(s.at - (now() - start));
    EXPECT_EQ(l._lightType, s.phase) << "at " << s.at << " s";
    // Yellow here precedes green, so traffic is still held during it.
    EXPECT_EQ(l.StopAreaEnabled(), s.phase != LT::Green) << "at " << s.at << " s";
    const platform::Color red = l.Red_Light->shared_material()->color();
    const platform::Color green = l.Green_Light->shared_material()->color();
    const platform::Color yellow = l.Yellow_Light->shared_material()->color();
    // Red stays lit through yellow as well; only green switches it off.
    EXPECT_EQ(red, s.phase == LT::Green ? net.TrafficLight_DeactiveColor : net.TrafficLight_RedColor);
    EXPECT_EQ(yellow, s.phase == LT::Yellow ? net.TrafficLight_YellowColor : net.TrafficLight_DeactiveColor);
    EXPECT_EQ(green, s.phase == LT::Green ? net.TrafficLight_GreenColor : net.TrafficLight_DeactiveColor);
  }
}

TEST_F(TrafficLightTest, AGroupsPairsTakeTurnsWithABreakBetween) {
  begin();
  traffic::TrafficLightGroup g = group(true);
  network({}, {g});
  end();
  frames(1);
  const double start = now();
  struct Step {
    double at;
    LT a, b;
  };
  // At 24.5 s A is already red while B is still yellow, so neither pair is green. At 48.5 s A
  // shows yellow while B keeps its green, and by 49.5 s they have swapped.
  const Step timeline[] = {{10, LT::Green, LT::Red},
                           {24.5, LT::Red, LT::Yellow},
                           {30, LT::Red, LT::Green},
                           {48.5, LT::Yellow, LT::Green},
                           {49.5, LT::Green, LT::Red}};
  for (const Step& s : timeline) {
    run(s.at - (now() - start));
    EXPECT_EQ(g.A1->_lightType, s.a) << s.at;
    EXPECT_EQ(g.A2->_lightType, s.a) << s.at;
    EXPECT_EQ(g.B1->_lightType, s.b) << s.at;
    EXPECT_EQ(g.B2->_lightType, s.b) << s.at;
  }
}

TEST_F(TrafficLightTest, EachLightRecoloursOnlyItsOwnLamps) {
  begin();
  auto shared = platform::Material::create();
  traffic::TrafficLightGroup g = group(true);
  for (traffic::TrafficLight* l : {g.A1.get(), g.B1.get()}) {
    // Both red lamps begin with one material, so recolouring it in place would change both lights.
    l->Red_Light->set_shared_material(shared);
  }
  network({}, {g});
  end();
  frames(1);
  EXPECT_NE(g.A1->Red_Light->shared_material(), g.B1->Red_Light->shared_material());
  // A starts green with its red lamp dark, while B starts red with its lamp lit, so the colours
  // must differ.
  EXPECT_NE(g.A1->Red_Light->shared_material()->color(), g.B1->Red_Light->shared_material()->color());
}

TEST_F(TrafficLightTest, LightsOutsideWorkingGroupsAreHiddenAndAMissingLightIsSkipped) {
  begin();
  auto& stray = light("Stray", {50, 0, 0});
  traffic::TrafficLightGroup idle = group(true);
  idle.isWork = false;
  traffic::TrafficLightGroup broken = group(false);
  broken.B2 = nullptr;
  network({}, {idle, broken});
  end();
  // Capture surrounds just the first frame, where the missing light is expected to be reported.
  platform::Log::begin_capture();
  frames(1);
  const std::vector<std::string> lines = platform::Log::end_capture();
  EXPECT_FALSE(stray.game_object().active_in_hierarchy());
  EXPECT_FALSE(idle.A1->game_object().active_in_hierarchy());
  EXPECT_FALSE(idle.B2->game_object().active_in_hierarchy());
  EXPECT_TRUE(broken.A1->isWork);
  EXPECT_TRUE(broken.B1->isWork);
  // A fatal check, since lines[0] below needs an entry; it also limits the report to a single
  // line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("B2"), std::string::npos);
}

}  // namespace
}  // namespace traffic_test
