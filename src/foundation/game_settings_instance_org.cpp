/*
 * Holds the settings that outlive a scene and turns the saved graphics name into a quality level
 * and a choice of traffic set-up. on_create claims the shared instance and subscribes to scene
 * loads, and on_start applies the saved quality. ChangeGraphicLevel sets the quality and saves its
 * name, which GetGraphicLevel reads back when a play scene loads. The lower-case names in secure
 * preferences link these steps, so they must stay the same in all of them.
 */
#include "foundation/game_settings_instance_org.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/game_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/quality.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace foundation {

namespace {

// The stored level name of a level, as the enumeration's name in lower case.
const char* name_of(GraphicType GT) {
  switch (GT) {
    case GraphicType::Low:
      return "low";
    case GraphicType::Medium:
      return "medium";
    case GraphicType::High:
      return "high";
  }
  return nullptr;
}

// The quality level for a stored name; -1 for any other text, which leaves the quality as it is.
int quality_for_name(const std::string& name) {
  for (GraphicType GT : {GraphicType::Low, GraphicType::Medium, GraphicType::High}) {
    // The loop lists just the three named levels, so name_of's null result never reaches this
    // comparison.
    if (name == name_of(GT)) return GameSettingsInstanceOrg::QualityLevelFor(GT);
  }
  return -1;
}

}  // namespace

// The scale runs against the enumeration: Low (0) gives 2 and High (2) gives 0, so a plain cast
// would swap the two ends.
int GameSettingsInstanceOrg::QualityLevelFor(GraphicType GT) {
  switch (GT) {
    case GraphicType::Low:
      return 2;
    case GraphicType::Medium:
      return 1;
    case GraphicType::High:
      return 0;
  }
  return -1;
}

void GameSettingsInstanceOrg::on_create() {
  // Returning here also keeps a second copy from subscribing to scene loads.
  if (instance && instance != this) {
    platform::destroy(&game_object());
    return;
  }
  instance = this;
  platform::dont_destroy_on_load(game_object());
  platform::Engine::current().on_scene_loaded(*this, [this](platform::Scene& scene) { OnSceneLoaded(scene); });
}

void GameSettingsInstanceOrg::on_destroy() {
  // The test keeps the end of a rejected copy from clearing the pointer to the kept object.
  if (instance == this) instance = nullptr;
}

void GameSettingsInstanceOrg::on_start() {
  const std::string graphic = platform::SecurePrefs::GetString(keys::Graphic);
  audioSource = get_component<platform::AudioSource>();
  if (!audioSource) {
    // A settings object made without a click sound still clicks.
    platform::AudioSource& source = game_object().add_component<platform::AudioSource>();
    source.play_on_awake = false;
    source.clip = platform::AudioSynth::click();
    audioSource = &source;
  }
  const int level = quality_for_name(graphic);
  if (level < 0) return;
  if (platform::QualitySettings::level() != level) platform::QualitySettings::set_level(level);
}

int GameSettingsInstanceOrg::GetCash() const { return platform::SecurePrefs::GetInt(keys::Cash); }

platform::Color32 GameSettingsInstanceOrg::GetMainColor() const { return platform::Color32::from(Default_CarColor); }

void GameSettingsInstanceOrg::PlayButtonSound() {
  if (platform::AudioSource* source = audioSource.get()) source->play();
}

void GameSettingsInstanceOrg::ChangeGraphicLevel(GraphicType GT) {
  const int level = QualityLevelFor(GT);
  // Leaving here for a value outside the enumeration also keeps name_of's null pointer out of
  // SetString.
  if (level < 0) return;
  platform::QualitySettings::set_level(level);
  platform::SecurePrefs::SetString(keys::Graphic, name_of(GT));
}

// Reading can write: when the stored text is none of the three names, "medium" is saved and
// returned.
GraphicType GameSettingsInstanceOrg::GetGraphicLevel() {
  const std::string graphic = platform::SecurePrefs::GetString(keys::Graphic);
  if (graphic == "low") return GraphicType::Low;
  if (graphic == "medium") return GraphicType::Medium;
  if (graphic == "high") return GraphicType::High;
  platform::SecurePrefs::SetString(keys::Graphic, "medium");
  return GraphicType::Medium;
}

void GameSettingsInstanceOrg::OnSceneLoaded(platform::Scene& scene) {
  std::string name = scene.name();
  // The lower-cased copy lets "play" match in any case and anywhere in the name. The unsigned char
  // parameter matters because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name.find("play") == std::string::npos) return;
  const bool low = GetGraphicLevel() == GraphicType::Low;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // The two set-ups get opposite states: on Low, TrafficSystemPelo is on and TrafficSystemReady
  // off; on Medium and High it is the reverse.
  if (platform::GameObject* ready = gm->TrafficSystemReady.get()) ready->set_active(!low);
  if (platform::GameObject* pelo = gm->TrafficSystemPelo.get()) pelo->set_active(low);
}

}  // namespace foundation
