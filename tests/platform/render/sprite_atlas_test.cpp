// The interface's picture pages open short and grow as sprites need rows, keeping what they hold.
#include "platform/render/sprite_atlas.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render_fixture.hpp"

using platform::SpriteAtlas;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

std::vector<Rgba> read_texture(unsigned texture, int height) {
  std::vector<Rgba> texels(static_cast<std::size_t>(SpriteAtlas::kPageWidth) * static_cast<std::size_t>(height));
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// The texel under the middle of `uv` in a page `height` rows tall.
Rgba middle(const std::vector<Rgba>& texels, const platform::Rect& uv, int height) {
  const auto x = static_cast<std::size_t>((uv.min.x + uv.max.x) * 0.5f * SpriteAtlas::kPageWidth);
  const auto y = static_cast<std::size_t>((uv.min.y + uv.max.y) * 0.5f * static_cast<float>(height));
  return texels[y * SpriteAtlas::kPageWidth + x];
}

Rgba colour(int i) { return {static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(255 - 4 * i), 128, 255}; }

TEST(SpriteAtlasPages, APageGrowsAsSpritesNeedRowsAndKeepsWhatItHeld) {
  std::string why;
  if (!render_test::window(&why)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
  SpriteAtlas atlas;
  // Five rows of ten 200 x 100 sprites and a few more: over the rows a page opens with.
  std::vector<SpriteAtlas::Slot> slots(56);
  unsigned first_texture = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Rgba c = colour(static_cast<int>(i));
    std::vector<std::uint8_t> pixels;
    for (int p = 0; p < 200 * 100; ++p) pixels.insert(pixels.end(), c.begin(), c.end());
    atlas.put(slots[i], 200, 100, pixels.data());
    if (i == 0) {
      first_texture = atlas.texture(slots[0]);
      EXPECT_EQ(atlas.page_height(slots[0]), SpriteAtlas::kFirstHeight);
    }
  }
  const int height = atlas.page_height(slots[0]);
  EXPECT_GT(height, SpriteAtlas::kFirstHeight);
  EXPECT_LT(height, SpriteAtlas::kPageHeight) << "grown only as far as the sprites need";
  ASSERT_NE(atlas.texture(slots[0]), first_texture);

  const std::vector<Rgba> texels = read_texture(atlas.texture(slots[0]), height);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ASSERT_EQ(slots[i].page, 0);
    EXPECT_EQ(middle(texels, atlas.uv(slots[i]), height), colour(static_cast<int>(i))) << "sprite " << i;
  }
  EXPECT_EQ(middle(texels, atlas.white_uv(), height), (Rgba{255, 255, 255, 255}));

  // What was batched with the first texture in this frame still draws from it; it goes at the next.
  const std::vector<Rgba> before = read_texture(first_texture, SpriteAtlas::kFirstHeight);
  // Sprite 0's middle row, in the first texture's rows.
  const float v = (static_cast<float>(slots[0].y) + 50) / static_cast<float>(SpriteAtlas::kFirstHeight);
  const platform::Rect first_uv{{atlas.uv(slots[0]).min.x, v}, {atlas.uv(slots[0]).max.x, v}};
  EXPECT_EQ(middle(before, first_uv, SpriteAtlas::kFirstHeight), colour(0));
  atlas.begin_frame();
  EXPECT_FALSE(glIsTexture(first_texture));
}

}  // namespace
