/*
 * Makes a default car steer in front and drive behind.
 */
#include "platform/vehicle/vehicle_axles.hpp"

namespace platform {

VehicleAxles::VehicleAxles() {
  frontAxle.max_steer_angle = 35;
  rearAxle.driven = true;
}

}  // namespace platform
