/*
 * Checks a car's driver equipment by building a small scene in code, pressing its buttons through
 * direct method calls and stepping the engine at a fixed frame length. One fixture wires the car,
 * its lamps and sensors, the HUD and the equipment together, and most tests start from there.
 * Effects are read back from public state: active flags of objects, button sprites, bar colours
 * and audio sources. Much of the behaviour is timed, so the tests advance simulated time to points
 * just before and just after an expected change. Many controls respond only after the engine has
 * been started, which itself takes the length of a clip.
 */
#include "driving/new_features.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/axis_car_controller.hpp"
#include "driving/dr_object.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"
#include "taxi/criminal_max_speed.hpp"
#include "taxi/criminal_saffety.hpp"

using namespace platform;
using driving::NewFeatures;

namespace {

constexpr float kFrame = 1.0f / 60;

// A car that floats (no gravity, no wheels) so that its speed is exactly what a test sets, with
// its lamps and sensor origins, the HUD controls the equipment reads, the two violation
// reporters, and the equipment with every button, sprite and sound.
struct EquipmentFixture : ::testing::Test {
  testing_support::TempDir dir;
  Engine engine;
  NewFeatures* f = nullptr;
  driving::NewFeatures_Car* car = nullptr;
  Rigidbody* body = nullptr;
  foundation::MobileButtons* hud = nullptr;
  // Two separate sprite objects, because highlighted() compares pointers and not pixels. The
  // equipment's normal and highlighted slots all share these two.
  std::shared_ptr<Sprite> normal = std::make_shared<Sprite>("normal", 1, 1, std::vector<std::uint8_t>(4, 0)),
                          high = std::make_shared<Sprite>("high", 1, 1, std::vector<std::uint8_t>(4, 255));
  const Color lit[5] = {Color::rgba8(255, 0, 0), Color::rgba8(255, 80, 0), Color::rgba8(255, 160, 0),
                        Color::rgba8(255, 255, 0), Color::rgba8(0, 255, 0)};

  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return engine.create_object(name, parent ? &parent->transform() : nullptr);
  }
  Ref<Image> button(const std::string& name) { return &make(name).add_component<Image>(); }
  GameObject& control(const std::string& name) {
    GameObject& o = make(name);
    o.add_component<foundation::UIController>();
    return o;
  }

  // Preferences are opened before any component exists, and every reference is assigned before
  // end_build(), because the equipment already acts during the build: the sound setting test below
  // sees the volume change as soon as end_build() returns.
  void SetUp() override {
    Prefs::open(dir.path());
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
    engine.begin_build();
    hud = &make("MobileButtons").add_component<foundation::MobileButtons>();
    hud->gasButton = &control("Gas");
    hud->MaxSpeed = &make("MaxSpeed");
    hud->MaxSpeedScript = &make("MaxSpeedScript");
    hud->MaxSpeedScript->add_component<taxi::Criminal_MaxSpeed>();
    hud->SaffetyP = &make("SaffetyP");
    hud->SaffetyPanel = &make("SaffetyPanel");
    hud->SaffetyPanel->add_component<taxi::Criminal_Saffety>();
    // Both report panels start hidden, so a panel that is later active proves that a report was
    // made.
    hud->MaxSpeed->set_active(false);
    hud->SaffetyP->set_active(false);

    GameObject& c = make("Car");
    body = &c.add_component<Rigidbody>();
    body->set_use_gravity(false);
    c.add_component<VehicleDrivetrain>();
    c.add_component<driving::AxisCarController>();
    // Starts disabled, so a test that finds the assist enabled knows that the equipment switched
    // it on.
    c.add_component<VehicleArcadeAssist>().set_enabled(false);
    car = &c.add_component<driving::NewFeatures_Car>();
    car->FrontLights = &make("FrontLights", &c);
    car->BackBrakeLights = &make("BackBrakeLights", &c);
    car->Front_LeftSignal = &make("Front_LeftSignal", &c);
    car->Back_LeftSignal = &make("Back_LeftSignal", &c);
    car->Front_RightSignal = &make("Front_RightSignal", &c);
    car->Back_RightSignal = &make("Back_RightSignal", &c);
    GameObject& front = make("FrontSensor", &c);
    front.transform().set_local_position({0, 0.5f, 2});
    GameObject& back = make("BackSensor", &c);
    back.transform().set_local_position({0, 0.5f, -2});
    // Turned half round about the vertical axis so that the sensor's forward direction points
    // behind the car, along negative z.
    back.transform().set_local_rotation(Quat::euler(0, 180, 0));
    car->FrontSensor = &front;
    car->BackSensor = &back;

    GameObject& features = make("NewFeatures");
    f = &features.add_component<NewFeatures>();
    f->_car = car;
    f->TurnCarButton = button("TurnCarButton");
    f->FrontLightButton = button("FrontLightButton");
    f->LeftSignalBtn = button("LeftSignalBtn");
    f->RightSignalBtn = button("RightSignalBtn");
    f->QuadSignalBtn = button("QuadSignalBtn");
    f->GripBrakeButton = button("GripBrakeButton");
    f->ArcadeButton = button("ArcadeButton");
    f->ParkSensorButton = button("ParkSensorButton");
    f->TurnCarButton_Normal = f->FrontLightButton_Normal = f->LeftSignalButton_Normal = f->RightSignalButton_Normal =
        f->QuadSignalButton_Normal = f->GripBrakeButton_Normal = f->ArcadeButton_Normal = f->ParkSensorButton_Normal =
            normal;
    f->TurnCarButton_High = f->FrontLightButton_High = f->LeftSignalButton_Highlighted =
        f->RightSignalButton_Highlighted = f->QuadSignalButton_Highlighted = f->GripBrakeButton_High =
            f->ArcadeButton_Highlighted = f->ParkSensorButton_High = high;
    f->HornButton = &control("HornButton");
    f->HandBrakeButton = &control("HandBrakeButton");
    f->SafetyBelt = &make("SafetyBelt");
    f->TurnOnCarSound = AudioSynth::engine_start();
    f->TurnOffCarSound = AudioSynth::engine_stop();
    f->HornSound = AudioSynth::horn();
    f->SignalSound = AudioSynth::indicator_tick_tock();
    f->SafetyBeltSound = AudioSynth::chime();
    f->ParkSensorSound = AudioSynth::parking_beep();
    f->ParkSensorObject = &make("ParkSensorObject");
    // Object names count from 1 while the arrays count from 0. Front and back bars at the same
    // index get the same colour, and the five colours tell a lit bar from one reset to
    // DefaultColor.
    for (int i = 0; i < 5; ++i) {
      auto& fb = make("Front" + std::to_string(i + 1)).add_component<Image>();
      auto& bb = make("Back" + std::to_string(i + 1)).add_component<Image>();
      fb.color = bb.color = lit[i];
      f->Front[i] = &fb;
      f->Back[i] = &bb;
    }
    engine.end_build();
    run(0.1);
  }
  // Runs before the fixture's members are destroyed, so the preferences are closed while their
  // temporary directory still exists.
  void TearDown() override { Prefs::close(); }

  void run(double seconds) { testing_support::run_seconds(engine, seconds, kFrame); }
  void frame() { engine.run_frame(kFrame); }
  // Runs 0.05 s, three frames, past the end of the clip so that the transition has surely
  // finished. A failed ASSERT here only leaves this helper; the calling test carries on.
  void start_engine() {
    f->TurnCar();
    run(f->TurnOnCarSound->length() + 0.05);
    ASSERT_TRUE(f->isCarTurned && !f->isBusyIE);
  }
  void stop_engine() {
    f->TurnCar();
    run(f->TurnOffCarSound->length() + 0.05);
  }
  // Reads only the object's own flag, and an empty reference counts as not shown.
  static bool shown(const Ref<GameObject>& o) { return o && o->active_self(); }
  // Which of the four lamps are lit: front left, back left, front right, back right.
  std::string lamps() const {
    std::string s;
    for (const auto* l :
         {&car->Front_LeftSignal, &car->Back_LeftSignal, &car->Front_RightSignal, &car->Back_RightSignal})
      s += shown(*l) ? 'X' : '.';
    return s;
  }
  bool highlighted(const Ref<Image>& i) const { return i->sprite == high; }
  // Sets the speed along the car's heading and runs one frame, so that the equipment sees it
  // before the test looks.
  void drive_at(float speed) {
    body->set_velocity(car->transform().forward() * speed);
    frame();
  }
};

// Follows one full engine cycle: inert, busy while the clip plays, ready, stopped and started
// again. Controls are checked both during the clip, when they must be ignored, and after it.
TEST_F(EquipmentFixture, TheCarWaitsInertUntilOneEnginePressHasPlayedItsClip) {
  EXPECT_FALSE(car->get_component<driving::AxisCarController>()->enabled()) << "no input reaches the car";
  EXPECT_FALSE(car->get_component<VehicleArcadeAssist>()->enabled());
  EXPECT_FALSE(shown(car->FrontLights));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  EXPECT_TRUE(f->isArcade);

  f->TurnCar();
  frame();
  f->TurnCar();  // a second press while the clip plays is ignored
  EXPECT_TRUE(f->isCarTurned);
  EXPECT_TRUE(f->isBusyIE);
  f->FrontLightsButton();  // so is every guarded button
  EXPECT_FALSE(shown(car->FrontLights));
  // One frame has already passed since the press, so this stops about 0.083 s before the end of
  // the clip. The 0.15 s run further down then crosses the end, which pins the change to the
  // clip's length.
  run(f->TurnOnCarSound->length() - 0.1);
  EXPECT_TRUE(f->isBusyIE);
  EXPECT_FALSE(car->get_component<driving::AxisCarController>()->enabled());
  run(0.15);
  EXPECT_TRUE(f->isCarTurned) << "one transition only";
  EXPECT_FALSE(f->isBusyIE);
  EXPECT_TRUE(car->get_component<driving::AxisCarController>()->enabled());
  EXPECT_TRUE(car->get_component<VehicleArcadeAssist>()->enabled()) << "the assist follows its button";
  EXPECT_TRUE(shown(car->FrontLights));
  EXPECT_TRUE(highlighted(f->TurnCarButton));
  EXPECT_TRUE(highlighted(f->FrontLightButton));

  f->FrontLightsButton();
  EXPECT_FALSE(shown(car->FrontLights));
  EXPECT_FALSE(highlighted(f->FrontLightButton));

  // Stopping the engine also clears isArcade. That is why the assist, on after the first start,
  // stays off after the second.
  stop_engine();
  EXPECT_FALSE(f->isCarTurned);
  EXPECT_FALSE(car->get_component<driving::AxisCarController>()->enabled());
  EXPECT_FALSE(f->isArcade);
  EXPECT_FALSE(highlighted(f->TurnCarButton));
  start_engine();
  EXPECT_FALSE(car->get_component<VehicleArcadeAssist>()->enabled()) << "off with its button after a restart";
}

// With no clip there is no length to wait for, so the transition must end within two frames and
// not leave isBusyIE set, which would block the guarded buttons.
TEST_F(EquipmentFixture, AMissingEngineClipWaitsNothing) {
  f->TurnOnCarSound = nullptr;
  f->TurnCar();
  frame();
  frame();
  EXPECT_TRUE(f->isCarTurned);
  EXPECT_FALSE(f->isBusyIE);
}

TEST(EquipmentSound, ThePlayersSoundOffSettingStandsOnceTheCarIsReady) {
  testing_support::TempDir dir;
  Prefs::open(dir.path());
  // Here a stored 1 means that sound is off. It has to be written before the build, since the
  // volume is checked directly after end_build(). The component is created with none of its
  // references assigned, so it must also survive frames without a car or buttons.
  PlainPrefs::SetInt(foundation::keys::sounds, 1);
  Engine engine;
  engine.begin_build();
  engine.create_object("NewFeatures").add_component<NewFeatures>();
  engine.end_build();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  testing_support::run_frames(engine, 5);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  Prefs::close();
  // The listener volume is global and outlives this engine; left at 0 it would break the test that
  // expects a volume of 1.
  AudioListener::set_volume(1);
}

TEST_F(EquipmentFixture, IndicatorsBlinkAtTheirHalfPeriodAndSwitchCleanly) {
  EXPECT_EQ(lamps(), "....");
  f->LeftSignalButton();  // engine off: ignored
  frame();
  EXPECT_EQ(lamps(), "....");
  start_engine();

  f->LeftSignalButton();
  frame();
  // Sampled mid-phase: lit 0.3 s, dark 0.3 s, the button blinking with the lamps.
  const struct {
    double at;
    const char* lamps;
    bool button;
  } left[] = {{0.15, "XX..", true}, {0.45, "....", false}, {0.75, "XX..", true}, {1.05, "....", false}};
  double t = 0;
  // The times in the table are measured from the press, so each step runs only the difference:
  // 0.15 s first, then 0.3 s each time. Sampling in the middle of a phase leaves room for the
  // extra frame already run.
  for (const auto& row : left) {
    run(row.at - t);
    t = row.at;
    EXPECT_EQ(lamps(), row.lamps) << row.at;
    EXPECT_EQ(highlighted(f->LeftSignalBtn), row.button) << row.at;
  }
  EXPECT_TRUE(f->signals_source->is_playing());

  // Brings the time to about 1.35 s, inside the third lit phase from 1.2 to 1.5 s, so the switch
  // happens while the left lamps are on.
  run(0.3);  // lit again: switch straight to the right
  ASSERT_EQ(lamps(), "XX..");
  f->RightSignalButton();
  frame();
  EXPECT_EQ(lamps(), "..XX") << "no left lamp stays lit; the right ones begin lit";
  EXPECT_TRUE(f->isRightSignal && !f->isLeftSignal);
  EXPECT_FALSE(highlighted(f->LeftSignalBtn));

  f->RightSignalButton();  // the selected one again: off
  frame();
  EXPECT_EQ(lamps(), "....");
  EXPECT_FALSE(f->signals_source->is_playing());
  // About 0.73 s after the right signal began, which would be inside its second lit phase from 0.6
  // to 0.9 s. A blink that had not really stopped would show here.
  run(0.7);
  EXPECT_EQ(lamps(), "....");

  f->QuadSignalButton();
  run(0.1);
  EXPECT_EQ(lamps(), "XXXX");
  EXPECT_TRUE(highlighted(f->QuadSignalBtn));
  run(0.3);
  EXPECT_EQ(lamps(), "....");
  // Reaches 0.7 s after the hazard press, when the lamps are lit again, so stopping the engine has
  // lamps to put out.
  run(0.3);
  stop_engine();  // during the hazard lights
  EXPECT_EQ(lamps(), "....");
  EXPECT_FALSE(f->signals_source->is_playing());
  EXPECT_FALSE(f->isLeftSignal || f->isRightSignal || f->isQuadSignal);
  EXPECT_FALSE(highlighted(f->QuadSignalBtn) || highlighted(f->LeftSignalBtn) || highlighted(f->RightSignalBtn));
  run(1);
  EXPECT_EQ(lamps(), "....");
}

// A report is made on crossing the limit of 35, not for being above it. The value 35 itself is
// within the limit, and dropping to it arms the next report: 35.01 reports, 40 and 36 belong to
// the same excursion, 35 ends it and 35.5 reports again.
TEST_F(EquipmentFixture, EachExcursionAboveTheSpeedLimitIsReportedOnce) {
  drive_at(40);  // engine off: nothing is watched
  EXPECT_FALSE(shown(hud->MaxSpeed));
  start_engine();
  f->SafetyBeltButtonClick();
  const struct {
    float speed;
    bool reported;
  } rows[] = {{35.0f, false}, {35.01f, true}, {40.0f, false}, {36.0f, false},
              {35.0f, false}, {35.5f, true},  {20.0f, false}, {35.0f, false}};
  for (const auto& row : rows) {
    // Hidden before each row, so that an active panel can only come from the frame run for that
    // row.
    hud->MaxSpeed->set_active(false);
    drive_at(row.speed);
    EXPECT_EQ(shown(hud->MaxSpeed), row.reported) << row.speed;
  }
}

TEST_F(EquipmentFixture, TheBeltIsReportedAfterTheFirstGasAndChimesTwoSecondsLater) {
  start_engine();
  run(3);
  EXPECT_FALSE(shown(hud->SaffetyP)) << "nothing before the gas";
  EXPECT_FALSE(f->SafetyBelt_source->is_playing());

  foundation::MobileButtons::ControllerOf(hud->gasButton)->SetKeyHeld(true);
  frame();
  const double pressed_at = Time::time();
  EXPECT_FALSE(shown(hud->SaffetyP));
  frame();
  EXPECT_TRUE(shown(hud->SaffetyP)) << "the frame after the first press";
  // Subtracts the time already spent since the press, about one frame, to stop at 1.9 s. The next
  // 0.2 s leads to 2.1 s, so the chime must begin between the two.
  run(1.9 - (Time::time() - pressed_at));
  EXPECT_FALSE(f->SafetyBelt_source->is_playing());
  run(0.2);
  EXPECT_TRUE(f->SafetyBelt_source->is_playing());

  // Hidden by hand so that a repeated report would be noticed. The gas is still held during the
  // five seconds below, so the condition for a report stays present apart from the belt.
  hud->SaffetyP->set_active(false);
  f->SafetyBeltButtonClick();
  frame();
  EXPECT_TRUE(f->isSeatBelt);
  EXPECT_FALSE(shown(f->SafetyBelt));
  EXPECT_FALSE(f->SafetyBelt_source) << "the chime is gone for good";
  f->SafetyBeltButtonClick();  // fastened stays fastened
  run(5);
  EXPECT_TRUE(f->isSeatBelt);
  EXPECT_FALSE(shown(hud->SaffetyP));
}

TEST_F(EquipmentFixture, HornBrakeLampsGripBrakeAndArcadeFollowTheirControls) {
  start_engine();
  auto* horn = foundation::MobileButtons::ControllerOf(f->HornButton);
  horn->SetKeyHeld(true);
  frame();
  EXPECT_TRUE(f->horn_source->is_playing());
  run(1);
  EXPECT_TRUE(f->horn_source->is_playing()) << "for as long as it is held";
  horn->SetKeyHeld(false);
  frame();
  EXPECT_FALSE(f->horn_source->is_playing());

  EXPECT_FALSE(shown(car->BackBrakeLights));
  // The lever is created in the middle of the test and is never assigned to the equipment or the
  // car, yet its direction must reach the brake lamps. Its knob child is in place before DR_Object
  // is added.
  GameObject& lever = make("Lever");
  make("Knob", &lever).add_component<RectTransform>();
  auto& dr = lever.add_component<driving::DR_Object>();
  frame();
  dr.ChangeDir();
  frame();
  EXPECT_TRUE(shown(car->BackBrakeLights)) << "reverse lights them without braking";
  dr.ChangeDir();
  frame();
  EXPECT_FALSE(shown(car->BackBrakeLights));
  foundation::MobileButtons::ControllerOf(f->HandBrakeButton)->SetKeyHeld(true);
  frame();
  EXPECT_TRUE(shown(car->BackBrakeLights));

  // The flag flips within the call, while the sprite is checked only after a frame. The button
  // then alternates every 0.4 s: lit, dark at 0.4, lit at 0.8. After the second click a whole
  // second passes to show that the blinking has ended.
  f->GripBrakeButttonClick();
  EXPECT_TRUE(f->isGripBrake);
  frame();
  EXPECT_TRUE(highlighted(f->GripBrakeButton));
  run(0.4);
  EXPECT_FALSE(highlighted(f->GripBrakeButton)) << "blinks every 0.4 s";
  run(0.4);
  EXPECT_TRUE(highlighted(f->GripBrakeButton));
  f->GripBrakeButttonClick();
  run(1);
  EXPECT_FALSE(f->isGripBrake);
  EXPECT_FALSE(highlighted(f->GripBrakeButton));

  // Arcade mode is on from the start, so this click turns it off. No frame runs before the checks:
  // flag, assist and sprite must all change within the call.
  f->AracadeButton();
  EXPECT_FALSE(f->isArcade);
  EXPECT_FALSE(car->get_component<VehicleArcadeAssist>()->enabled());
  EXPECT_FALSE(highlighted(f->ArcadeButton));
}

// A wall across the ray `d` metres from the front sensor (or from the back one).
struct SensorRow {
  float d;
  int firstLit;  // 6: none
  // Seconds from the start of one beep to the start of the next; 0 means silence.
  float interval;
};

class ParkingSensor : public EquipmentFixture, public ::testing::WithParamInterface<SensorRow> {
 protected:
  void wall(float d, bool behind) {
    GameObject& w = make("Wall");
    auto& box = w.add_component<BoxCollider>();
    box.set_size({4, 2, 0.2f});
    const float sensor_z = behind ? -2.0f : 2.0f;
    // This is the centre of the box, not its surface. The box is 0.2 deep, so 0.1 is added to put
    // the near side at distance d: for d = 0.5 in front the centre is at 2.6 and the near side at
    // 2.5.
    const float face = behind ? sensor_z - d - 0.1f : sensor_z + d + 0.1f;
    w.transform().set_position({0, 0.5f, face});
  }
  // Writes a bar's number when its colour differs from DefaultColor and a dot otherwise, so bars 3
  // to 5 lit read as "..345". Which colour a lit bar has is not checked.
  std::string bars(const Ref<Image> (&side)[5]) const {
    std::string s;
    for (int i = 0; i < 5; ++i) s += side[i]->color == f->DefaultColor ? '.' : static_cast<char>('1' + i);
    return s;
  }
  // Bars light from firstLit up to 5, so a nearer obstacle lights more of them: 1 gives "12345", 4
  // gives "...45" and 6 gives five dots.
  static std::string expected(int firstLit) {
    std::string s;
    for (int i = 1; i <= 5; ++i) s += i >= firstLit ? static_cast<char>('0' + i) : '.';
    return s;
  }
};

TEST_P(ParkingSensor, TheNearestObstacleLightsItsBandAndSetsTheBeep) {
  const SensorRow row = GetParam();
  wall(row.d, false);
  f->ParkingSensorButtonClick();  // works with the engine off
  run(0.1);
  EXPECT_TRUE(shown(f->ParkSensorObject));
  EXPECT_EQ(bars(f->Front), expected(row.firstLit)) << row.d;
  EXPECT_EQ(bars(f->Back), ".....");
  EXPECT_FLOAT_EQ(f->ParkSensorSoundDuration, row.interval);
  if (row.interval > 0) {
    // Beeps repeat at the band's interval.
    int starts = 0;
    bool was = false;
    // 120 frames make two seconds. A beep counts as started when its playback position is within
    // the first frame and a half, and the previous state keeps one beep from being counted twice.
    for (int i = 0; i < 120; ++i) {
      frame();
      const bool now = f->ParkSensor_source->time() < kFrame * 1.5f && f->ParkSensor_source->is_playing();
      if (now && !was) ++starts;
      was = now;
    }
    // Starts can only fall on frames, and 0.06 s is 3.6 frames, so the count cannot be exact. The
    // tolerance is a quarter plus one: about 33 give or take 9 at 0.06 s, and about 2.9 give or
    // take 1.7 at 0.7 s.
    EXPECT_NEAR(starts, 2.0 / row.interval, 2.0 / row.interval * 0.25 + 1) << row.d;
  } else {
    run(0.5);
    EXPECT_FALSE(f->ParkSensor_source->is_playing());
  }
}

// One distance from inside each of the five bands, then 2.1, which is out of range and must give
// no bars and no beep.
INSTANTIATE_TEST_SUITE_P(Bands, ParkingSensor,
                         ::testing::Values(SensorRow{0.3f, 1, 0.06f}, SensorRow{0.5f, 2, 0.1f},
                                           SensorRow{0.9f, 3, 0.3f}, SensorRow{1.3f, 4, 0.5f}, SensorRow{1.8f, 5, 0.7f},
                                           SensorRow{2.1f, 6, 0.0f}));

// Upper edges are inclusive: exactly 1.0 still belongs to band 3 and 1.5 to band 4. A negative
// distance means that nothing was hit and gives the same first bar, 6, as an obstacle out of
// range.
TEST_F(EquipmentFixture, TheBandEdgesCountAsTheNearerBand) {
  EXPECT_EQ(f->BandFor(0.4f).firstLitBar, 1);
  EXPECT_EQ(f->BandFor(1.0f).firstLitBar, 3);
  EXPECT_EQ(f->BandFor(1.5f).firstLitBar, 4);
  EXPECT_FLOAT_EQ(f->BandFor(1.5f).interval, 0.5f);
  EXPECT_EQ(f->BandFor(-1).firstLitBar, 6);
}

// Uses the parameterized fixture only for wall() and bars(). There is no parameter in a TEST_F, so
// GetParam() must not be called here.
TEST_F(ParkingSensor, ReverseMeasuresFromTheBackAndSwitchingOffSilencesIt) {
  wall(0.5f, false);
  wall(1.3f, true);
  f->ParkingSensorButtonClick();
  run(0.2);
  EXPECT_EQ(bars(f->Front), expected(2));
  f->parking_isForward = false;  // the lever in reverse
  frame();
  EXPECT_EQ(bars(f->Front), ".....");
  EXPECT_EQ(bars(f->Back), expected(4));
  EXPECT_FLOAT_EQ(f->ParkSensorSoundDuration, 0.5f);

  // Only the change over one period is compared, so the test need not know which phase the blink
  // is in.
  run(0.5);
  const bool blinked = highlighted(f->ParkSensorButton);
  run(0.45);
  EXPECT_NE(highlighted(f->ParkSensorButton), blinked) << "the button blinks every 0.45 s";

  // No frame runs between this click and the checks, so switching off must silence the sound, hide
  // the display and reset the button within the call itself.
  f->ParkingSensorButtonClick();
  EXPECT_FALSE(f->ParkSensor_source->is_playing()) << "stops at once";
  EXPECT_FALSE(shown(f->ParkSensorObject));
  EXPECT_FALSE(highlighted(f->ParkSensorButton));
  f->ParkingSensorButtonClick();
  EXPECT_EQ(bars(f->Front), ".....");
}

}  // namespace
