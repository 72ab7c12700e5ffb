#pragma once
// Keeps where its object stood: the world position and the Euler angles of its rotation, in six
// plain floats with a flag that says a position has been stored. On the taxi, a play starts
// where the last drop-off began.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace taxi {

class SavePosition : public platform::Component {
 public:
  static inline SavePosition* instance = nullptr;

  platform::Vec3 playerPosition;
  platform::Vec3 playerRotation;  // Euler angles, degrees
  platform::Quat targetRotation;  // the rotation last restored

  void on_start() override;
  void on_destroy() override;

  void Save();
  void Load();
};

}  // namespace taxi
