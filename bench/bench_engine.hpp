#pragma once
// What the whole-game benchmarks start from: saved progress in a fresh temporary folder, a fixed
// seed, and an engine with the headless runner's subsystems and the game's scenes.
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/event_system.hpp"

namespace bench {

// Returns the folder, for the benchmark to remove when it is done.
inline std::string open_fresh_store(const std::string& folder_name) {
  const std::string dir = (std::filesystem::temp_directory_path() / folder_name).string();
  std::filesystem::remove_all(dir);
  platform::Prefs::open(dir);
  foundation::SecureStore::Init();
  platform::Random::seed(7);
  return dir;
}

inline void add_game(platform::Engine& engine) {
  engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
  engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
  platform::AudioDeviceSettings audio;
  audio.open_device = false;
  engine.add_subsystem(std::make_unique<platform::AudioSystem>(audio));
  content::register_game_scenes(engine);
}

}  // namespace bench
