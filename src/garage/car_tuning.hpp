#pragma once
// The saved tuning of one car and how it becomes physics: read from the encrypted store, then
// copied unchanged into the car's vehicle components. Shared by the garage's `CarPerformance()`
// and the play scene's `PlayTuning`, whose records carry the same nine values.
#include <optional>

#include "platform/core/game_object.hpp"

namespace garage {

struct CarTuning {
  float Power = 1;
  float SuspensionFront = 20000, SuspensionRear = 20000;
  float CamberFront = 0.5f, CamberRear = 0.5f;
  float FrontMaximumBreakTorque = 6000, RearMaximumBreakTorque = 6000;
  float FrontMaximumHandbreakBreakTorque = 6000, RearMaximumHandbreakBreakTorque = 6000;

  template <class Record>
  static CarTuning of(const Record& r) {
    return {r.Power,
            r.SuspensionFront,
            r.SuspensionRear,
            r.CamberFront,
            r.CamberRear,
            r.FrontMaximumBreakTorque,
            r.RearMaximumBreakTorque,
            r.FrontMaximumHandbreakBreakTorque,
            r.RearMaximumHandbreakBreakTorque};
  }
  template <class Record>
  void into(Record& r) const {
    r.Power = Power;
    r.SuspensionFront = SuspensionFront;
    r.SuspensionRear = SuspensionRear;
    r.CamberFront = CamberFront;
    r.CamberRear = CamberRear;
    r.FrontMaximumBreakTorque = FrontMaximumBreakTorque;
    r.RearMaximumBreakTorque = RearMaximumBreakTorque;
    r.FrontMaximumHandbreakBreakTorque = FrontMaximumHandbreakBreakTorque;
    r.RearMaximumHandbreakBreakTorque = RearMaximumHandbreakBreakTorque;
  }
};

inline constexpr int kTunedCars = 8;      // ids 0-7 have tuning keys
inline constexpr int kWheelDesigns = 10;  // designs 0-9

// What the vehicle's drivetrain and axles hold now: a car's own values before any tuning.
CarTuning vehicle_tuning(const platform::GameObject& vehicle);
// The saved values of car `id` (0-7) over `current`. A key never written keeps the current
// value: read as 0 it would leave, say, a car with no engine power that cannot move.
CarTuning saved_tuning(int id, const CarTuning& current);
// The saved wheel design of car `id`: 0 when none was bought or the stored one is not one of the ten.
int saved_wheel_design(int id);

// Writes the values into the vehicle's drivetrain and axles in a fixed order (power, suspension,
// camber, then the mass when given, brakes, handbrakes). The caller refreshes the wheels.
void apply_tuning(platform::GameObject& vehicle, const CarTuning& t, std::optional<float> mass = std::nullopt);
// Makes the axles' values effective on the wheels.
void apply_wheel_params(platform::GameObject& vehicle);

}  // namespace garage
