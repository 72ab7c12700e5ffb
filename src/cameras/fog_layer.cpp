/*
 * Hooks one callback to both ends of a camera's drawing; without a camera it does nothing.
 */
#include "cameras/fog_layer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"

namespace cameras {

void FogLayer::on_create() {
  auto* camera = get_component<platform::Camera>();
  if (!camera) return;
  // A handle, not a bare pointer, so a callback that outlives the component finds it empty.
  platform::Ref<FogLayer> self = this;
  auto apply = [self](platform::Camera&) {
    if (FogLayer* f = self.get()) platform::RenderSettings::set_fog(f->isFog);
  };
  camera->add_render_callbacks(*this, apply, apply);
}

}  // namespace cameras
