/*
 * Plays taxi rides in a small built scene and checks what the player sees, what is saved and how
 * the play ends. A test sets saved values and a layout first, then calls build(), and runs one
 * frame so that the first customer and destination are chosen. From there the taxi is placed or
 * driven and its speed set; standing still near the customer or the address fills a loading bar,
 * and a full bar picks up or delivers. The countdown, the saved values and the time scale are
 * shared by these steps, so their order matters.
 */
#include "taxi/pedestrian_system.hpp"

#include <gtest/gtest.h>

#include <set>

#include "foundation/layers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/time.hpp"
#include "taxi/pedestrian_type.hpp"
#include "taxi/save_position.hpp"
#include "taxi_scene.hpp"

namespace taxi_test {
namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

// --- A whole ride ---------------------------------------------------------------------------------

TEST_F(TaxiScene, FirstFramePlacesAWavingCustomerAndPointsTheArrow) {
  build({});
  frames(2);
  GameObject* f = figure();
  ASSERT_NE(f, nullptr);
  // The customer's spot and the address are both chosen in this first stage, before anyone is
  // aboard; the route line stays empty until the pick-up.
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[0]);
  EXPECT_EQ(ps->Pedestrian_Place, ps->PedestrianTargetPoss[0]);
  EXPECT_EQ(f->transform().position(), (Vec3{0, 0, 5}));
  EXPECT_NE(f->get_component<taxi::PedestrianType>(), nullptr);
  EXPECT_EQ(guide->Target.get(), f);
  EXPECT_TRUE(guide->enabled());
  EXPECT_EQ(routeLine->position_count(), 0);
  // The minimap shows where the customer waits; the mark goes with the figure at the pick-up.
  GameObject* mark = f->find_child("MiniMapMarker");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->layer(), foundation::layers::MiniMap);
  EXPECT_FLOAT_EQ(ps->barWidth, 400);
  EXPECT_FLOAT_EQ(ps->barHeight, 40);

  // Far from the taxi the figure waves and faces it.
  place_taxi({30, 0.5f, 5});
  // The taxi is 30 units along x at the customer's own z, so facing it means a forward x of 1.
  // Twenty frames give the animator time to reach the Wave state, not just the flag.
  frames(20);
  auto* animator = f->get_component<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->get_bool("isWave"));
  EXPECT_TRUE(animator->is_in_state("Wave"));
  EXPECT_NEAR(f->transform().forward().x, 1, 1e-3f);
  // Near it, it stops waving.
  place_taxi({0, 0.5f, 0});
  // Near the customer a standing taxi would begin to load. A speed of 1 counts as moving, so the
  // figure is still there for the check.
  set_speed(1);
  frames(1);
  EXPECT_FALSE(animator->get_bool("isWave"));
}

TEST_F(TaxiScene, PickUpAddsTimeAndShowsTheRouteButPaysNothing) {
  SecurePrefs::SetInt(keys::Cash, 500);
  build({});
  frames(1);
  // The loading ends with 10 s left on the countdown, and the pick-up adds 70, which gives the 80
  // below.
  finish_loading_with(10);
  ASSERT_TRUE(ps->MusteriAlindimi);
  EXPECT_NEAR(ps->CountdownStarting, 80, 1e-3f);
  EXPECT_EQ(figure(), nullptr);
  EXPECT_EQ(guide->Target.get(), ps->Pedestrian_Place.get());
  ASSERT_TRUE(ps->destinationMarker);
  EXPECT_EQ(position_of(ps->destinationMarker), (Vec3{0, 0, 400}));
  GameObject* destination_mark = ps->destinationMarker->find_child("MiniMapMarker");
  ASSERT_NE(destination_mark, nullptr) << "the destination shows on the minimap once the customer is aboard";
  EXPECT_EQ(destination_mark->layer(), foundation::layers::MiniMap);
  EXPECT_GT(routeLine->position_count(), 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::FirstCustomer), 1);
  EXPECT_TRUE(showing(mb->AddSecondText));
  EXPECT_EQ(secondText->text, "+70 秒");
  EXPECT_FALSE(showing(mb->Loading));
  EXPECT_TRUE(ps->isLoadingFinished);
  // After a finished loading a lock of about 2 s keeps the next one from starting. This wait is
  // also longer than the 1.6 s a delivery needs for its money and fare notice, so a payment made
  // by mistake would show by now.
  seconds(2.05f);
  EXPECT_FALSE(ps->isLoadingFinished);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 500);
  EXPECT_FALSE(showing(mb->AddCashText));
  EXPECT_FALSE(showing(mb->AddXPText));
  // 2.05 + 2.1 = 4.15 s after the pick-up the notice of the added seconds is gone.
  seconds(2.1f);
  EXPECT_FALSE(showing(mb->AddSecondText));
}

TEST_F(TaxiScene, AChapterThatTimesItselfShowsNoExtraSeconds) {
  Chapter timeTrail;
  // The chapter turns off the end of play by countdown, and that alone must hide the notice, since
  // the pick-up itself runs as usual.
  timeTrail.CountdownEndsPlay = false;
  taxi::ChapterGoals::instance = &timeTrail;
  SceneLayout layout;
  layout.isChaptter = true;
  build(layout);
  frames(1);
  pick_up();
  EXPECT_FALSE(showing(mb->AddSecondText)) << "its countdown is hidden and ends nothing";
}

// One delivery: the language and the second line it gives the experience notice, whether a chapter
// is running, and the customers served before. The values 2 and 9 make this ride the third and the
// tenth.
struct DeliveryRow {
  int language;
  const char* comment;
  bool chapter;
  int totalCustomerBefore;
};

class Delivery : public TaxiScene, public ::testing::WithParamInterface<DeliveryRow> {};

TEST_P(Delivery, PaysWholeDollarsExperienceAndTime) {
  const DeliveryRow& row = GetParam();
  Chapter chapter;
  if (row.chapter) taxi::ChapterGoals::instance = &chapter;
  SecurePrefs::SetInt(keys::Cash, 1000);
  SecurePrefs::SetInt(keys::XP, 50);
  SecurePrefs::SetInt(keys::TotalCustomer, row.totalCustomerBefore);
  SceneLayout layout;
  layout.language = row.language;
  layout.isChaptter = row.chapter;
  // The second spot lies about 36 units from the end of the ride, so it is near enough to be the
  // next customer's.
  layout.customers = {{0, 0, 5}, {20, 0, 130}};
  build(layout);
  frames(1);
  // A ride of 100 units: the address is moved to the end of that ride.
  move_destination({0, 0, 100});
  pick_up();
  // Checked before the delivery: the tenth customer is marked at the pick-up, while the stored
  // total is still 9.
  EXPECT_EQ(SecurePrefs::GetInt(keys::TenCustomer), row.totalCustomerBefore == 9 ? 1 : 0);
  drive_forward(100);
  EXPECT_EQ(kmText->text, "千米: 00.50");
  finish_loading_with(10);
  EXPECT_NEAR(ps->CountdownStarting, 80, 1e-3f);
  // The results match 201 units to a kilometre: 100 / 201 = 0.4975, which the meter rounds to
  // 00.50.
  EXPECT_NEAR(ps->totalKM, 0.4975f, 1e-4f);
  EXPECT_FLOAT_EQ(ps->totalPay, 40.3f);
  EXPECT_EQ(ps->CustomerCount, 1);
  EXPECT_EQ(ps->MusteriSayi, 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::PlayerMusteriSayi), 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), row.totalCustomerBefore + 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::ThirdCustomer), row.totalCustomerBefore == 2 ? 1 : 0);
  EXPECT_FALSE(ps->MusteriAlindimi);
  EXPECT_EQ(routeLine->position_count(), 0);
  // The next customer waits at the other spot, the one not used last.
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[1]);
  ASSERT_NE(figure(), nullptr);
  EXPECT_EQ(guide->Target.get(), figure());
  // The chapter gets its experience and the exact fare at once, without the delay that the saved
  // values have.
  EXPECT_EQ(chapter.Xp, row.chapter ? 450 : 0);
  EXPECT_FLOAT_EQ(chapter.Cash, row.chapter ? 40.3f : 0);

  // Money and experience arrive 0.8 s after the delivery, the fare notice 0.8 s later.
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000);
  EXPECT_EQ(secondText->text, "+70 秒");
  // Slightly more than the 0.8 s delay. The saved money grows by the whole dollars of 40.30, so
  // 1000 becomes 1040, and experience goes from 50 to 500. The fare notice still shows the cents.
  seconds(0.82f);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1040);
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 500);
  EXPECT_EQ(xpText->text, std::string("+450 经验\n") + row.comment);
  EXPECT_FALSE(showing(mb->AddCashText));
  seconds(0.82f);
  EXPECT_TRUE(showing(mb->AddCashText));
  EXPECT_EQ(cashText->text, "+$40.30");
  // The fare notice stays for about 4 s after it appears.
  seconds(4.1f);
  EXPECT_FALSE(showing(mb->AddCashText));
}

INSTANTIATE_TEST_SUITE_P(Rows, Delivery,
                         ::testing::Values(DeliveryRow{4, "Customer", false, 0},
                                           DeliveryRow{1, "Müşteri Teslim", false, 2},
                                           DeliveryRow{0, "Customer", true, 9}));

// --- The taximeter ---------------------------------------------------------------------------------

struct MeterRow {
  // One drive with a customer aboard: the distance in scene units, the language, and the texts
  // expected on the meter before and after it.
  float units;
  int language;
  const char* km;
  const char* waiting;  // the fare before the first customer; "money" is the text before any change
  const char* money;
};

class Meter : public TaxiScene, public ::testing::WithParamInterface<MeterRow> {};

TEST_P(Meter, ShowsKilometresAndFareInTheLanguage) {
  const MeterRow& row = GetParam();
  SceneLayout layout;
  layout.language = row.language;
  // The address is farther than the longest drive of 402 units, so the meter is read in mid-ride.
  layout.destinations = {{0, 0, 480}};
  build(layout);
  frames(1);
  EXPECT_EQ(kmText->text, "km");  // the meter runs only with a customer aboard
  EXPECT_EQ(moneyText->text, row.waiting);
  pick_up();
  drive_forward(row.units);
  EXPECT_EQ(kmText->text, row.km);
  EXPECT_EQ(moneyText->text, row.money);
}

// 402 units are 402 / 201 = 2.00 kilometres. Language 3 shows the same fare text as 0, while 7
// leaves the money text as the scene had it, although the kilometres still run.
INSTANTIATE_TEST_SUITE_P(Rows, Meter,
                         ::testing::Values(MeterRow{402, 0, "千米: 02.00", "Price: $0.00", "Price: $132.00"},
                                           MeterRow{100, 1, "千米: 00.50", "Fiyat: $0.00", "Fiyat: $40.30"},
                                           MeterRow{100, 4, "千米: 00.50", "价钱: $0.00", "价钱: $40.30"},
                                           MeterRow{100, 3, "千米: 00.50", "Price: $0.00", "Price: $40.30"},
                                           MeterRow{100, 7, "千米: 00.50", "money", "money"}));

// --- Loading ---------------------------------------------------------------------------------------

TEST_F(TaxiScene, MovingOffCancelsTheLoadingAndAStopStartsItAfresh) {
  build({});
  frames(1);
  // Stopped does not mean exactly 0: a speed of 0.05 already starts the loading, and 1 ends it.
  set_speed(0.05f);
  frames(1);
  EXPECT_TRUE(ps->startLoading);
  EXPECT_TRUE(showing(mb->Loading));
  EXPECT_TRUE(newFeatures->isGripBrake);
  seconds(1);
  // loadingValue is a fraction while the bar fills, so the width is that part of the full 400. The
  // controls are scaled to 0 and the handbrake is held meanwhile.
  EXPECT_NEAR(bar_width(), 400 * ps->loadingValue, 1e-3f);
  EXPECT_FLOAT_EQ(scale_of(mb->ControlsButton), 0);
  EXPECT_FLOAT_EQ(handbrakeControl->input, 1);
  seconds(1);
  EXPECT_FALSE(newFeatures->isGripBrake);  // released by name 2 s after the stop
  // A whole loading takes 3 s, so 2 s give two thirds.
  EXPECT_NEAR(ps->loadingValue, 2.0f / 3, 0.02f);

  set_speed(1);
  // Moving off must undo everything the stop did: the bar returns to 0, the controls to full
  // scale, and the customer is still waiting.
  frames(1);
  EXPECT_FALSE(ps->startLoading);
  EXPECT_FALSE(showing(mb->Loading));
  EXPECT_FLOAT_EQ(ps->loadingValue, 0);
  EXPECT_FLOAT_EQ(bar_width(), 0);
  EXPECT_FLOAT_EQ(scale_of(mb->ControlsButton), 1);
  ASSERT_NE(figure(), nullptr);

  place_taxi({0, 0.5f, 0});
  set_speed(0);
  // Had the earlier 2 s been kept, the loading would end after 1 s more. It must still be
  // unfinished at 2.9 s and be done at 3.1 s.
  seconds(2.9f);
  EXPECT_NE(figure(), nullptr);
  EXPECT_FALSE(ps->MusteriAlindimi);
  seconds(0.2f);
  EXPECT_EQ(figure(), nullptr);
  EXPECT_TRUE(ps->MusteriAlindimi);
  // Once finished, the value is set to 100 and is no longer a fraction.
  EXPECT_FLOAT_EQ(ps->loadingValue, 100);
}

TEST_F(TaxiScene, ReversingCountsAsStopped) {
  build({});
  frames(1);
  // The speed is compared with its sign, not by its size, so -3 is below the limit for a stop.
  set_speed(-3);
  frames(1);
  EXPECT_TRUE(ps->startLoading);
}

TEST_F(TaxiScene, ADropOffIsCountedAndSavedOnItsFirstLoadingFrameEvenIfCancelled) {
  build({});
  frames(1);
  move_destination({0, 0, 40});
  pick_up();
  // This ends 4 units before the address, near enough for the drop-off to load.
  drive_forward(36);
  seconds(2.1f);  // the lock ends and the loading starts
  ASSERT_TRUE(ps->startLoading);
  // The count and the taxi's position are saved as soon as the loading begins, not when it
  // completes.
  EXPECT_EQ(ps->MusteriSayi, 1);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::PlayerPositionZ), taxi_position().z);
  set_speed(2);
  frames(1);
  EXPECT_FALSE(ps->startLoading);
  set_speed(0);
  deliver();
  // The cancelled loading and the finished one belong to the same ride. Counting at each start of
  // a loading would give 2 here.
  EXPECT_EQ(ps->MusteriSayi, 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::PlayerMusteriSayi), 1);
}

// --- Choosing customers and destinations -------------------------------------------------------------

TEST_F(TaxiScene, OnlyTheLastSpotNearbyFallsBackToTheNearestSpotOverall) {
  SceneLayout layout;
  // Only the spot at 30 is within the near range of 60, so the first choice is index 1.
  layout.customers = {{0, 0, 150}, {0, 0, 30}, {0, 0, 90}};
  build(layout);
  frames(1);
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[1]);
  ps->ChooseCustomer();  // the last spot is the only one within 60: it is chosen again
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[1]);
  // From z = 400 the spots are 250, 370 and 310 away. None is near, so the closest, index 0, is
  // taken.
  place_taxi({0, 0.5f, 400});
  frames(1);
  ps->ChooseCustomer();  // nothing near: the nearest overall
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[0]);
}

TEST_F(TaxiScene, NearestSpotTieGoesToTheEarlierSpot) {
  SceneLayout layout;
  layout.taxi = {0, 0, 0};
  // Both spots are 100 away, outside the near range, so the choice falls to the nearest overall. A
  // later spot at an equal distance must not replace the earlier one.
  layout.customers = {{100, 0, 0}, {-100, 0, 0}};
  build(layout);
  frames(1);
  EXPECT_EQ(ps->Pedestrian_Target, ps->PedestrianPoss[0]);
}

TEST_F(TaxiScene, NearSpotsExcludeTheLastOneAndAreAllUsed) {
  SceneLayout layout;
  layout.customers = {{0, 0, 10}, {10, 0, 0}, {-10, 0, 0}};
  build(layout);
  frames(1);
  std::set<platform::GameObject*> seen;
  for (int i = 0; i < 40; ++i) {
    // Copied before the call, because choosing a customer can change LastPedestrian and the
    // comparison needs the old one.
    const platform::Ref<GameObject> last = ps->LastPedestrian;
    ps->ChooseCustomer();
    EXPECT_FALSE(ps->Pedestrian_Target == last);
    seen.insert(ps->Pedestrian_Target.get());
  }
  // The last spot is left out, so two candidates remain in each round. Forty rounds make it very
  // unlikely that a random choice misses one of the three.
  EXPECT_EQ(seen.size(), 3u);
}

// A set of addresses and the indices that the choice may return, with the taxi at the origin so
// that the coordinates are the distances.
struct DestinationRow {
  std::vector<Vec3> spots;
  std::set<int> allowed;  // indices that may be chosen
};

class Destination : public TaxiScene, public ::testing::WithParamInterface<DestinationRow> {};

// Covers the three steps of choosing an address: one at 300 to 500 if there is any, else one
// beyond that, else the farthest. With 100, 250 and 40 the first two steps find nothing, so 250 is
// taken.
TEST_P(Destination, BandThenFartherThenTheFarthest) {
  SceneLayout layout;
  layout.taxi = {0, 0, 0};
  layout.destinations = GetParam().spots;
  build(layout);
  frames(1);
  // The choice may vary, so it is repeated and each result must be an allowed one. That every
  // allowed index turns up is not checked.
  for (int i = 0; i < 20; ++i) {
    ps->ChooseCustomer();
    // -1 is in none of the allowed sets, so an address that is not in the system's list fails the
    // test.
    int chosen = -1;
    for (std::size_t k = 0; k < ps->PedestrianTargetPoss.size(); ++k) {
      if (ps->PedestrianTargetPoss[k] == ps->Pedestrian_Place) chosen = static_cast<int>(k);
    }
    EXPECT_TRUE(GetParam().allowed.count(chosen)) << "chose " << chosen;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Destination,
    ::testing::Values(DestinationRow{{{0, 0, 100}, {0, 0, 350}, {0, 0, 800}, {450, 0, 0}}, {1, 3}},  // in the band
                      DestinationRow{{{0, 0, 100}, {0, 0, 800}, {0, 0, 650}}, {1, 2}},               // beyond it
                      DestinationRow{{{0, 0, 100}, {0, 0, 250}, {0, 0, 40}}, {1}},                   // the farthest
                      DestinationRow{{{0, 0, 300}, {0, 0, 500}, {0, 0, 299}}, {0, 1}}));

// --- Countdown and game over ---------------------------------------------------------------------------

TEST_F(TaxiScene, CountdownShowsWholeSeconds) {
  build({});
  frames(1);
  // The countdown starts at 145 and loses one frame, and the fraction is cut, so 144 shows at
  // once. After 1.5 s more about 143.5 is left, shown as 143.
  EXPECT_EQ(text(mb->Countdown), "144");
  seconds(1.5f);
  EXPECT_EQ(text(mb->Countdown), "143");
}

// Before a steering mode is chosen the taxi cannot be steered: the countdown waits for the
// choice and for the hint after it, while the game itself keeps running.
TEST_F(TaxiScene, CountdownWaitsWhileTheFirstPlayPanelsShow) {
  SceneLayout layout;
  layout.firstPlay = true;
  // The customer waits 50 units off, so the standing taxi does not load and no pick-up adds time
  // during the long waits.
  layout.customers = {{0, 0, 50}};
  build(layout);
  frames(1);
  ASSERT_TRUE(showing(gm->FirstSelectSteerPanel));
  seconds(30);
  EXPECT_FLOAT_EQ(ps->CountdownStarting, 145);
  EXPECT_EQ(text(mb->Countdown), "145");
  EXPECT_FLOAT_EQ(platform::Time::time_scale(), 1);
  gm->SelectControl("button");
  ASSERT_TRUE(showing(gm->FirstDiaglog));
  // Choosing the steering only leads on to the hint. The countdown must hold until that is closed
  // too.
  seconds(20);
  EXPECT_FLOAT_EQ(ps->CountdownStarting, 145);
  gm->ButtonEvents("FirstDiaglog_okay");
  seconds(1.5f);
  EXPECT_EQ(text(mb->Countdown), "143");
  // The first frame and 30 + 20 + 1.5 s add up to about 51.52.
  EXPECT_NEAR(ps->TotalTimer, 51.52f, 0.05f) << "the play's own time runs throughout";
}

TEST_F(TaxiScene, GameOverShowsTheTotalsOnceAndKeepsTheGameFrozen) {
  SecurePrefs::SetFloat(keys::TotalDrivingDis, 1.5f);
  SecurePrefs::SetInt(keys::TotalPlayTime, 100);
  SecurePrefs::SetInt(keys::TotalCustomer, 4);
  build({});
  frames(1);
  move_destination({0, 0, 100});
  pick_up();
  drive_forward(100);
  deliver();
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), 5);
  // A second ride in progress when the time runs out still counts its kilometres.
  place_taxi(position_of(ps->Pedestrian_Target) + Vec3{0, 0.5f, -3});
  pick_up();
  drive_forward(50);
  const float played = ps->TotalTimer;
  // Less than one frame is left, so the next frame takes the countdown past 0.
  ps->CountdownStarting = 0.01f;
  frames(1);

  EXPECT_TRUE(ps->isGameOvered);
  EXPECT_TRUE(showing(mb->GameOver));
  EXPECT_EQ(bridge.gameEnds, 1);
  EXPECT_FLOAT_EQ(platform::Time::time_scale(), 0);
  EXPECT_EQ(text(mb->Countdown), "0");
  // played was read before the last frame, so that frame is added before the fraction is cut.
  const int seconds_played = static_cast<int>(played + kFrame);
  EXPECT_EQ(text(mb->GameOver_Time), "时间 : <color=orange>" + std::to_string(seconds_played) + "</color>");
  // Both rides count: 150 / 201 = 0.746 kilometres. The pay and the customer count come from the
  // finished ride alone.
  EXPECT_EQ(text(mb->GameOver_TotalKM), "总公里 : <color=orange>000.746</color>");
  EXPECT_EQ(text(mb->GameOver_TotalPay), "总工资 : <color=orange>$40.30</color>");
  EXPECT_EQ(text(mb->GameOver_CustomerText), "顾客 : <color=orange>1</color>");
  // The play's kilometres are added to the stored 1.5, not written over it.
  EXPECT_NEAR(SecurePrefs::GetFloat(keys::TotalDrivingDis), 1.5f + 0.7463f, 1e-3f);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), 100 + seconds_played);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), 5) << "the delivery counted once, at the delivery";

  // A panel button that only restores the time scale does not resume play.
  for (int i = 0; i < 5; ++i) {
    // Each frame after the end must set the time scale back to 0, and without reporting another
    // game end to the bridge.
    platform::Time::set_time_scale(1);
    frames(1);
    EXPECT_FLOAT_EQ(platform::Time::time_scale(), 0);
    EXPECT_EQ(text(mb->Countdown), "0");
  }
  EXPECT_EQ(bridge.gameEnds, 1);
  // Leaving through the panel adds nothing more: the play was counted at game over.
  gm->ButtonEvents("MainMenu");
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), 5);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), 100 + seconds_played);
}

TEST_F(TaxiScene, LeavingForTheMenuAddsThePlaysTotals) {
  SecurePrefs::SetInt(keys::TotalPlayTime, 7);
  build({});
  frames(1);
  move_destination({0, 0, 100});
  pick_up();
  drive_forward(100);
  deliver();
  place_taxi(position_of(ps->Pedestrian_Target) + Vec3{0, 0.5f, -3});
  pick_up();
  drive_forward(50);  // a ride in progress is not counted on leaving
  const int played = static_cast<int>(ps->TotalTimer);
  gm->ButtonEvents("MainMenu");
  // Only the delivered 100 units are saved, 100 / 201 = 0.4975. A game over at this point would
  // have saved 0.7463, as it includes the ride in progress.
  EXPECT_NEAR(SecurePrefs::GetFloat(keys::TotalDrivingDis), 0.4975f, 1e-4f);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), 7 + played);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), 1) << "the delivery counted once, at the delivery";
  EXPECT_EQ(bridge.clicks, 1);
}

// A second chance after the time ran out in mid-ride: the ride goes on and counts whole at its
// delivery, and what the first game over saved is not saved again.
TEST_F(TaxiScene, ASecondChanceGoesOnWithTheRideAndSavesNothingTwice) {
  build({});
  frames(1);
  move_destination({0, 0, 100});
  pick_up();
  drive_forward(50);
  ps->CountdownStarting = 0.01f;
  frames(1);
  ASSERT_TRUE(ps->isGameOvered);
  const float partKm = SecurePrefs::GetFloat(keys::TotalDrivingDis);
  // 50 / 201 = 0.2488.
  EXPECT_NEAR(partKm, 0.2488f, 1e-3f) << "the ride in progress counted at game over";

  ps->SecondChance();
  // At a time scale of 0 no game time passes, so the countdown could not move in the next frame.
  platform::Time::set_time_scale(1);
  EXPECT_FALSE(ps->isGameOvered);
  EXPECT_FALSE(showing(mb->GameOver));
  EXPECT_FLOAT_EQ(ps->CountdownStarting, 70);
  frames(1);
  // 70 less one frame, with the fraction cut.
  EXPECT_EQ(text(mb->Countdown), "69");
  EXPECT_TRUE(ps->MusteriAlindimi) << "the customer is still aboard";
  // Together with the first 50 units this reaches the address at 100.
  drive_forward(50);
  deliver();
  EXPECT_NEAR(ps->totalKM, 0.4975f, 1e-3f) << "the whole ride, once";
  EXPECT_NEAR(SecurePrefs::GetFloat(keys::TotalDrivingDis), partKm, 1e-5f) << "nothing is saved before the end";

  ps->CountdownStarting = 0.01f;
  frames(1);
  EXPECT_TRUE(ps->isGameOvered) << "the game can be over once more";
  EXPECT_EQ(bridge.gameEnds, 2);
  // The second game over adds just what the first had not saved: 0.2488 grows to 0.4975. Adding
  // the whole play again would give 0.7463.
  EXPECT_NEAR(SecurePrefs::GetFloat(keys::TotalDrivingDis), 0.4975f, 1e-3f);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), static_cast<int>(ps->TotalTimer));
  // The first call ends the game-over state, so the second finds nothing to revive and the
  // countdown is 70, not 140.
  ps->SecondChance();
  ps->SecondChance();
  EXPECT_FLOAT_EQ(ps->CountdownStarting, 70) << "a second call revives nothing more";
}

// --- Free driving ----------------------------------------------------------------------------------

TEST_F(TaxiScene, FreeDrivingChangesNothing) {
  SceneLayout layout;
  layout.isFreeMod = true;
  build(layout);
  // The taxi stands longer than the 3 s of a loading, and the later 200 s are more than the
  // countdown's 145, so in a normal play both would have left traces.
  set_speed(0);
  seconds(5);
  drive_forward(100);
  seconds(200);
  EXPECT_EQ(figure(), nullptr);
  // The labels still hold the scene's own texts, which shows that they were never written to.
  EXPECT_EQ(text(mb->Countdown), "countdown");
  EXPECT_EQ(kmText->text, "km");
  EXPECT_EQ(moneyText->text, "money");
  EXPECT_FLOAT_EQ(ps->CountdownStarting, 145);
  EXPECT_FLOAT_EQ(ps->TotalTimer, 0);
  EXPECT_FALSE(showing(mb->Loading));
  EXPECT_FALSE(showing(mb->GameOver));
  EXPECT_FALSE(ps->isGameOvered);
  EXPECT_FLOAT_EQ(platform::Time::time_scale(), 1);
  EXPECT_EQ(guide->Target.get(), nullptr);
  EXPECT_FALSE(newFeatures->isGripBrake);
  // Looks through every object in the engine, so a customer that was made but is not referred to
  // by the system would be found as well.
  for (GameObject* o : engine.all_objects()) EXPECT_EQ(o->get_component<taxi::PedestrianType>(), nullptr);
}

}  // namespace
}  // namespace taxi_test
