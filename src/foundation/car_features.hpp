#pragma once
// One entry of the car catalogue; a car's id is its index in the catalogue.
namespace foundation {

struct Car_Features {
  int id = 0;
  int Power = 0;     // horsepower, shown with " HP"
  int Weight = 0;    // kilograms, shown with " KG"
  int MaxSpeed = 0;  // km/h, shown with " km/h"
  int Price = 0;     // dollars
  int MaxDriveForce = 0;
  float AntiRoll = 0;
  float TireFriction = 0;
  int MaxBrakeForce = 0;
  bool operator==(const Car_Features&) const = default;
};

}  // namespace foundation
