/*
 * Keeps the master volume and a list of enabled listeners in the order they were enabled, whose
 * last entry is the one in use.
 */
#include "platform/audio/audio_listener.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
// Read by the mixer on the audio thread, hence atomic.
std::atomic<float> g_master_volume{1.0f};
}  // namespace

void AudioListener::set_volume(float volume) { g_master_volume.store(std::clamp(volume, 0.0f, 1.0f)); }

float AudioListener::volume() { return g_master_volume.load(); }

std::vector<AudioListener*>& AudioListener::live() {
  // Built on first call, so it does not depend on the order of static initialisation.
  static std::vector<AudioListener*> listeners;
  return listeners;
}

AudioListener* AudioListener::main() { return live().empty() ? nullptr : live().back(); }

void AudioListener::on_enable() { live().push_back(this); }

void AudioListener::on_disable() {
  auto& l = live();
  // The others keep their order, so disabling the last entry hands over to the one enabled before
  // it.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace platform
