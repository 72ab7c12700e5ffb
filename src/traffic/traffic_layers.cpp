#include "traffic/traffic_layers.hpp"

#include "foundation/layers.hpp"
#include "platform/physics/physics.hpp"

namespace traffic {

namespace layers = foundation::layers;

void set_traffic_layer_pairs() {
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != layers::Traffic) platform::Physics::ignore_layer_collision(layers::ActivityZone, layer);
  }
  for (int layer : {layers::Default, layers::UI, layers::Ground, layers::Building, layers::MiniMap, layers::Pedestrian,
                    layers::TrafficSensor, layers::Trigger}) {
    platform::Physics::ignore_layer_collision(layers::TrafficSensor, layer);
  }
  // The light, fuel and red-light volumes are the taxi's business; a car's stop area hears the
  // lights' own stop areas alone.
  platform::Physics::ignore_layer_collision(layers::Traffic, layers::Trigger);
  platform::Physics::ignore_layer_collision(layers::Traffic, layers::LightStop);
}

}  // namespace traffic
