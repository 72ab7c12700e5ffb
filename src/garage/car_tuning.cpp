/*
 * Moves a car's nine tuning values between three places: the vehicle's components, the encrypted
 * store and a `CarTuning` that carries them. A caller normally passes its record's values to
 * `saved_tuning`, which lays the stored ones over them, and hands the result to `apply_tuning`.
 * `apply_wheel_params` has to come after that, because writing the axle fields does not refresh
 * the wheels. Missing components are skipped one by one.
 */
#include "garage/car_tuning.hpp"

#include <string>

#include "foundation/saved_keys.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace garage {

namespace {

namespace keys = foundation::keys;
using platform::SecurePrefs;

// Leaves `field` untouched when the key is absent, so whatever the caller put there beforehand
// serves as the default.
void read(const std::string& key, float& field) {
  if (SecurePrefs::HasKey(key)) field = SecurePrefs::GetFloat(key);
}

}  // namespace

// A vehicle without a drivetrain or axles keeps the `CarTuning` defaults for that part, such as a
// power of 1.
CarTuning vehicle_tuning(const platform::GameObject& vehicle) {
  CarTuning t;
  if (const auto* drivetrain = vehicle.get_component<platform::VehicleDrivetrain>())
    t.Power = drivetrain->powerMultiplier;
  if (const auto* axles = vehicle.get_component<platform::VehicleAxles>()) {
    t.SuspensionFront = axles->frontAxle.suspensionRate;
    t.SuspensionRear = axles->rearAxle.suspensionRate;
    t.CamberFront = axles->frontAxle.camber;
    t.CamberRear = axles->rearAxle.camber;
    t.FrontMaximumBreakTorque = axles->frontAxle.brakeFrictionTorque;
    t.RearMaximumBreakTorque = axles->rearAxle.brakeFrictionTorque;
    t.FrontMaximumHandbreakBreakTorque = axles->frontAxle.handbrakeFrictionTorque;
    t.RearMaximumHandbreakBreakTorque = axles->rearAxle.handbrakeFrictionTorque;
  }
  return t;
}

CarTuning saved_tuning(int id, const CarTuning& current) {
  CarTuning t = current;
  // Ids outside 0-7 get `current` back unchanged, before any key is built for them.
  if (id < 0 || id >= kTunedCars) return t;
  read(keys::Power(id), t.Power);
  read(keys::SuspensionFront(id), t.SuspensionFront);
  read(keys::SuspensionRear(id), t.SuspensionRear);
  read(keys::CamberFront(id), t.CamberFront);
  read(keys::CamberRear(id), t.CamberRear);
  read(keys::BrakesFront(id), t.FrontMaximumBreakTorque);
  read(keys::BrakesRear(id), t.RearMaximumBreakTorque);
  read(keys::HandbreakFront(id), t.FrontMaximumHandbreakBreakTorque);
  read(keys::HandbreakRear(id), t.RearMaximumHandbreakBreakTorque);
  return t;
}

int saved_wheel_design(int id) {
  const int design = SecurePrefs::GetInt(keys::WheelInt(id));
  // A stored 10 or -1 becomes 0, so callers can use the result as an index into their ten meshes
  // and materials.
  return design >= 0 && design < kWheelDesigns ? design : 0;
}

void apply_tuning(platform::GameObject& vehicle, const CarTuning& t, std::optional<float> mass) {
  if (auto* drivetrain = vehicle.get_component<platform::VehicleDrivetrain>()) drivetrain->powerMultiplier = t.Power;
  auto* axles = vehicle.get_component<platform::VehicleAxles>();
  if (axles) {
    axles->frontAxle.suspensionRate = t.SuspensionFront;
    axles->rearAxle.suspensionRate = t.SuspensionRear;
    axles->frontAxle.camber = t.CamberFront;
    axles->rearAxle.camber = t.CamberRear;
  }
  // Without a mass the rigid body keeps the one it has.
  if (mass) {
    if (auto* body = vehicle.get_component<platform::Rigidbody>()) body->set_mass(*mass);
  }
  if (axles) {
    axles->frontAxle.brakeFrictionTorque = t.FrontMaximumBreakTorque;
    axles->rearAxle.brakeFrictionTorque = t.RearMaximumBreakTorque;
    axles->frontAxle.handbrakeFrictionTorque = t.FrontMaximumHandbreakBreakTorque;
    axles->rearAxle.handbrakeFrictionTorque = t.RearMaximumHandbreakBreakTorque;
  }
}

void apply_wheel_params(platform::GameObject& vehicle) {
  if (auto* dynamics = vehicle.get_component<platform::VehicleDynamics>()) dynamics->ApplyWheelParams();
}

}  // namespace garage
