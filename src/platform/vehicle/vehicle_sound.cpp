/*
 * Makes two looping 3D sources as children of the car and sets their pitch and volume each frame
 * from the rpm, the pedals and the tyre slip. Silence comes from zero volume or the mute flag, so
 * the loops keep running until the component is disabled. Until on_start has made the sources, the
 * other methods find null and skip them.
 */
#include "platform/vehicle/vehicle_sound.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace platform {

namespace {
AudioSource& make_source(GameObject& car, const char* name, std::shared_ptr<AudioClip> clip) {
  Engine& e = Engine::current();
  e.begin_build();
  GameObject& o = e.create_object(name, &car.transform());
  auto& src = o.add_component<AudioSource>();
  src.clip = std::move(clip);
  src.loop = true;
  src.play_on_awake = false;
  src.spatial_blend = 1;
  src.volume = 0;
  e.end_build();
  return src;
}
}  // namespace

AudioSource* VehicleSound::engine_source() const { return static_cast<AudioSource*>(engine_.get()); }
AudioSource* VehicleSound::skid_source() const { return static_cast<AudioSource*>(skid_.get()); }

void VehicleSound::on_start() {
  if (!engine_clip) engine_clip = AudioSynth::engine_loop();
  if (!skid_clip) skid_clip = AudioSynth::tyre_squeal_loop();
  engine_ = &make_source(game_object(), "EngineSound", engine_clip);
  skid_ = &make_source(game_object(), "SkidSound", skid_clip);
  // A mute_all call made before the start could only store its flag; this applies it to the new
  // sources.
  mute_all(muted_);
  // An enable before this point found no sources to play. Repeating it is harmless, since a
  // playing source is left alone.
  on_enable();
}

void VehicleSound::on_enable() {
  for (AudioSource* s : {engine_source(), skid_source()}) {
    if (s && !s->is_playing()) s->play();
  }
}

void VehicleSound::on_disable() {
  for (AudioSource* s : {engine_source(), skid_source()}) {
    if (s) s->stop();
  }
}

void VehicleSound::mute_all(bool mute) {
  muted_ = mute;
  for (AudioSource* s : {engine_source(), skid_source()}) {
    if (s) s->mute = mute;
  }
}

void VehicleSound::on_update() {
  const VehicleDrivetrain* dt = get_component<VehicleDrivetrain>();
  const VehicleDynamics* car = get_component<VehicleDynamics>();
  if (AudioSource* e = engine_source()) {
    bool running = dt && dt->is_active_and_enabled() && dt->engine_running();
    // The floor of 1 rpm avoids dividing by zero when both limits are equal.
    float span = dt ? std::max(dt->max_rpm - dt->idle_rpm, 1.0f) : 1.0f;
    // With idle at 800 and the maximum at 6800, 3800 rpm gives 0.5, a pitch of 1.3 at the default
    // pitches.
    float x = dt ? clamp01((dt->rpm() - dt->idle_rpm) / span) : 0.0f;
    e->pitch = lerp(idle_pitch, max_pitch, x);
    // The brake counts too, as holding it at a standstill drives the car backwards.
    float throttle = car ? clamp01(std::max(car->input().throttle, car->input().brake)) : 0.0f;
    e->volume = running ? engine_volume * (0.55f + 0.45f * throttle) : 0.0f;
  }
  if (AudioSource* s = skid_source()) {
    float slip = car ? car->max_slip() : 0.0f;
    // With the defaults, silent up to 1 m/s of slip, half volume at 2.5 and full from 4.
    s->volume = skid_volume * clamp01((slip - skid_threshold) / 3.0f);
    s->pitch = 0.9f + 0.2f * clamp01(slip / 10.0f);
  }
}

}  // namespace platform
