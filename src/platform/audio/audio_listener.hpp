#pragma once
// The ears of the scene: sources with a spatial blend fade and pan relative to the listener.
// The master volume, which scales everything the mixer plays, lives here as a class-wide value.
#include <vector>

#include "platform/core/component.hpp"

namespace platform {

class AudioListener : public Component {
 public:
  // Master volume in [0, 1]; 0 silences every sound (the "sound off" setting).
  static void set_volume(float volume);
  static float volume();

  // The listener in use: the most recently enabled one that is still live, or null.
  static AudioListener* main();

  void on_enable() override;
  void on_disable() override;

 private:
  static std::vector<AudioListener*>& live();
};

}  // namespace platform
