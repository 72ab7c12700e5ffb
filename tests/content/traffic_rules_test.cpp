// The city's traffic rules in the play scenes, as a player meets them: a red light run, a crash
// into a wall, the notices and their counter in every language, the red-light warning while
// waiting, and the second chance after the time ran out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/play/play_scene_settings.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"
#include "taxi/chapter_goals.hpp"
#include "taxi/crash_event.hpp"
#include "taxi/criminal_crash.hpp"
#include "taxi/criminal_green_light.hpp"
#include "taxi/criminal_max_speed.hpp"
#include "taxi/criminal_red_light.hpp"
#include "taxi/criminal_saffety.hpp"
#include "taxi/misssion_failed.hpp"
#include "taxi/pedestrian_system.hpp"
#include "taxi/red_aniamtion_edit.hpp"

using namespace platform;
using play_test::must;

namespace {

namespace keys = foundation::keys;

// Adds nothing to its base. The fixture owns one so that ChapterGoals::instance has an object
// behind it even in scenes that bring no tracker of their own, and a count made there by mistake
// would show up in it.
class Chapter : public taxi::ChapterGoals {};

// The first light of the city: its post's volumes and the way the taxi comes to it.
constexpr const char* kPost = "City/TrafficLights/LightGroup0/A1";

// The common ground of the tests below: loading a play, placing and driving the taxi, and reading
// panels and labels. Time moves only when a helper or a test runs frames, so each check sees the
// state right after the last step.
class TrafficRulesTest : public play_test::PlaySceneTest {
 protected:
  // The tracker is in place before a test loads its scene, so code that reads
  // ChapterGoals::instance during loading finds one.
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    taxi::ChapterGoals::instance = &chapter;
  }
  // Clears the static pointer before the fixture goes, since `chapter` is a member and dies with
  // it. The next test must not find a pointer to a destroyed tracker. Logging to stderr, silenced
  // in SetUp, comes back last.
  void TearDown() override {
    taxi::ChapterGoals::instance = nullptr;
    PlaySceneTest::TearDown();
    Log::set_stderr_enabled(true);
  }

  // A play in `scene`, past the grip brake that holds the car at the start.
  void Play(const std::string& scene, int language = 0) {
    // Both settings are written before load(), so the scene starts up with them already stored.
    PlainPrefs::SetInt(keys::SteerMode, 1);
    SecurePrefs::SetInt(keys::language, language);
    load(scene);
    seconds(2.5);
    start_engine();
  }
  // Steps of 0.02 s, so seconds(0.1) is about five frames. The short margins in the tests, such as
  // 2.1 s for a notice of 2 s, are a few of these steps.
  void seconds(double s) { testing_support::run_seconds(*engine, s, 0.02f); }
  foundation::MobileButtons& mb() { return must(foundation::MobileButtons::instance, "MobileButtons"); }
  GameObject& car() { return must(mb().CurrentVehicle.get(), "the player's car"); }
  Rigidbody& body() { return must(car().get_component<Rigidbody>(), "the car's body"); }
  // Moves the rigid body itself and clears both velocities, so that speed from an earlier drive
  // does not carry over to the new place. Waking it makes the physics take up a body that had come
  // to rest. The yaw is in degrees.
  void teleport(Vec3 p, float yaw) {
    body().set_position(p);
    body().set_rotation(Quat::euler({0, yaw, 0}));
    body().set_velocity({});
    body().set_angular_velocity({});
    body().wake_up();
  }
  // The key stays down until gas(false) feeds its release.
  void gas(bool down) { engine->input().feed_key("W", down); }
  // An empty reference counts as not shown, and so does a panel that is active itself but sits
  // under an inactive parent.
  static bool shown(const Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->active_in_hierarchy();
  }
  static std::string text(const Ref<Text>& t) {
    const Text* label = t.get();
    return label ? label->text : "<none>";
  }

  // The approach to the first light, along its lane: `back` metres before the middle of the
  // waiting zone (12 m long, its front half inside the light's stop area), heading for the
  // junction.
  struct Approach {
    // Level with the middle of the waiting zone, moved back along the lane and set 0.1 above zero
    // height.
    Vec3 start;
    // In degrees, as teleport() takes it.
    float yaw;
    // Unit length and flat, so a dot product with it gives metres along the lane.
    Vec3 forward;
  };
  // Takes the lane's direction from the scene itself: from the waiting zone's centre to the
  // red-light volume's centre, flattened to the ground. A negative `back` lands beyond the middle
  // of the zone, so -9 is 9 m further on toward the junction.
  Approach approach(float back) {
    const Vec3 zone = object(std::string(kPost) + "/RedScreen").transform().position();
    const Vec3 area = object(std::string(kPost) + "/RedLightArea").transform().position();
    Vec3 f = area - zone;
    f.y = 0;
    // Needs the two centres to lie apart on the ground; with the same x and z the length would be
    // zero.
    f = f / f.length();
    // Yaw 0 looks along +z, hence x before z: a lane along +x gives atan2(1, 0), which is 90
    // degrees.
    const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    return {Vec3{zone.x, 0.1f, zone.z} - f * back, yaw, f};
  }
  // Drives at the light with the gas held until `until` holds, at most `limit` seconds.
  template <class Until>
  bool drive_until(Until until, double limit) {
    gas(true);
    bool met = false;
    // One physics step per turn, with `until` asked after each, so the drive ends within 0.02 s of
    // the condition coming true. A limit of 12 allows about 600 steps. At least one step runs even
    // if the condition held beforehand.
    for (int i = 0; i < static_cast<int>(limit / 0.02) && !met; ++i) {
      seconds(0.02);
      met = until();
    }
    // Released on success and on timeout alike, so the car coasts during whatever the test does
    // next.
    gas(false);
    return met;
  }

  // The chapter scene's own tracker once it is loaded, else the test's stand-in.
  taxi::ChapterGoals& goals() {
    taxi::ChapterGoals* scene = taxi::ChapterGoals::instance;
    return scene ? *scene : chapter;
  }
  // GoogleTest builds a new fixture for each test, so its counts do not carry over from one test
  // to another.
  Chapter chapter;
};

// --- Red light through the real physics -------------------------------------------------------------

struct RedLightRow {
  const char* scene;
  // Whether this scene adds the run to the chapter's count and shows the notice.
  bool counts;
};

class RedLightRun : public TrafficRulesTest, public ::testing::WithParamInterface<RedLightRow> {};

// Drives through the volume with real physics instead of calling its handler, so colliders, tags
// and layers have to work together as well.
TEST_P(RedLightRun, OnlyAChapterCountsTheRunAndShowsTheNotice) {
  Play(GetParam().scene);
  const Approach a = approach(30);
  teleport(a.start, a.yaw);
  const Vec3 area = object(std::string(kPost) + "/RedLightArea").transform().position();
  // Through the volume and on into the junction.
  ASSERT_TRUE(drive_until(
      [&] {
        // The signed distance past the volume's centre along the lane: negative on the way in, and
        // above 6 once the taxi is well beyond it. Sideways drift does not affect it.
        const Vec3 p = car().transform().position();
        return dot(p - area, a.forward) > 6;
      },
      12))
      << "the taxi did not get through the junction";
  // Outside a chapter goals() may be the fixture's own tracker, so a run counted by mistake would
  // still be seen here.
  if (!GetParam().counts) {
    EXPECT_EQ(goals().RedLight, 0);
    EXPECT_FALSE(shown(mb().RedLightPanel));
    return;
  }
  EXPECT_EQ(goals().RedLight, 1) << "one pass, one red light";
  EXPECT_TRUE(shown(mb().RedLightPanel));
  EXPECT_EQ(text(mb().RedLightText), "Red Light");
  seconds(2.1);
  EXPECT_FALSE(shown(mb().RedLightPanel)) << "the notice shows for 2 seconds";
  // The counter starts at 7 and drops by one when the notice closes, not when the light is run, so
  // this check has to follow the wait.
  EXPECT_EQ(text(mb().StatCrash), "6");
}

// The scene's name becomes the end of the test's name, which works because GoogleTest accepts
// letters and digits there.
INSTANTIATE_TEST_SUITE_P(Scenes, RedLightRun,
                         ::testing::Values(RedLightRow{"PlayScenesMission", true}, RedLightRow{"PlayScenes", false},
                                           RedLightRow{"PlayScenesFree", false}),
                         [](const auto& row) { return std::string(row.param.scene); });

// A car whose body has several colliders tagged "Player" passes a green light once.
TEST_F(TrafficRulesTest, AGreenLightPaysOncePerPassHoweverManyCollidersTheCarHas) {
  Play("PlayScenes");
  // A second collider that rides along as a child of the car, with the tag and layer that make it
  // count as the player. It sits 2.2 m ahead of the car's origin, so one pass brings more than one
  // collider into the volume.
  GameObject& bumper = engine->create_object("Bumper", &car().transform());
  bumper.set_tag("Player");
  bumper.set_layer(car().layer());
  bumper.transform().set_local_position({0, 0.6f, 2.2f});
  bumper.add_component<BoxCollider>().set_size({1.6f, 0.4f, 0.3f});
  // The light turns green: its green-light volume is live, the red one is not.
  object(std::string(kPost) + "/RedLightArea").set_active(false);
  object(std::string(kPost) + "/GreenLightArea").set_active(true);
  // Read before the drive, so the reward is measured as a difference and earlier XP does not
  // matter.
  const int xp = SecurePrefs::GetInt(keys::XP);

  const Approach a = approach(30);
  teleport(a.start, a.yaw);
  const Vec3 area = object(std::string(kPost) + "/GreenLightArea").transform().position();
  ASSERT_TRUE(drive_until([&] { return dot(car().transform().position() - area, a.forward) > 6; }, 12));
  // A payment for each collider would give at least 40 here.
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), xp + 20);
  const Transform* notice = must(mb().AddXPText.get(), "AddXPText").transform().child(0);
  EXPECT_EQ(must(notice, "notice text").game_object().get_component<Text>()->text, "+20 经验\nGreen Light");
}

// --- The notices ---------------------------------------------------------------------------------------

struct NoticeRow {
  // The value stored under the language key before the scene loads. In the texts below, a null
  // pointer means that this language gets no such notice.
  int language;
  const char* red;
  const char* green;
  const char* crash;
  const char* speed;
  const char* belt;
};

class NoticeTexts : public TrafficRulesTest, public ::testing::WithParamInterface<NoticeRow> {};

// Calls the handlers directly, since the matter here is the wording and not how each offence is
// detected. All five reports are made in one play, so each must use its own panel and label.
TEST_P(NoticeTexts, EachNoticeInThePlayersLanguage) {
  const NoticeRow& row = GetParam();
  Play("PlayScenesMission", row.language);
  auto& red = must(object(std::string(kPost) + "/RedLightArea").get_component<taxi::Criminal_RedLight>(), "red");
  auto& green =
      must(object(std::string(kPost) + "/GreenLightArea").get_component<taxi::Criminal_GreenLight>(), "green");
  Collider& taxi = must(car().get_component<Collider>(), "the car's collider");
  // Taken before the green light is reported, so that its 20 XP, or their absence, can be told
  // apart from what was there.
  const int xp = SecurePrefs::GetInt(keys::XP);

  red.on_trigger_enter(taxi);
  green.on_trigger_enter(taxi);
  must(taxi::Criminal_Crash::instance, "crash").CrashInstance();
  must(taxi::Criminal_MaxSpeed::instance, "speed").SpeedInstance();
  must(taxi::Criminal_Saffety::instance, "belt").SaffetyInstance();
  engine->run_frame(0.02f);

  // Red lights and crashes count for the chapter in every language.
  EXPECT_EQ(goals().RedLight, 1);
  EXPECT_EQ(goals().Crash, 1);
  // In the same order as `expected` below, since the loop pairs them by index. The green light is
  // missing from both because its text goes into the XP notice, which is checked on its own
  // afterwards.
  const std::pair<const Ref<GameObject>*, const Ref<Text>*> panels[] = {{&mb().RedLightPanel, &mb().RedLightText},
                                                                        {&mb().CrashtPanel, &mb().CrashText},
                                                                        {&mb().MaxSpeed, &mb().MaxSpeedText},
                                                                        {&mb().SaffetyP, &mb().SaffetyText}};
  const char* expected[] = {row.red, row.crash, row.speed, row.belt};
  for (int i = 0; i < 4; ++i) {
    if (!expected[i]) {
      EXPECT_FALSE(shown(*panels[i].first)) << "no notice outside the five languages";
    } else {
      EXPECT_TRUE(shown(*panels[i].first)) << expected[i];
      EXPECT_EQ(text(*panels[i].second), expected[i]);
    }
  }
  // The reward hangs on the language too: without a text for the green light the XP must stay as
  // it was.
  if (row.green) {
    EXPECT_EQ(SecurePrefs::GetInt(keys::XP), xp + 20);
    const Transform* notice = must(mb().AddXPText.get(), "AddXPText").transform().child(0);
    EXPECT_EQ(notice->game_object().get_component<Text>()->text, std::string("+20 经验\n") + row.green);
  } else {
    EXPECT_EQ(SecurePrefs::GetInt(keys::XP), xp);
  }
}

// Texts are compared character for character, so a line break at the end of an entry is part of
// what is expected. Language 7 stands for a value outside the supported 0 to 4: its offences still
// count, but no panel opens.
INSTANTIATE_TEST_SUITE_P(
    Languages, NoticeTexts,
    ::testing::Values(NoticeRow{0, "Red Light", "Green Light", "Accident", "Speed limit!", "Safety Belt"},
                      NoticeRow{1, "Kırmızı Işık", "Yeşil Işık", "Kaza", "Hız Limiti!", "Emniyet Kemeri"},
                      NoticeRow{2, "Красный свет", "Green Light", "Accident", "Скорость!", "Ремень безопасности!"},
                      NoticeRow{3, "Rotlicht", "Green Light", "Accident", "Geschwindigkeit!\n", "Sicherheitsgurt!\n"},
                      NoticeRow{4, "红灯", "绿灯", "交通事故", "速度限制!\n", "安全带!\n"},
                      NoticeRow{7, nullptr, nullptr, nullptr, nullptr, nullptr}),
    [](const auto& row) { return "Language" + std::to_string(row.param.language); });

TEST_F(TrafficRulesTest, EachReportDropsTheSharedCounterWhenItsNoticeCloses) {
  Play("PlayScenesMission");
  auto& red = must(object(std::string(kPost) + "/RedLightArea").get_component<taxi::Criminal_RedLight>(), "red");
  Collider& taxi = must(car().get_component<Collider>(), "the car's collider");
  ASSERT_EQ(red.Stat, 7);
  red.on_trigger_enter(taxi);
  // Leaving the volume ends the first pass, so the next enter is a new offence and not another
  // collider of the same one.
  red.on_trigger_exit(taxi);
  seconds(1.0);
  red.on_trigger_enter(taxi);
  red.on_trigger_exit(taxi);
  seconds(1.05);
  EXPECT_EQ(red.Stat, 6);
  EXPECT_EQ(text(mb().StatCrash), "6");
  EXPECT_FALSE(shown(mb().RedLightPanel)) << "the first report's close hides the notice";
  seconds(1.0);
  EXPECT_EQ(red.Stat, 5);
  EXPECT_EQ(text(mb().StatCrash), "5");

  // The counter text follows the notice that closed last: a speeding notice after a crash.
  auto& speeding = must(taxi::Criminal_MaxSpeed::instance, "speed");
  // Set to 3 so that the speeding notice leaves a 2, which cannot be mistaken for the crash
  // notice's -1.
  speeding.Stat = 3;
  must(taxi::Criminal_Crash::instance, "crash").CrashInstance();
  seconds(1.0);
  speeding.SpeedInstance();
  // The crash was reported 4.1 s ago and its notice lasts 4 s, so it has just closed. The speeding
  // notice came 1 s later and closes within the next second.
  seconds(3.1);
  EXPECT_EQ(text(mb().StatCrash), "-1") << "the crash notice closed";
  seconds(1.0);
  EXPECT_EQ(text(mb().StatCrash), "2") << "then the speeding notice";
}

// --- The red-light warning -----------------------------------------------------------------------------

class RedWarning : public TrafficRulesTest {
 protected:
  // Besides reading the overlay, checks on every call that the animator's flag agrees with it, so
  // the picture and its animation cannot drift apart unnoticed.
  bool warning() {
    GameObject& panel = must(mb().RedPanel.get(), "RedPanel");
    auto& overlay = must(panel.get_component<taxi::RedAniamtionEdit>(), "overlay");
    const bool on = shown(overlay.Waiting);
    EXPECT_EQ(must(overlay.anim.get(), "animator").get_bool("RedBool"), on);
    return on;
  }
  // Places the taxi at rest `back` metres before the middle of the waiting zone and lets it settle.
  void stand(float back) {
    // The 0.2 s, about ten steps, give the physics time to report which volumes the taxi has left
    // and entered.
    const Approach a = approach(back);
    teleport(a.start, a.yaw);
    seconds(0.2);
  }
};

// The order of the stops matters. The overlay remembers its state on the open street, so the same
// place, 60 m back, is expected to show no warning after the junction and a warning after the
// zone.
TEST_F(RedWarning, ShowsWhileTheTaxiWaitsInTheZoneAndGoesInTheJunction) {
  Play("PlayScenes");
  EXPECT_FALSE(warning());
  // The light switches its stop area off at green and on again at red, as it cycles.
  auto& stopArea = must(object(std::string(kPost) + "/StopArea").get_component<BoxCollider>(), "stop area");
  // Run through once before the taxi arrives, so that it meets a stop area that has been off and
  // on again, as after a green light.
  stopArea.set_enabled(false);
  seconds(0.1);
  stopArea.set_enabled(true);
  stand(0);  // the middle of the zone: also inside the light's stop area
  EXPECT_TRUE(warning()) << "the waiting zone decides over the stop area";
  stand(-9);  // past the stop line, in the red-light volume
  EXPECT_FALSE(warning());
  stand(60);  // an open street: nothing inside, the overlay keeps its state
  EXPECT_FALSE(warning());
  stand(3);  // the zone alone
  EXPECT_TRUE(warning());
  stand(60);
  EXPECT_TRUE(warning()) << "with nothing inside the overlay keeps its state";
}

TEST_F(RedWarning, AChallengeRaceShowsNoWarning) {
  Play("PlayScenesChallance");
  // The same spot that raises the warning in PlayScenes, so the scene makes the difference and not
  // the place.
  stand(3);
  EXPECT_FALSE(warning());
}

// --- Crashes -------------------------------------------------------------------------------------------------

// The street along X at z = -300, driven west in its lane toward the boundary wall at x = -514.
constexpr Vec3 kBeforeTheWall{-480, 0.1f, -298};
// Yaw in degrees with 0 along +z, so 270 faces -x. From x = -480 that leaves 34 m to gather speed
// before the wall.
constexpr float kWest = 270;

struct CrashRow {
  const char* scene;
  // What the chapter's tracker should hold afterwards. The notice is expected in either scene, but
  // the count belongs to chapters.
  int chapterCrashes;
};

class WallCrash : public TrafficRulesTest, public ::testing::WithParamInterface<CrashRow> {};

TEST_P(WallCrash, DrivingIntoAWallIsOneAccident) {
  Play(GetParam().scene);
  teleport(kBeforeTheWall, kWest);
  // The drive stops in the step in which the notice appears, so the times below are measured from
  // the report itself.
  ASSERT_TRUE(drive_until([&] { return shown(mb().CrashtPanel); }, 8)) << "no crash reported";
  EXPECT_EQ(text(mb().CrashText), "Accident");
  seconds(2.0);  // pushed against the wall, and let go
  // Still a single crash, although the car stayed near the wall for longer than the one second of
  // quiet that follows a report.
  EXPECT_EQ(goals().Crash, GetParam().chapterCrashes);
  seconds(2.1);
  EXPECT_FALSE(shown(mb().CrashtPanel)) << "the notice shows for 4 seconds";
  EXPECT_EQ(text(mb().StatCrash), "-1");
}

INSTANTIATE_TEST_SUITE_P(Scenes, WallCrash,
                         ::testing::Values(CrashRow{"PlayScenesMission", 1}, CrashRow{"PlayScenes", 0}),
                         [](const auto& row) { return std::string(row.param.scene); });

// The reset lets the car fall back onto the road, and that landing must not count. Two seconds
// give it time to come down and settle.
TEST_F(TrafficRulesTest, TheResetButtonsDropIsNoCrash) {
  Play("PlayScenesMission");
  mb().ResetCar();
  seconds(2.0);
  EXPECT_FALSE(shown(mb().CrashtPanel));
  EXPECT_EQ(goals().Crash, 0);
}

// What the crash event takes for a crash: the other side, its layer and the speed across the
// ground, and a second of quiet after each report.
TEST_F(TrafficRulesTest, ACrashIsASolidObstacleMetAtFiveMetresASecond) {
  Play("PlayScenesMission");
  auto& crash = must(car().get_component<taxi::CrashEvent>(), "crash event");
  Collider& ground = must(object("City/Ground").get_component<Collider>(), "ground");
  Collider& wall = must(object("City/Buildings/Walls").get_component<Collider>(), "wall");
  Collider& volume = must(object(std::string(kPost) + "/RedLightArea").get_component<Collider>(), "volume");
  struct Row {
    const char* what;
    Collider* other;
    Vec3 velocity;
    double after;  // seconds of play before the collision
    int crashes;   // counted so far
  };
  // The rows share one crash event and run in order. Height is left out of the speed: (3, -8, 4)
  // counts as sqrt(9 + 16) = 5, just enough, while (0, -12, 0) counts as 0. The hit refused at 0.5
  // s must not restart the quiet second, or the last one, 1.02 s after the crash but 0.52 s after
  // that hit, would be refused too.
  const Row rows[] = {{"the ground", &ground, {10, 0, 0}, 0, 0},
                      {"a trigger volume", &volume, {10, 0, 0}, 0, 0},
                      {"a wall, slowly", &wall, {4.9f, 0, 0}, 0, 0},
                      {"a wall, from above", &wall, {0, -12, 0}, 0, 0},
                      {"a wall at 5 m/s", &wall, {3, -8, 4}, 0, 1},
                      {"again within the second", &wall, {20, 0, 0}, 0.5, 1},
                      {"a second after the crash", &wall, {0, 0, -6}, 0.52, 2}};
  for (const Row& r : rows) {
    seconds(r.after);
    // Built by hand with just the other collider and the relative velocity, which makes exact
    // speeds such as 4.9 and 5 possible.
    Collision c;
    c.collider = r.other;
    c.relative_velocity = r.velocity;
    crash.on_collision_enter(c);
    EXPECT_EQ(goals().Crash, r.crashes) << r.what;
  }
}

// --- The second chance ------------------------------------------------------------------------------------

class SecondChance : public TrafficRulesTest {
 protected:
  taxi::PedestrianSystem& ps() { return must(taxi::PedestrianSystem::instance, "PedestrianSystem"); }
  taxi::MisssionFailed& panel() { return must(taxi::MisssionFailed::instance, "MisssionFailed"); }
  // Cuts the countdown to 0.05 s and plays past it, which ends the game and freezes time. After
  // this, waiting in game time gets nowhere until something sets the time scale back.
  void run_out() {
    ps().CountdownStarting = 0.05f;
    seconds(0.1);
    ASSERT_TRUE(ps().isGameOvered);
    ASSERT_EQ(engine->time_scale(), 0);
  }
  // Goes through the UI's own hit testing, so a button that is hidden or covered fails the test.
  // The frames afterwards let its handler run before the caller checks the result.
  void tap(const std::string& name) {
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    engine->run_frame(0.02f);
    engine->run_frame(0.02f);
  }
  // Leaves the game over and frozen with the offer on screen, the starting point of the tests on
  // paying, watching and declining.
  void offer() {
    run_out();
    tap("SecondChance");
    ASSERT_TRUE(panel().IsShowing());
  }
  // Call it straight after the revival: it plays 0.9 s itself and expects 70 - 0.9 = 69.1 s left,
  // which the label shows as 69. A countdown that stayed frozen would still read 70 and fail.
  void expect_revived() {
    EXPECT_FALSE(panel().IsShowing());
    EXPECT_FALSE(shown(mb().GameOver));
    EXPECT_FALSE(ps().isGameOvered);
    EXPECT_EQ(engine->time_scale(), 1);
    seconds(0.9);
    EXPECT_NEAR(ps().CountdownStarting, 69.1f, 0.05f) << "the countdown got 70 seconds and runs";
    EXPECT_EQ(text(mb().Countdown), "69");
  }
};

struct CashRow {
  int cash;
  bool revived;
  // The cash expected after the press, whether or not it bought anything.
  int left;
};

class PaidChance : public SecondChance, public ::testing::WithParamInterface<CashRow> {};

TEST_P(PaidChance, FifteenHundredBuysTheSecondChance) {
  Play("PlayScenes");
  // Written after the play has started, so nothing that happens while loading can change the
  // amount.
  SecurePrefs::SetInt(keys::Cash, GetParam().cash);
  offer();
  tap("MisssionFailed_Cash");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), GetParam().left);
  if (GetParam().revived) {
    expect_revived();
  } else {
    EXPECT_TRUE(panel().IsShowing()) << "the panel stays open";
    // Refusing the payment must not unfreeze the game behind the open panel.
    EXPECT_EQ(engine->time_scale(), 0);
    EXPECT_TRUE(shown(panel().NoCash));
    EXPECT_EQ(text(panel().NoCashText), "Not Enough Cash!");
    tap("MisssionFailed_CloseNoCashPanel");
    EXPECT_FALSE(shown(panel().NoCash));
    EXPECT_TRUE(panel().IsShowing());
  }
}

// The price is 1500: the exact sum is enough and leaves 0, one less buys nothing and is not taken,
// and 4000 leaves 2500.
INSTANTIATE_TEST_SUITE_P(Cash, PaidChance,
                         ::testing::Values(CashRow{1500, true, 0}, CashRow{1499, false, 1499},
                                           CashRow{4000, true, 2500}),
                         [](const auto& row) { return "Cash" + std::to_string(row.param.cash); });

// Two game overs in one play: the cash goes from 5000 to 3500 to 2000, one price per revival.
TEST_F(SecondChance, ARevivedPlayEndsAgainAndItsStatisticsCountOnce) {
  Play("PlayScenesMission");
  SecurePrefs::SetInt(keys::Cash, 5000);
  // Some seconds of play first, so the saved time, cut to whole seconds, is more than zero and a
  // double count would show.
  seconds(3.0);
  offer();
  const int firstTime = SecurePrefs::GetInt(keys::TotalPlayTime);
  EXPECT_EQ(firstTime, static_cast<int>(ps().TotalTimer));
  tap("MisssionFailed_Cash");
  // Called directly because the panel has closed and its buttons can no longer be tapped. Neither
  // call may take cash or change the countdown that expect_revived() checks next.
  panel().Cash();
  panel().Resume();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 3500) << "a second press after the revival takes nothing";
  expect_revived();
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), firstTime) << "nothing is saved twice";

  seconds(4.0);
  run_out();
  EXPECT_TRUE(shown(mb().GameOver)) << "the game can be over once more";
  // The saved total equals the timer of the whole play, so the part before the revival is in it
  // once and not added a second time.
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), static_cast<int>(ps().TotalTimer));
  tap("SecondChance");
  tap("MisssionFailed_Cash");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 2000);
  expect_revived();
}

TEST_F(SecondChance, TheVideoChanceComesOnlyWithTheHostsCallAfterTheVideo) {
  Play("PlayScenes");
  offer();
  // Captures just the tap, so the line looked for below must come from this request.
  Log::begin_capture();
  tap("MisssionFailed_WatchVideo");
  const std::vector<std::string> lines = Log::end_capture();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "对象为空  'AD' "), lines.end()) << "the request is logged";
  EXPECT_TRUE(panel().IsShowing()) << "nothing is granted by the request";
  EXPECT_EQ(engine->time_scale(), 0);

  panel().Resume();  // the host's call back after the video
  expect_revived();
  // Already below 70 after the check above, so a repeated call that granted the time again would
  // change it.
  const float countdown = ps().CountdownStarting;
  panel().Resume();  // a late or repeated call back
  EXPECT_EQ(ps().CountdownStarting, countdown);
  EXPECT_EQ(engine->time_scale(), 1);
}

// Two things hold the game frozen here, the chance panel and the pause menu. Pause() works as a
// toggle: the first call opens the menu and the second closes it.
TEST_F(SecondChance, TheGameRunsAgainOnlyWhenTheLastFreezingPanelCloses) {
  Play("PlayScenes");
  offer();
  foundation::GameManager& gm = must(foundation::GameManager::instance, "GameManager");
  gm.Pause();
  panel().Resume();
  EXPECT_FALSE(ps().isGameOvered);
  EXPECT_EQ(engine->time_scale(), 0) << "the pause menu is still open";
  gm.Pause();
  EXPECT_EQ(engine->time_scale(), 1);
}

TEST_F(SecondChance, TheMainMenuChoiceLeavesForTheMenu) {
  Play("PlayScenes");
  offer();
  tap("MisssionFailed_MainMenuEnable");
  EXPECT_EQ(engine->active_scene().name(), "Garage");
}

TEST_F(SecondChance, AChallengeRaceOffersNone) {
  Play("PlayScenesChallance");
  run_out();
  EXPECT_TRUE(shown(mb().GameOver));
  // Asks for the button's own switch, not its parents', so it must be off itself even while the
  // game-over panel around it is shown.
  EXPECT_FALSE(object("SecondChance").active_self());
}

struct PanelRow {
  int language;
  // Null marks a language without a panel; the test then leaves the other texts unread.
  const char* title;
  const char* question;
  const char* mainMenu;
  const char* noCash;
  const char* buyCash;
};

class ChancePanelTexts : public SecondChance, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(ChancePanelTexts, ThePanelSpeaksThePlayersLanguage) {
  const PanelRow& row = GetParam();
  Play("PlayScenes", row.language);
  // Runs the time out without tapping the offer, then opens both panels by direct calls, so the
  // texts can be read whatever the language and without spending cash.
  run_out();
  panel().EnablePanel();
  panel().NoCashPanel();
  if (!row.title) {
    EXPECT_FALSE(panel().IsShowing()) << "no panel outside the five languages";
    EXPECT_FALSE(shown(panel().NoCash));
    return;
  }
  EXPECT_TRUE(panel().IsShowing());
  EXPECT_EQ(text(panel().TilesText), row.title);
  EXPECT_EQ(text(panel().EditText), row.question);
  EXPECT_EQ(text(panel().MainMenu), row.mainMenu);
  EXPECT_EQ(text(panel().NoCashText), row.noCash);
  EXPECT_EQ(text(panel().BuyCash), row.buyCash);
}

// Each row is compared exactly, double spaces and punctuation included, so a change to a text in
// the game needs the same change here. Language 7 must open neither panel.
INSTANTIATE_TEST_SUITE_P(
    Languages, ChancePanelTexts,
    ::testing::Values(PanelRow{0, "Görev başarısız!", "Would you like  a second chance?", "Main Menu",
                               "Not Enough Cash!", "Buy Cash"},
                      PanelRow{1, "Görev başarısız!", "Ikinci bir şans ister misin?", "Ana Menü", "Yetersiz Para!",
                               "Nakit Satın Al"},
                      PanelRow{2, "Миссия провалена!", "Хотите воспользоваться вторым шансом?", "Главное меню",
                               "Не достаточно наличных.", "Nakit Satın Al"},
                      PanelRow{3, "Mission fehlgeschlagen!", "Hättest du gerne eine zweite Chance?", "Hauptmenü",
                               "Nicht genug Geld!", "Nakit Satın Al"},
                      PanelRow{4, "任务失败!", "你想再给我一次机会吗？", "主菜单", "钱不够!", "购买现金"},
                      PanelRow{7, nullptr, nullptr, nullptr, nullptr, nullptr}),
    [](const auto& row) { return "Language" + std::to_string(row.param.language); });

}  // namespace
