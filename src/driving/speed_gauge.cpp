/*
 * Takes one speed sample per frame from the drivetrain on its own object and derives both the
 * needle's angle and the readout value from it.
 */
#include "driving/speed_gauge.hpp"

#include <cmath>

#include "driving/dashboard_inputs.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace driving {

void SpeedGauge::on_update() {
  platform::RectTransform* needle = Needle.get();
  auto* drivetrain = get_component<platform::VehicleDrivetrain>();
  if (!needle || !drivetrain) return;
  const float speed = drivetrain->speed();
  // At 20 m/s with an extra angle of 30 this gives 2 × 20 - 30 = 10, applied below as -10 about z.
  LastNeedleAngle = kNeedleDegreesPerMetrePerSecond * std::abs(speed) - NeedleExtraAngle;
  platform::Transform& t = needle->transform();
  const platform::Vec3 angles = t.euler_angles();
  t.set_euler_angles({angles.x, angles.y, -LastNeedleAngle});
  if (DashboardInputs* inputs = Inputs.get()) inputs->Speed = std::abs(speed * kReadoutPerMetrePerSecond);
}

}  // namespace driving
