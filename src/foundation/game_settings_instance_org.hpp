#pragma once
// The settings object kept across every scene: the car catalogue, the reference colours of the
// car paint, the graphics level, the player's cash and the button click. The first one created
// is kept; a later copy (a scene that holds one, loaded again) destroys itself at creation.
// Each time a play scene loads it shows the traffic set-up that suits the graphics level.
#include <memory>
#include <vector>

#include "foundation/car_features.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform

namespace foundation {

enum class GraphicType { Low = 0, Medium = 1, High = 2 };

class GameSettingsInstanceOrg : public platform::Component {
 public:
  using Car_Features = foundation::Car_Features;

  static constexpr platform::Color kReflectionColor = platform::Color::rgba8(255, 184, 30, 255);
  static constexpr platform::Color kSpecularColor = platform::Color::rgba8(255, 184, 30, 255);
  static constexpr platform::Color kDefaultCarColor = platform::Color::rgba8(19, 225, 255, 255);

  std::vector<Car_Features> Cars;
  platform::Color ReflectionColor = kReflectionColor;
  platform::Color SpecularColor = kSpecularColor;
  platform::Color Default_CarColor = kDefaultCarColor;

  static inline GameSettingsInstanceOrg* instance = nullptr;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  int GetCash() const;
  platform::Color32 GetMainColor() const;
  void PlayButtonSound();
  void ChangeGraphicLevel(GraphicType GT);
  GraphicType GetGraphicLevel();

  // Quality level for a level (0 highest); -1 for a value outside the enumeration.
  static int QualityLevelFor(GraphicType GT);

 private:
  void OnSceneLoaded(platform::Scene& scene);

  platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace foundation
