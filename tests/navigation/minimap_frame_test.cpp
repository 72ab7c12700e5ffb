// The minimap frame on the heads-up display: the camera's picture, rounded off by the rim,
// with the taxi marker in the middle where the camera follows the taxi.
#include "navigation/minimap_frame.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"

namespace {

// Reads the fourth byte of a pixel, with pixels stored row by row at four bytes each. In a sprite
// 64 wide, (12, 12) is byte (12 * 64 + 12) * 4 + 3 = 3123. There is no range check, so x and y
// must lie inside the sprite.
std::uint8_t alpha_at(const platform::Sprite& s, int x, int y) {
  return s
      .pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) + static_cast<std::size_t>(x)) * 4 +
                3];
}

TEST(MiniMapFrameTest, ShowsTheCameraPictureInARoundedRimWithTheTaxiInTheMiddle) {
  platform::Engine engine;
  engine.begin_build();
  platform::GameObject& hud = engine.create_object("Hud");
  auto& parent = hud.add_component<platform::RectTransform>();
  // The view comes first because the frame is built from it and shows the texture it holds.
  navigation::MiniMapView view = navigation::build_minimap_camera();
  platform::GameObject& frame = navigation::build_minimap_frame(parent, view, 200);
  engine.end_build();

  auto* picture = frame.get_component_in_children<platform::RawImage>();
  ASSERT_NE(picture, nullptr);
  // Picture and camera must share one handle; with another texture the frame would not show what
  // the camera draws.
  EXPECT_EQ(picture->texture, view.texture->handle());
  EXPECT_FALSE(picture->raycast_target) << "the map does not swallow touches meant for the wheel";

  platform::Transform* rim = frame.transform().find("MiniMapRim");
  platform::Transform* marker = frame.transform().find("TaxiMarker");
  ASSERT_NE(rim, nullptr);
  ASSERT_NE(marker, nullptr);
  EXPECT_GT(marker->sibling_index(), rim->sibling_index()) << "the marker is drawn over the rim and the map";
  auto* marker_rect = marker->game_object().get_component<platform::RectTransform>();
  ASSERT_NE(marker_rect, nullptr);
  EXPECT_EQ(marker_rect->anchored_position(), (platform::Vec2{0, 0}));

  auto* rim_image = rim->game_object().get_component<platform::Image>();
  ASSERT_NE(rim_image, nullptr);
  ASSERT_NE(rim_image->sprite, nullptr);
  const platform::Sprite& s = *rim_image->sprite;
  // The width serves for both axes in the samples below, so the rim sprite is taken to be square.
  const int n = s.width();
  EXPECT_EQ(alpha_at(s, n / 2, n / 2), 0) << "the map shows through the middle";
  EXPECT_GT(alpha_at(s, n / 2, 1), 200) << "the frame's straight edge";
  // Together the samples describe a ring with a square's corner to hide: clear in the middle,
  // opaque at the edge and at (12, 12), and clear again at the outermost corner.
  EXPECT_GT(alpha_at(s, 12, 12), 200) << "the square picture's corner is covered";
  EXPECT_EQ(alpha_at(s, 0, 0), 0) << "the frame itself is rounded";
}

}  // namespace
