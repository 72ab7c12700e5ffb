#pragma once
// The customer figures' animation: a standing state with the arms at rest, and a waving state,
// entered while "isWave" is true, that swings the raised right arm over the head.
#include <memory>

namespace platform {
class AnimatorController;
class GameObject;
}  // namespace platform

namespace taxi {

class CustomerAnimation {
 public:
  static constexpr const char* kStand = "Stand";
  static constexpr const char* kWave = "Wave";
  static constexpr const char* kWaveParameter = "isWave";
  // Arm roll in degrees: positive lifts the right arm out to the side and up.
  static constexpr float kWaveHigh = 172;
  static constexpr float kWaveLow = 128;

  // Shared by every figure; each animator keeps its own state.
  static const std::shared_ptr<platform::AnimatorController>& Controller();
  // Adds the animator to a figure whose arms are the children "RightArm" and "LeftArm".
  static void Attach(platform::GameObject& figure);
};

}  // namespace taxi
