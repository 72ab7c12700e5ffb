#pragma once
// A driver that plays the taxi game by itself through the same HUD controls a finger uses: it
// answers the first-play questions, picks the buttons steering method, starts the engine and
// fastens the seat belt, then drives to each waiting customer and to their address by its own
// route through the streets, signalling at corners and keeping well under the speed limit, stops
// beside them until the loading bar completes, and drives on; when the car gets into trouble it
// backs, turns and resets its way out (CarRecovery). With the tank low and no customer aboard it
// drives into the nearest petrol station and fills up at the petrol panel, which it also answers
// when the tank runs dry. It works headless and in a window alike.
#include <map>
#include <string>
#include <vector>

#include "app/autopilot_trace.hpp"
#include "app/autopilot_violations.hpp"
#include "app/car_recovery.hpp"
#include "app/route_follower.hpp"
#include "app/stall_watch.hpp"
#include "app/traffic_yield.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace navigation {
class MiniMapNavigation;
}
namespace taxi {
class PedestrianSystem;
}

namespace app {

class Autopilot {
 public:
  explicit Autopilot(platform::Engine& engine);
  // Feeds this frame's fingers; call before each frame.
  void before_frame();
  // Records every frame's driving in `path` (AutopilotTrace); false when it cannot be written.
  bool trace_to(const std::string& path) { return trace_.open(path); }

  int reroutes() const { return reroutes_; }
  int recoveries() const { return recovery_.backings(); }
  int resets() const { return recovery_.resets(); }
  // Spans of kStallSeconds of driving without a pick-up, a delivery or headway (StallWatch).
  int stalls() const { return stall_.stalls(); }
  // Corners signalled: the times an indicator came on.
  int signals() const { return signals_; }
  // Cash paid at the petrol panel.
  long fuel_paid() const { return fuel_paid_; }
  // Crash notices shown, and red lights run (ViolationWatch).
  int crashes() const { return violations_.crashes(); }
  int red_lights() const { return violations_.red_lights(); }
  static constexpr double kStallSeconds = StallWatch::kStallSeconds;
  static constexpr float kSignalDistance = 30;
  static constexpr float kLowFuelShare = 0.25f;  // of a full tank
  static constexpr double kRefuelGiveUpSeconds = 45;
  static constexpr float kStationDetour = 150;  // metres in a straight line
  static constexpr float kRoadPerStraightMetre = 1.5f;
  static constexpr float kTripSpeed = 8;           // m/s, through traffic and lights
  static constexpr float kForecourtSeconds = 15;   // onto the forecourt and the fill-up
  static constexpr float kCountdownReserve = 40;   // left to find the next customer
  static constexpr float kStationTurnInSpeed = 6;  // m/s
  static constexpr float kStationTurnInRoom = 40;  // metres in a straight line

 private:
  enum class Finger { Gas = 11, Left = 12, Right = 13, Handbrake = 14, Tap = 15 };

  void watch_progress(const taxi::PedestrianSystem& ps);
  void count_stalls(const CarState& car, bool giving_way);
  bool answer_dialogs();
  // Fills the tank and closes the petrol panel while it shows; true while it does.
  bool answer_petrol_panel();
  // The nearest petrol station's volume when the tank is low and no customer is aboard, or null.
  platform::GameObject* station_for_fuel(const taxi::PedestrianSystem& ps, platform::Vec3 from, float speed);
  // Starts the engine and fastens the belt before driving off, through their HUD buttons; true
  // while that keeps the car waiting.
  bool ready_the_car();
  void drive();
  // Plans a new route when the target changed or the car strayed from the route.
  void follow(const platform::Ref<platform::GameObject>& target, platform::Vec3 goal, const CarState& car,
              bool customer);
  DriveCommand with_lever(const Recovery& recovery, const platform::GameObject& car_object, const CarState& car,
                          bool may_back_up);
  // Signals a corner coming up within kSignalDistance with the matching indicator, and puts it
  // out once the corner is behind, through the HUD's indicator buttons.
  void signal_turns(const CarState& car);
  // Holds the HUD controls that give `cmd`.
  void press(const DriveCommand& cmd);
  void learn_the_roads(const navigation::MiniMapNavigation& nav);
  std::vector<JunctionAhead> junctions_ahead(const CarState& car) const;
  // Whether the car stands on the far side of a street for the way it faces.
  bool on_far_side(platform::Vec3 at, platform::Vec3 heading) const;
  // The oncoming lane the car is about to cross, and how far ahead the stop is.
  CrossOver cross_over(const CarState& car, float& stop_ahead) const;
  // `drive_in`: the route goes on from the street into the target's forecourt.
  void plan(platform::Vec3 from, platform::Vec3 heading, platform::Vec3 to, bool drive_in = false);
  // Holds or lifts a finger on a HUD control; a hidden control is let go.
  void hold(Finger f, const platform::Ref<platform::GameObject>& control, bool on);
  void tap(const platform::GameObject& o);
  void say(const std::string& what) const;
  void release_all();
  void write_trace(const char* doing);

  platform::Engine& engine_;
  RouteFollower follower_;
  CarRecovery recovery_;
  TrafficYield yield_;
  ViolationWatch violations_;
  bool reset_pending_ = false;
  std::map<int, bool> held_;
  std::map<int, platform::Vec2> held_at_;
  platform::Ref<platform::GameObject> target_;
  platform::Vec3 target_position_;
  double cooldown_until_ = 0;  // real time before the next tap on a dialog
  int reroutes_ = 0;
  StallWatch stall_;
  bool served_ = false;    // a pick-up or delivery not yet told to stall_
  bool planned_ = false;   // a route planned since
  double set_off_at_ = 0;  // game time the current target was set
  bool was_aboard_ = false;
  int delivered_ = 0;
  int signals_ = 0;
  bool was_signalling_ = false;
  platform::Ref<navigation::MiniMapNavigation> roads_of_;  // the graph streets_ and lights_ come from
  std::vector<Street> streets_;
  std::vector<platform::Vec3> lights_;  // where light posts stand
  std::vector<JunctionAhead> junctions_;
  bool far_kerb_start_ = false;  // the route starts on the far side of the street
  std::vector<platform::Ref<platform::GameObject>> stations_;
  bool refuelling_ = false;
  float fuel_seen_ = 0;
  double refuel_since_ = -1;  // game time the drive to a station began; -1 when not on one
  bool refuel_given_up_ = false;
  long fuel_paid_ = 0;
  AutopilotTrace trace_;
  TraceRow row_;  // filled while driving, written once the frame's controls are set
};

}  // namespace app
