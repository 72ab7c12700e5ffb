#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/obstacle_probe.hpp"
#include "app/route_planner.hpp"
#include "app/script_runner.hpp"
#include "driving/dr_object.hpp"
#include "driving/new_features.hpp"
#include "driving/petrol_area.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/layers.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "taxi/pedestrian_system.hpp"
#include "traffic/traffic_light.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace app {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {
constexpr double kTapSpacing = 0.25;      // seconds between two dialog taps
constexpr float kReplanDistance = 14.0f;  // off the route by this much: plan again
constexpr float kLaneOffset = 2.0f;       // the city's lanes run 2 m right of the centre line
constexpr float kRoadHalfWidth = 4.0f;    // kerb to centre line
constexpr float kHoldDistance = 4.5f;     // this close to the customer or address, stop
constexpr float kSignalTurnDegrees = 45;  // a change of heading this sharp is a corner to signal
constexpr platform::LayerMask kTraffic = platform::layer_bit(foundation::layers::Traffic);
constexpr float kCrawl = 3.0f;             // m/s
constexpr double kPullingOutSeconds = 15;  // after a stop, looking out for oncoming cars
constexpr float kBackUpRoom = 6.0f;        // metres behind the car free of traffic to back up
constexpr float kFacingAway = 60;          // degrees from the route: not yet turned onto it
constexpr float kBoxedInRoom = 6.0f;       // metres ahead: too little to steer round a car in one go
// What the car can run into: buildings, walls, solid props and other cars.
constexpr platform::LayerMask kSolids = platform::layer_bit(foundation::layers::Building) | kTraffic;

// At 1.6 m/s² a stop from 14 m/s takes 14² / (2 × 1.6), about 61 m, so braking has to start well
// ahead.
FollowerSettings follower_settings() {
  FollowerSettings s;
  s.cruise_speed = 14.0f;
  s.corner_speed = 6.0f;
  // Released, the gas pedal takes a moment to fall back, and the handbrake is the only brake
  // in drive: plan gentle stops.
  s.deceleration = 1.6f;
  // The same offset is used to place the kerbside stop in plan(), so the lane driven and the stop
  // lie on the same side.
  s.lane_offset = kLaneOffset;
  s.stop_radius = 1.5f;
  return s;
}

bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

// On the ground plane.
float distance_to_segment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 q{p.x, 0, p.z}, fa{a.x, 0, a.z}, ab = Vec3{b.x, 0, b.z} - fa;
  const float len2 = ab.length_squared();
  const float t = len2 > 0 ? std::clamp(dot(q - fa, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return distance(q, fa + ab * t);
}
}  // namespace

Autopilot::Autopilot(platform::Engine& engine) : engine_(engine), follower_(follower_settings()) {}

// Log lines carry the game time, to find the moment again.
void Autopilot::say(const std::string& what) const {
  platform::log("Autopilot at " + format_number(engine_.time()) + " s: " + what);
}

// The cooldown starts only when the tap could be fed, so a failed one may be tried again on the
// next frame. It runs on unscaled time, which goes on while the game is paused.
void Autopilot::tap(const GameObject& o) {
  if (platform::ui_feed_tap(engine_.input(), o, static_cast<int>(Finger::Tap))) {
    cooldown_until_ = engine_.unscaled_time() + kTapSpacing;
  }
}

// Sends touch events only on a change: one down when `on` becomes true, one up when it becomes
// false, nothing while it stays the same. Callers can therefore state the wanted position every
// frame.
void Autopilot::hold(Finger f, const Ref<GameObject>& control, bool on) {
  int id = static_cast<int>(f);
  bool was = held_[id];
  std::optional<platform::Vec2> at;
  if (shown(control)) at = platform::ui_find_center(*control);
  // A control that is hidden or has no centre can't be held; if its finger was down, this releases
  // it.
  if (on && !at) on = false;
  if (on && !was) {
    engine_.input().feed_touch_down(id, *at);
    // Kept for the touch-up, which needs a position even after the control has disappeared.
    held_at_[id] = *at;
  } else if (!on && was) {
    engine_.input().feed_touch_up(id, held_at_[id]);
  }
  held_[id] = on;
}

// Lifts only fingers that are down, so calling it on every waiting frame sends nothing further.
void Autopilot::release_all() {
  for (auto& [id, on] : held_) {
    if (on) engine_.input().feed_touch_up(id, held_at_[id]);
    on = false;
  }
}

// The first play asks for a steering method and shows a hint; a later play may have another
// method stored. The autopilot answers like a player, one tap at a time. True while a dialog
// needs the player.
bool Autopilot::answer_dialogs() {
  auto* gm = foundation::GameManager::instance;
  if (!gm) return false;
  GameObject* next = nullptr;
  if (shown(gm->FirstSelectSteerPanel)) {
    next = engine_.find("SteerChoice_button");
  } else if (shown(gm->FirstDiaglog)) {
    next = engine_.find("FirstDiaglog_okay");
  } else if (gm->_SteerMode != foundation::SteerMode::Button) {
    // The steering method is changed from the pause panel, so this takes several taps over several
    // frames: open the panel, press its control button until the mode is Button, then resume
    // through the branch below.
    next = engine_.find(shown(gm->PausePanel) ? "Pause_Control2" : "PauseButton");
  } else if (shown(gm->PausePanel)) {
    next = engine_.find("Pause_Resume");
  } else {
    return false;
  }
  // During the cooldown, or if the button isn't found, nothing is tapped but the answer is still
  // true, so the car waits.
  if (next && engine_.unscaled_time() >= cooldown_until_) tap(*next);
  return true;
}

// The streets as the driver knows them after a while in the city: which carry traffic, and
// where the lights stand. Learnt once for each scene's road graph.
void Autopilot::learn_the_roads(const navigation::MiniMapNavigation& nav) {
  if (roads_of_.get() == &nav) return;
  roads_of_ = const_cast<navigation::MiniMapNavigation*>(&nav);
  streets_.clear();
  lights_.clear();
  std::vector<std::pair<Vec3, Vec3>> lanes;
  if (const traffic::TrafficSystemV2* net = traffic::TrafficSystemV2::instance) {
    for (const traffic::Road& road : net->Roads) {
      const std::vector<Vec3>& p = road.RealPoints;
      for (std::size_t i = 0; i < p.size(); ++i) lanes.emplace_back(p[i], p[(i + 1) % p.size()]);
    }
  }
  navigation::RoadGraph graph = nav.graph();
  const std::vector<Vec3>& points = graph.points();
  for (const navigation::Edge& e : graph.edges()) {
    if (e.A < 0 || e.B < 0 || e.A >= static_cast<int>(points.size()) || e.B >= static_cast<int>(points.size())) {
      continue;
    }
    Street street{points[static_cast<std::size_t>(e.A)], points[static_cast<std::size_t>(e.B)]};
    const Vec3 middle = lerp(street.a, street.b, 0.5f);
    street.busy = std::any_of(lanes.begin(), lanes.end(), [&](const std::pair<Vec3, Vec3>& lane) {
      return distance_to_segment(middle, lane.first, lane.second) < kLaneOffset + 1.5f;
    });
    streets_.push_back(street);
  }
  for (GameObject* o : engine_.all_objects()) {
    if (o->active_in_hierarchy() && o->get_component<traffic::TrafficLight>()) {
      lights_.push_back(o->transform().position());
    }
  }
  junctions_.clear();
  for (const Street& st : streets_) {
    for (Vec3 end : {st.a, st.b}) {
      if (std::none_of(junctions_.begin(), junctions_.end(),
                       [&](const JunctionAhead& j) { return distance_to_segment(end, j.centre, j.centre) < 1; })) {
        JunctionAhead j;
        j.centre = end;
        j.lights = std::any_of(lights_.begin(), lights_.end(),
                               [&](Vec3 l) { return distance_to_segment(l, end, end) < kLightReach; });
        junctions_.push_back(j);
      }
    }
  }
}

std::vector<JunctionAhead> Autopilot::junctions_ahead(const CarState& car) const {
  constexpr float kLookAhead = 80;
  std::vector<JunctionAhead> out;
  const std::vector<Vec3>& route = follower_.route();
  if (route.size() < 3) return out;
  float total = 0;
  for (std::size_t i = 1; i < route.size(); ++i) total += distance_to_segment(route[i], route[i - 1], route[i - 1]);
  const float at = total - follower_.remaining_distance(car.position);
  float along = 0;
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    along += distance_to_segment(route[i], route[i - 1], route[i - 1]);
    const float ahead = along - at;
    if (ahead < -TrafficYield::kJunctionReach - 3) continue;
    if (ahead > kLookAhead) break;
    // The route's corners lie off the junction's centre by the lane offset.
    auto j = std::find_if(junctions_.begin(), junctions_.end(), [&](const JunctionAhead& k) {
      return distance_to_segment(route[i], k.centre, k.centre) < 2 * kLaneOffset + 1;
    });
    if (j == junctions_.end()) continue;
    JunctionAhead seen = *j;
    seen.distance = ahead;
    const Vec3 in = route[i] - route[i - 1], out_of = route[i + 1] - route[i];
    const float turn = platform::wrap_angle(std::atan2(out_of.x, out_of.z) * platform::kRadToDeg -
                                            std::atan2(in.x, in.z) * platform::kRadToDeg);
    seen.turn = std::fabs(turn) > 150 ? 2 : turn > 30 ? 1 : turn < -30 ? -1 : 0;
    out.push_back(seen);
  }
  return out;
}

bool Autopilot::on_far_side(Vec3 at, Vec3 heading) const {
  const Vec3 f = Vec3{heading.x, 0, heading.z}.normalized();
  for (const Street& st : streets_) {
    const Vec3 d = Vec3{st.b.x - st.a.x, 0, st.b.z - st.a.z}.normalized();
    if (std::fabs(dot(d, f)) < 0.9f || distance_to_segment(at, st.a, st.b) > kLaneOffset * 2) continue;
    const Vec3 rel = at - st.a;
    return rel.z * f.x - rel.x * f.z > kLaneOffset * 0.5f;  // left of the centre line
  }
  return false;
}

CrossOver Autopilot::cross_over(const CarState& car, float& stop_ahead) const {
  const std::vector<Vec3>& route = follower_.route();
  stop_ahead = 0;
  if (route.size() < 2) return CrossOver::None;
  const float left_to_go = follower_.remaining_distance(car.position);
  const Vec3 to_stop = route.back() - car.position;
  const float aside = to_stop.x * car.forward.z - to_stop.z * car.forward.x;  // to the right
  if (left_to_go < TrafficYield::kCrossOverDistance + 8 && aside < -kLaneOffset &&
      distance(Vec3{to_stop.x, 0, to_stop.z}, Vec3{}) > kHoldDistance) {
    stop_ahead = left_to_go;
    return CrossOver::ToFarKerb;
  }
  // Back from the far kerb until mostly across, however long it stands there for a gap.
  if (far_kerb_start_ &&
      distance_to_segment(car.position, route[0], route[0]) < TrafficYield::kCrossOverDistance * 0.75f) {
    return CrossOver::FromFarKerb;
  }
  return CrossOver::None;
}

void Autopilot::plan(Vec3 from, Vec3 heading, Vec3 to, bool drive_in) {
  auto* nav = navigation::MiniMapNavigation::instance.get();
  if (!nav) return;
  learn_the_roads(*nav);
  const std::vector<Street>& streets = streets_;
  // The minimap's walk is a guide for the eye, not the quickest way: the autopilot plans its own.
  std::vector<Vec3> route = plan_route(streets, from, heading, kerbside_stop(streets, to, kLaneOffset), lights_);
  keep_lane_to_far_kerb(route, streets, kLaneOffset, TrafficYield::kCrossOverDistance);
  out_onto_the_street(route, streets, kRoadHalfWidth + 1);
  far_kerb_start_ = on_far_side(from, heading);
  if (far_kerb_start_) back_to_own_lane(route, streets, heading, kLaneOffset, TrafficYield::kCrossOverDistance);
  if (drive_in) route.push_back(to);
  follower_.set_route(std::move(route));
  recovery_.new_route();
  planned_ = true;
  ++reroutes_;
}

bool Autopilot::answer_petrol_panel() {
  auto* features = driving::NewFeatures::instance;
  if (!features || !features->isShowedFuelPanel) return false;
  if (engine_.unscaled_time() >= cooldown_until_) {
    // Under a whole litre short the panel sells nothing (the price is 0): close it.
    const bool buy = features->cur_fuel < features->FuelMax && features->GetFuelPrice() > 0;
    GameObject* button = engine_.find(buy ? "Fuel_BuyFuelButton" : "Fuel_Close");
    if (button) {
      // What the fill-up costs: nothing when the cash does not reach the price.
      const int price = features->GetFuelPrice();
      if (buy && platform::SecurePrefs::GetInt(foundation::keys::Cash) >= price) fuel_paid_ += price;
      tap(*button);
    }
  }
  return true;
}

GameObject* Autopilot::station_for_fuel(const taxi::PedestrianSystem& ps, Vec3 from, float speed) {
  auto* features = driving::NewFeatures::instance;
  const bool low = features && features->cur_fuel < features->FuelMax * kLowFuelShare;
  if (!low) refuel_given_up_ = false;
  refuelling_ = low && !refuel_given_up_ && !ps.MusteriAlindimi && !ps.startLoading;
  if (!refuelling_) {
    refuel_since_ = -1;
    return nullptr;
  }
  const bool deciding = refuel_since_ < 0;
  // A forecourt the car cannot get onto is given up: the petrol panel fills the tank when it runs dry.
  if (refuel_since_ < 0) refuel_since_ = engine_.time();
  if (engine_.time() - refuel_since_ > kRefuelGiveUpSeconds) {
    platform::log("Autopilot: no way onto the petrol station's forecourt; driving on until the tank runs dry");
    refuel_given_up_ = true;
    refuelling_ = false;
    return nullptr;
  }
  // The stations of the scene being played; a scene loaded since leaves the list empty of them.
  if (std::none_of(stations_.begin(), stations_.end(), [](const Ref<GameObject>& s) { return s.get(); })) {
    stations_.clear();
    for (GameObject* o : engine_.all_objects()) {
      if (o->get_component<driving::PetrolArea>()) stations_.push_back(o);
    }
  }
  GameObject* nearest = nullptr;
  for (const Ref<GameObject>& s : stations_) {
    if (GameObject* o = s.get(); o && (!nearest || distance(o->transform().position(), from) <
                                                       distance(nearest->transform().position(), from))) {
      nearest = o;
    }
  }
  // A station far off, or one the countdown leaves no time to reach and drive on from, costs more
  // than the petrol panel at an empty tank, which fills it where the car stands.
  if (nearest) {
    const float metres = distance(nearest->transform().position(), from);
    const float trip_seconds = metres * kRoadPerStraightMetre / kTripSpeed + kForecourtSeconds;
    if (metres > kStationDetour || ps.CountdownStarting < trip_seconds + kCountdownReserve) nearest = nullptr;
    // One just beside a car under way is passed, not swerved into across the traffic.
    if (deciding && speed > kStationTurnInSpeed && metres < kStationTurnInRoom) nearest = nullptr;
  }
  refuelling_ = nearest != nullptr;
  if (!refuelling_) refuel_since_ = -1;
  return nearest;
}

void Autopilot::before_frame() {
  auto* hud = foundation::MobileButtons::instance;
  auto* ps = taxi::PedestrianSystem::instance;
  if (!hud || !ps || ps->isFreeMod) return;
  if (ps->isGameOvered || shown(hud->GameOver)) {
    release_all();
    return;
  }
  const bool dialog = answer_dialogs();
  if (dialog || answer_petrol_panel()) {
    release_all();
    write_trace(dialog ? "dialog" : "petrol panel");
    return;
  }
  watch_progress(*ps);
  if (ready_the_car()) {
    release_all();
    write_trace("readying");
    return;
  }
  row_.doing = "";
  drive();
  write_trace(row_.doing);
}

void Autopilot::write_trace(const char* doing) {
  if (!trace_.on()) return;
  row_.time = engine_.time();
  row_.doing = doing;
  trace_.write(row_);
}

// True while the car is not ready to drive. The start button comes first and the belt second, one
// tap per cooldown; the flags are read again each frame, so a tap without effect is repeated.
bool Autopilot::ready_the_car() {
  auto* features = driving::NewFeatures::instance;
  if (!features) return false;
  // Starting or stopping: every control waits.
  if (features->isBusyIE) return true;
  // No tap is due yet, so only report whether something is still to be done.
  if (engine_.unscaled_time() < cooldown_until_) return !features->isCarTurned || !features->isSeatBelt;
  if (!features->isCarTurned) {
    if (GameObject* button = features->TurnCarButton ? &features->TurnCarButton->game_object() : nullptr) tap(*button);
    return true;
  }
  if (!features->isSeatBelt) {
    if (GameObject* belt = features->SafetyBelt.get()) tap(*belt);
    return true;
  }
  return false;
}

void Autopilot::watch_progress(const taxi::PedestrianSystem& ps) {
  // A fill-up is progress too: the drive to the station is part of the shift.
  auto* features = driving::NewFeatures::instance;
  const float fuel = features ? features->cur_fuel : 0.0f;
  if ((ps.MusteriAlindimi && !was_aboard_) || ps.CustomerCount != delivered_ || fuel > fuel_seen_ + 1) served_ = true;
  fuel_seen_ = fuel;
  was_aboard_ = ps.MusteriAlindimi;
  delivered_ = ps.CustomerCount;
}

void Autopilot::count_stalls(const CarState& car, bool giving_way) {
  const float remaining = follower_.remaining_distance(car.position) + follower_.off_route_distance(car.position);
  if (stall_.update(engine_.time(), served_, planned_, remaining, giving_way)) {
    say("no pick-up, delivery or headway for " + format_number(kStallSeconds) + " s, at (" +
        format_number(car.position.x) + ", " + format_number(car.position.z) + ")");
  }
  served_ = false;
  planned_ = false;
}

void Autopilot::drive() {
  auto* ps = taxi::PedestrianSystem::instance;
  GameObject* car = ps->PlayerCar.get();
  auto* drivetrain = car ? car->get_component<platform::VehicleDrivetrain>() : nullptr;
  if (!drivetrain) return;
  Vec3 fwd = car->transform().forward();
  fwd.y = 0;
  CarState state{car->transform().position(), fwd.normalized(), drivetrain->speed()};
  const int crashes = violations_.crashes(), red_lights = violations_.red_lights();
  violations_.update(*car);
  const std::string at = " at (" + format_number(state.position.x) + ", " + format_number(state.position.z) + ")";
  if (violations_.crashes() != crashes) say("crash" + at);
  if (violations_.red_lights() != red_lights) say("ran a red light" + at);
  GameObject* station = station_for_fuel(*ps, state.position, state.speed);
  Ref<GameObject> target =
      station ? Ref<GameObject>(station) : (ps->Pedestrian_Model ? ps->Pedestrian_Model : ps->Pedestrian_Place);
  if (!target) {
    release_all();
    return;
  }
  Vec3 goal = target->transform().position();
  if (target.get() != target_.get()) set_off_at_ = engine_.time();
  follow(target, goal, state, ps->Pedestrian_Model.get() != nullptr);

  float to_goal = distance(Vec3{state.position.x, 0, state.position.z}, Vec3{goal.x, 0, goal.z});
  // Close enough: hold still until the loading bar completes, or the petrol panel opens.
  // Waiting at a red light or behind a car is holding still on purpose, too.
  float stop_ahead = 0;
  const CrossOver crossing = cross_over(state, stop_ahead);
  // Turning round, the car faces across the street, not along the route: the junctions ahead
  // say nothing of its way until it is round. It starts the turn only into a gap in both lanes.
  const float aim = std::fabs(follower_.aim_angle(state));
  const bool turning = recovery_.turning_round() || aim > kFacingAway;
  const bool about_to_turn = !recovery_.turning_round() && aim > CarRecovery::kTurnRoundAngle &&
                             std::fabs(state.speed) < CarRecovery::kTurnRoundSpeed;
  const bool giving_way = yield_.should_wait(
      *car, state.speed, engine_.time(), engine_.time() - set_off_at_ < kPullingOutSeconds,
      turning ? std::vector<JunctionAhead>{} : junctions_ahead(state), crossing, stop_ahead, about_to_turn);
  bool holding = ps->startLoading || to_goal <= kHoldDistance || giving_way;
  count_stalls(state, giving_way);
  row_.position = state.position;
  row_.speed = state.speed;
  row_.wanted = follower_.has_route() ? follower_.target_speed(state.position) : 0;
  row_.cap = yield_.speed_cap();
  row_.left = follower_.remaining_distance(state.position);
  row_.off_route = follower_.has_route() ? follower_.off_route_distance(state.position) : 0;
  row_.target = station ? "station" : ps->Pedestrian_Model ? "customer" : "address";
  row_.doing = ps->startLoading           ? "loading"
               : to_goal <= kHoldDistance ? "at stop"
               : giving_way               ? yield_.why()
                                          : "driving";
  DriveCommand cmd = holding ? DriveCommand{0, false, true} : follower_.update(state);
  // Leaving the far kerb with a car standing close in front (it stops for the taxi in its lane),
  // the car creeps out at full lock toward its own lane, on the right, rather than at the car.
  const bool leaving_far_kerb = crossing == CrossOver::FromFarKerb;
  const bool boxed_in = leaving_far_kerb && ObstacleProbe(*car, kTraffic).room_ahead(kBoxedInRoom) < kBoxedInRoom;
  if (!holding && boxed_in) {
    cmd.steer = 1;
    cmd.gas = cmd.gas && state.speed < kCrawl - 1;
  }
  if (const float cap = yield_.speed_cap(); !holding && state.speed > cap - 0.3f) {
    cmd.gas = false;
    cmd.brake = cmd.brake || state.speed > cap + 1.0f;
  }

  Situation situation{state,
                      car->transform().up().y,
                      follower_.aim_angle(state),
                      follower_.remaining_distance(state.position) + follower_.off_route_distance(state.position),
                      follower_.off_route_distance(state.position),
                      !holding,
                      engine_.time(),
                      std::fabs(state.speed) < kCrawl && ObstacleProbe(*car, kTraffic).room_ahead(1) < 0.5f,
                      leaving_far_kerb ? 1 : 0};
  Recovery recovery = recovery_.update(cmd, situation, ObstacleProbe(*car, kSolids));
  if (!holding) {
    row_.doing = recovery.reset              ? "reset"
                 : recovery_.backing()       ? "backing"
                 : recovery_.turning_round() ? "turning round"
                 : recovery_.detouring()     ? "detour"
                                             : "driving";
  }
  if (recovery.reset) {
    say("the car is stuck for good at (" + format_number(state.position.x) + ", " + format_number(state.position.z) +
        "): RESET");
    reset_pending_ = true;
  } else if (recovery.replan) {
    say("no headway at (" + format_number(state.position.x) + ", " + format_number(state.position.z) +
        "): backing up and planning again");
  }
  if (recovery.replan) plan(state.position, state.forward, goal);
  if (reset_pending_) {
    if (GameObject* reset = engine_.find("ResetCarButton"); reset && engine_.unscaled_time() >= cooldown_until_) {
      tap(*reset);
      reset_pending_ = false;
    }
    release_all();
    return;
  }
  DriveCommand out = with_lever(recovery, *car, state, !holding);
  press(out);
  row_.steer = out.steer;
  row_.gas = out.gas;
  row_.brake = out.brake;
  row_.reverse = driving::DR_Object::instance && driving::DR_Object::instance->isRear;
  signal_turns(state);
}

void Autopilot::signal_turns(const CarState& car) {
  auto* features = driving::NewFeatures::instance;
  if (!features || !features->isCarTurned || features->isBusyIE) return;
  const bool signalling = features->isLeftSignal || features->isRightSignal;
  // Counts the moment a signal comes on, not each frame it stays lit.
  if (signalling && !was_signalling_) ++signals_;
  was_signalling_ = signalling;
  if (engine_.unscaled_time() < cooldown_until_) return;
  const float turn = follower_.next_turn(car.position, kSignalDistance, kSignalTurnDegrees);
  // The turn is signed: negative is left, positive is right, and 0 means no corner to signal
  // within reach.
  const bool left = turn<0, right = turn> 0;
  const Ref<platform::Image>* press = nullptr;
  // One tap at most per call. The signal needed is switched on first; one that is lit without a
  // matching corner is tapped off, if need be after the next cooldown.
  if (left && !features->isLeftSignal) {
    press = &features->LeftSignalBtn;
  } else if (right && !features->isRightSignal) {
    press = &features->RightSignalBtn;
  } else if (!left && features->isLeftSignal) {
    press = &features->LeftSignalBtn;  // the corner is behind: off
  } else if (!right && features->isRightSignal) {
    press = &features->RightSignalBtn;
  }
  if (press && *press) tap((*press)->game_object());
}

void Autopilot::follow(const Ref<GameObject>& target, Vec3 goal, const CarState& car, bool customer) {
  bool new_target = target.get() != target_.get();
  if (!new_target && distance(goal, target_position_) <= 1.0f &&
      follower_.off_route_distance(car.position) <= kReplanDistance) {
    return;
  }
  target_ = target;
  target_position_ = goal;
  plan(car.position, car.forward, goal, refuelling_);
  if (new_target) {
    say(std::string("driving to the ") +
        (refuelling_ ? "petrol station"
         : customer  ? "customer"
                     : "destination") +
        " at (" + format_number(goal.x) + ", " + format_number(goal.z) + ") from (" + format_number(car.position.x) +
        ", " + format_number(car.position.z) + "), " + format_number(follower_.remaining_distance(car.position)) +
        " m by road");
  }
}

// Backing up, for the recovery's sake or because the car rolled past its stop (back up to it
// rather than going round the block). The lever is a HUD button; until it shows the side wanted
// the car is held.
DriveCommand Autopilot::with_lever(const Recovery& recovery, const GameObject& car_object, const CarState& car,
                                   bool may_back_up) {
  Vec3 stop = follower_.route().empty() ? target_position_ : follower_.route().back();
  Vec3 to_stop{stop.x - car.position.x, 0, stop.z - car.position.z};
  // Not into a car queued behind, though, and not to a stop on the far side of the street: that
  // one is for the route to reach.
  const float aside = std::fabs(to_stop.x * car.forward.z - to_stop.z * car.forward.x);
  bool behind = may_back_up && !recovery.reverse && dot(to_stop, car.forward) < -1.0f && to_stop.length() < 15.0f &&
                aside < kLaneOffset && ObstacleProbe(car_object, kTraffic).room_behind(kBackUpRoom) >= kBackUpRoom;

  bool rear = driving::DR_Object::instance && driving::DR_Object::instance->isRear;
  bool want_rear = recovery.reverse || behind;
  if (rear != want_rear && driving::DR_Object::instance && engine_.unscaled_time() >= cooldown_until_) {
    if (GameObject* lever = engine_.find("DriveReverseLever")) tap(*lever);
  }
  if (rear != want_rear) {
    row_.doing = "lever";
    return {0, false, true};
  }
  if (behind) row_.doing = "back to stop";
  if (behind) return car.speed >= 1.0f ? DriveCommand{0, false, true} : DriveCommand{0, true, false};
  return recovery.command;
}

void Autopilot::press(const DriveCommand& cmd) {
  auto* hud = foundation::MobileButtons::instance;
  // A button without a controller counts as not pressed.
  auto input_of = [](const Ref<GameObject>& b) {
    foundation::UIController* c = foundation::MobileButtons::ControllerOf(b);
    return c ? c->input : 0.0f;
  };
  float right = input_of(hud->rightButton);
  float left = input_of(hud->leftButton);
  // Steering buttons are on or off, so a partial angle is reached by pressing and releasing around
  // it. For a wanted 0.3 with the right button at 0.1, the error of 0.2 holds right; at 0.25 it is
  // 0.05, inside the 0.06 band, and the finger lifts.
  float err = cmd.steer - (right - left);
  hold(Finger::Right, hud->rightButton, err > 0.06f);
  hold(Finger::Left, hud->leftButton, err < -0.06f);
  hold(Finger::Gas, hud->gasButton, cmd.gas);
  hold(Finger::Handbrake, hud->handbrakeButton, cmd.brake);
}

}  // namespace app
