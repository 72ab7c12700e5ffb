/*
 * Turns the image on at start, then lowers its opacity each frame until the object can be switched
 * off.
 */
#include "foundation/black_screen.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"

namespace foundation {

void BlackScreen::on_start() {
  if (platform::Image* image = get_component<platform::Image>()) image->set_enabled(true);
}

void BlackScreen::on_update() {
  platform::Image* image = get_component<platform::Image>();
  if (!image) return;
  // A frame of 0.019 s lowers alpha by 0.01; stopping at 0 lets the last test succeed.
  const float alpha = platform::move_towards(image->color.a, 0, platform::Time::delta_time() / kFadeSeconds);
  image->color = platform::Color(0, 0, 0, alpha);
  if (alpha < 0.5f) image->raycast_target = false;
  if (alpha <= 0) game_object().set_active(false);
}

}  // namespace foundation
