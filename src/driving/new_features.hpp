#pragma once
// The taxi's equipment, one per play scene: the engine switch, headlights, horn, turn signals and
// hazard lights, seat belt, grip brake, arcade assist and the parking sensor, with their sounds
// and their HUD buttons. Every button is an image with a normal and a highlighted sprite ("on"
// shows the highlighted one). While the engine runs it watches, every frame, the speed limit, the
// unfastened belt, the brake lamps and the horn button.
//
// The car waits silent and inert until the engine is started: its driving components are
// switched off just after the scene starts. The shared flags that other components read
// (`isGripBrake`, `isCarTurned`, `parking_isForward`, the experience amounts) are those of
// NewFeaturesState, which this component is.
#include <memory>
#include <string>

#include "driving/new_features_car.hpp"
#include "foundation/new_features_state.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"

namespace driving {

class NewFeatures : public foundation::NewFeaturesState {
 public:
  using ImageRef = platform::Ref<platform::Image>;
  using ObjectRef = platform::Ref<platform::GameObject>;
  using SourceRef = platform::Ref<platform::AudioSource>;
  using SpriteRef = std::shared_ptr<platform::Sprite>;
  using ClipRef = std::shared_ptr<platform::AudioClip>;

  static inline NewFeatures* instance = nullptr;

  static constexpr float kMaxSpeed = 35;  // m/s; above it is speeding
  static constexpr float kGripBrakeBlinkSeconds = 0.4f;
  static constexpr float kParkSensorBlinkSeconds = 0.45f;

  // The scene's cars and the saved selection pick `_car`; a scene without a manager sets it.
  platform::Ref<NewFeatures_Car> _car;

  ImageRef TurnCarButton;
  SpriteRef TurnCarButton_Normal, TurnCarButton_High;
  bool isBusyIE = false;
  SourceRef turnCar_source;
  ClipRef TurnOnCarSound, TurnOffCarSound;

  ImageRef GripBrakeButton;
  SpriteRef GripBrakeButton_Normal, GripBrakeButton_High;
  platform::RoutineHandle GripBrakeIE;

  ImageRef FrontLightButton;
  SpriteRef FrontLightButton_Normal, FrontLightButton_High;

  ObjectRef HornButton;  // carries a UIController
  ClipRef HornSound;
  SourceRef horn_source;
  ObjectRef HandBrakeButton;  // carries a UIController

  float SignalSpeed = 0.3f;
  ClipRef SignalSound;
  SourceRef signals_source;
  ImageRef RightSignalBtn, LeftSignalBtn, QuadSignalBtn;
  SpriteRef RightSignalButton_Normal, LeftSignalButton_Normal, QuadSignalButton_Normal;
  SpriteRef RightSignalButton_Highlighted, LeftSignalButton_Highlighted, QuadSignalButton_Highlighted;
  bool isRightSignal = false, isLeftSignal = false, isQuadSignal = false;
  platform::RoutineHandle SignalIE;

  ImageRef ArcadeButton;
  SpriteRef ArcadeButton_Normal, ArcadeButton_Highlighted;
  bool isArcade = false;

  ObjectRef SafetyBelt;
  bool isSeatBelt = false;
  ClipRef SafetyBeltSound;
  SourceRef SafetyBelt_source;
  bool isPressedGas = false;
  float SafetyBeltXPDuration = 2;
  bool isSafetyBeltAddedXP = false;
  bool isShowedMaxSpeed = false;
  bool isLightOpen = false;

  // Parking sensor.
  platform::LayerMask SensorLayers = platform::kAllLayers;
  float dis1 = 0.4f, duration1 = 0.06f;
  float dis2 = 0.7f, duration2 = 0.1f;
  float dis3 = 1.0f, duration3 = 0.3f;
  float dis4 = 1.5f, duration4 = 0.5f;
  float duration5 = 0.7f;
  bool isParking = false;
  ImageRef ParkSensorButton;
  SpriteRef ParkSensorButton_Normal, ParkSensorButton_High;
  ClipRef ParkSensorSound;
  SourceRef ParkSensor_source;
  platform::RoutineHandle ParkSensorIE, ParkSensorIEPlaySound, ParkSensorIEImageChangator;
  ObjectRef ParkSensorObject;
  float SensorLength = 2;
  float ParkSensorSoundDuration = 0;
  platform::Color DefaultColor = platform::Color::rgba8(70, 70, 70);
  ImageRef Front[5], Back[5];                             // bars 1 (nearest) to 5
  platform::Color FrontColor[5] = {}, BackColor[5] = {};  // lit colours, read from the bars at start

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_destroy() override;

  // HUD buttons.
  void TurnCar();
  void FrontLightsButton();
  void LeftSignalButton();
  void RightSignalButton();
  void QuadSignalButton();
  void SafetyBeltButtonClick();
  void GripBrakeButttonClick();
  void AracadeButton();
  void ParkingSensorButtonClick();

  void ReadyCarForInit();
  platform::AudioSource& CreateAudioSource(bool isLoop, bool playOnAwake);

  // Bars lit and beep interval for an obstacle `d` metres from the sensor (d < 0: nothing hit).
  struct SensorBand {
    int firstLitBar;  // 1-5; 6 when no bar is lit
    float interval;   // seconds; 0 is silent
  };
  SensorBand BandFor(float d) const;

 private:
  platform::Routine TurnCarIE(bool _isTurn);
  platform::Routine Signals(int lightCode);
  platform::Routine GripBrakeAnim();
  platform::Routine ParkSensorCoroutine();
  platform::Routine ParkSensorIEPlaySoundCoroutine();
  platform::Routine ParkSensorIEImageChangatorCoroutine();

  bool Ready() const { return isCarTurned && !isBusyIE; }
  // The engine button waits until the car has been made inert, so that a start pressed in the
  // scene's first instant is not undone by it.
  bool carReady_ = false;
  void SelectSignal(int code);
  void StopSignals();
  void LightSignals(int code, bool on);
  void ParkingSensorStep();
  void PaintBars(ImageRef (&bars)[5], const platform::Color (&lit)[5], int firstLitBar);
  void SetArcadeAssist(bool on);
  static void Show(const ImageRef& image, const SpriteRef& sprite);
  static void SetActive(const ObjectRef& o, bool on);
};

}  // namespace driving
