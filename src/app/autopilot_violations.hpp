#pragma once
// What the autopilot's driving costs in traffic offences, as the game sees them: the crash
// notices the HUD shows, and the red lights run (the taxi's nose entering the volume past a
// light's stop line while it is live, which a career chapter counts). The autopilot reports
// both, so that a faster driver is never bought with offences.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"

namespace app {

class ViolationWatch {
 public:
  // Call once a frame with the taxi.
  void update(platform::GameObject& car);
  int crashes() const { return crashes_; }
  int red_lights() const { return red_lights_; }

 private:
  void find_volumes(platform::GameObject& car);

  platform::Ref<platform::GameObject> searched_for_;          // the taxi the volumes were found for
  std::vector<platform::Ref<platform::GameObject>> volumes_;  // past each light's stop line
  platform::Ref<platform::GameObject> inside_;                // the live volume the nose is in
  std::vector<platform::ColliderShape> shapes_;               // scratch for the volumes' boxes
  bool notice_shown_ = false;
  int crashes_ = 0;
  int red_lights_ = 0;
};

}  // namespace app
