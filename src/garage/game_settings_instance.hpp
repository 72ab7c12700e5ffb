#pragma once
// The upgrade shop of the garage, one per menu scene: for the car on show (`Car_ID`) it sells the
// five engine stages as a ladder (only the next stage can be bought, every bought stage can be
// chosen), moves the car's axles live from the tuning sliders and keeps a setting only when the
// player pays to save it, and previews and sells the wheel designs. Cars 0-7 have tuning keys.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "garage/car_tuning.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/ui/slider.hpp"
#include "platform/vehicle/vehicle_axle.hpp"

namespace garage {

class GameSettingsInstance : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using SliderRef = platform::Ref<platform::Slider>;

  static constexpr int kTunedCars = garage::kTunedCars;
  static constexpr int kStages = 5;
  static constexpr int kWheelDesigns = garage::kWheelDesigns;
  // What `Upragade` takes for the first-run set-up: any value outside 1-5.
  static constexpr int kFirstRunSetUp = 10;

  struct Car_Features {
    ObjectRef Vehicle;
    std::array<ObjectRef, 4> MeshStatic;
    std::array<std::shared_ptr<platform::Mesh>, kWheelDesigns> MeshReplace;
    std::array<std::shared_ptr<platform::Material>, kWheelDesigns> MaterialReplace;
    std::array<ObjectRef, kStages> Engine;
    std::array<ObjectRef, kStages> SelectEngine;
    std::array<ObjectRef, 3> Dialogs;  // 0: purchase succeeded; 1: not enough cash; 2: confirm a stage
    SliderRef FrontSuspen, RearSuspen, FrontCambar, RearCambar;
    SliderRef FrontBrake, RearBrake, FrontHandBrake, RearHandBrake;
    int id = 0;
    float Power = 1;
    float Weight = 1650;
    int MaxSpeed = 110;
    int Price = 5000;
    float FrontMaximumBreakTorque = 6000, RearMaximumBreakTorque = 6000;
    float FrontMaximumHandbreakBreakTorque = 6000, RearMaximumHandbreakBreakTorque = 6000;
    float SuspensionFront = 20000, SuspensionRear = 20000;
    float CamberFront = 0.5f, CamberRear = 0.5f;
  };

  static inline GameSettingsInstance* _instance = nullptr;
  static GameSettingsInstance* instance() { return _instance; }

  int WheelInt = 0;
  int Car_ID = 0;
  int CaseInt = 0;  // the stage waiting for confirmation; 0 while none is
  std::vector<Car_Features> Cars;
  // Called after every charge: the menu refreshes its cash labels.
  std::function<void()> cash_changed;

  void on_create() override;
  void on_destroy() override;
  void on_start() override;

  void ButtonCheckClose();
  void ButtonCheck();
  void PurCheck(int Check);
  void EngineUpdate();
  void Upragade(int UpNumber);
  void SuspensionEvents(const std::string& SUSPENSION);
  void BrakesEvents(const std::string& Brakes);
  void WheelEvents(const std::string& Wheel);
  // Puts the saved tuning of the selected car ("SelectedCar") on that car's record and its
  // vehicle, with the record's mass and the saved wheel design.
  void CarPerformance();

  static constexpr std::array<int, kStages> enginePurcahse{2000, 4500, 8000, 10500, 1450};
  static constexpr std::array<int, 5> SuspensionPurcahse{1500, 1500, 250, 300, 350};
  static constexpr std::array<int, 5> BrakePurcahse{1500, 1500, 1500, 1500, 1500};
  static constexpr std::array<int, 9> WheelPurcahse{1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500};
  static constexpr std::array<float, kStages> kStagePower{1.2f, 1.4f, 1.6f, 1.8f, 2.0f};

 private:
  Car_Features* car();
  bool tuned() const { return Car_ID >= 0 && Car_ID < kTunedCars; }
  // Charges `price` and shows the success dialog, or shows the not-enough-cash one.
  bool Pay(Car_Features& c, int price, bool hide_refusal);
  // Sets one value of the front or rear axle of the car and refreshes its wheels at once.
  static void SetAxle(Car_Features& c, bool front, float platform::VehicleAxle::*field, float value);
  static void ShowWheels(Car_Features& c, int design);
  // Saves a pair of sliders into the record and, for ids 0-7, under the two keys.
  void SaveSliders(const SliderRef& front, const SliderRef& rear, float Car_Features::*front_field,
                   float Car_Features::*rear_field, const std::string& front_key, const std::string& rear_key,
                   int price);
  void FirstRunSetUp();
  platform::Routine CheckAfterASecond();
};

}  // namespace garage
