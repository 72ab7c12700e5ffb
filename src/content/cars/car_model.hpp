#pragma once
// Builds one play car under `root`: the painted body "Body" (with its glass and trim), the roof
// sign "Taxi_Logo", the head lamp glows "FR" and "FL" with the beams "FrontLights", the brake
// lamps "BackBrakeLights", the four indicator lamps, the number plates with a `CarPlate`, the
// parking-sensor origins "FrontSensor" and "BackSensor" (the back one faces backwards), the
// driver's-seat and wheel-view camera anchors, the cabin with its steering wheel "SteerWheel",
// the four wheel models, a rigid body with colliders on the Player layer, tagged "Player", the
// vehicle components set from the catalogue record, and the guide arrow.
#include <array>

#include "foundation/car_features.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

struct CarModel {
  platform::Ref<platform::GameObject> body;
  platform::Ref<platform::GameObject> taxi_logo;
  platform::Ref<platform::GameObject> front_sensor, back_sensor;
  platform::Ref<platform::GameObject> driver_seat_anchor, wheel_view_anchor;
  platform::Ref<platform::GameObject> steer_wheel;
  // Front left, front right, rear left, rear right.
  std::array<platform::Ref<platform::GameObject>, 4> wheel_models;
};

// Names of the parts that other components look up.
namespace car_parts {
inline constexpr const char* Body = "Body";
inline constexpr const char* TaxiLogo = "Taxi_Logo";
inline constexpr const char* FrontRightLight = "FR";
inline constexpr const char* FrontLeftLight = "FL";
inline constexpr const char* FrontLights = "FrontLights";
inline constexpr const char* BackBrakeLights = "BackBrakeLights";
inline constexpr const char* FrontRightSignal = "Front_RightSignal";
inline constexpr const char* FrontLeftSignal = "Front_LeftSignal";
inline constexpr const char* BackRightSignal = "Back_RightSignal";
inline constexpr const char* BackLeftSignal = "Back_LeftSignal";
inline constexpr const char* FrontSensor = "FrontSensor";
inline constexpr const char* BackSensor = "BackSensor";
inline constexpr const char* DriverSeatAnchor = "DriverSeatView";
inline constexpr const char* WheelViewAnchor = "WheelView";
inline constexpr const char* FrontPlate = "FrontPlate";
inline constexpr const char* BackPlate = "BackPlate";
inline constexpr const char* Interior = "Interior";
inline constexpr const char* SteerWheel = "SteerWheel";
}  // namespace car_parts

CarModel build_car_model(platform::GameObject& root, const foundation::Car_Features& record, int car_index);

}  // namespace content
