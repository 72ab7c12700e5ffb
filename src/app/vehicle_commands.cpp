/*
 * Adds vehicle support to a script runner: a describer that extends an object's printed line, a
 * speed check and a placement command. Both commands find their object through the first argument
 * and answer with an empty string on success or an error text otherwise. They hold the engine by
 * reference, so it must outlive the runner's use of them.
 */
#include "app/vehicle_commands.hpp"

#include <cmath>

#include "app/script_args.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace app {

namespace {

// Farther out the physics loses its precision; no street is anywhere near.
constexpr float kMaxTeleportMetres = 100000;

}  // namespace

void add_vehicle_commands(ScriptRunner& runner, platform::Engine& e) {
  runner.add_describer([](platform::GameObject& o) -> std::string {
    auto* d = o.get_component<platform::VehicleDrivetrain>();
    if (!d) return {};
    return " speed=" + format_number(d->speed()) + " gear=" + d->gear_label();
  });
  runner.add_command("expect-speed", 3, [&e](const ScriptRunner::Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    auto* d = o->get_component<platform::VehicleDrivetrain>();
    if (!d) return "'" + a[0] + "' is not a vehicle";
    float lo = 0, hi = 0;
    if (!parse_number(a[1], lo) || !parse_number(a[2], hi)) return "expect-speed needs MIN MAX in m/s";
    float v = d->speed();
    // Both bounds are inclusive: with MIN 10 and MAX 20 a speed of exactly 20 passes.
    if (v < lo || v > hi) {
      return "expected the speed of '" + a[0] + "' within " + a[1] + ".." + a[2] + " m/s, got " + format_number(v);
    }
    return {};
  });
  runner.add_command("teleport", 5, [&e](const ScriptRunner::Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    auto* body = o->get_component<platform::Rigidbody>();
    if (!body) return "'" + a[0] + "' has no body to place";
    float v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      // The distance limit covers X, Y and Z only; the fourth number, the yaw, may be any number
      // that parses. All four are read before the body is touched, so a bad argument leaves it
      // where it was.
      if (!parse_number(a[1 + i], v[i]) || (i < 3 && std::fabs(v[i]) > kMaxTeleportMetres)) {
        return "teleport needs X Y Z in metres (within 100 km) and YAW in degrees";
      }
    }
    body->set_position({v[0], v[1], v[2]});
    body->set_rotation(platform::Quat::euler({0, v[3], 0}));
    body->set_velocity({});
    body->set_angular_velocity({});
    body->wake_up();
    return {};
  });
}

}  // namespace app
