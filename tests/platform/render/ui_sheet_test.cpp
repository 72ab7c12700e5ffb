// Interface pictures: every interface text of the five languages, and a sheet of the widgets
// (rich text, partial fills, a slider, a faded group, the icons, a minimap picture).
#include <gtest/gtest.h>

#include <string>

#include "language_texts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "render_fixture.hpp"

using namespace platform;

namespace {

// The sample mixes named colours with six-digit and eight-digit hex ones; the last two digits, 80,
// are 128 of 255, about half opaque. It is both checked for glyphs and drawn on the widget sheet.
constexpr const char* kRichSample =
    "Price <color=#FFBF03>$1200</color>, <color=orange>orange</color>, <color=yellow>yellow</color>, "
    "<color=#00FF0080>half green</color>";

// Places interface elements by pixel position under one canvas that is made on first use. The
// helpers return references into the engine's scene, so a test can go on setting an element up
// after placing it.
class UiSheet : public render_test::RenderTest {
 protected:
  // Call this before anything asks for the canvas: the background takes its size from width_ and
  // height_ once, when the canvas is made.
  void use_size(int w, int h) {
    render_test::window()->set_size(w, h);
    width_ = w;
    height_ = h;
  }
  GameObject& canvas() {
    if (!canvas_) {
      GameObject& o = engine->create_object("Canvas");
      o.add_component<RectTransform>();
      Canvas& c = o.add_component<Canvas>();
      c.scale_mode = Canvas::ScaleMode::ConstantPixelSize;
      // This has to be stored before the background is added. element() without a parent calls
      // canvas() again, and with the pointer still null that call would build another canvas, and
      // so on without end.
      canvas_ = &o;
      Image& bg = add<Image>(element("Background", 0, 0, static_cast<float>(width_), static_cast<float>(height_)));
      bg.color = Color::rgba8(28, 32, 40);
    }
    return *canvas_;
  }
  // An element by its top-left corner measured from the top left of the screen, in pixels.
  GameObject& element(const std::string& name, float left, float top, float w, float h, GameObject* parent = nullptr) {
    GameObject& p = parent ? *parent : canvas();
    GameObject& o = engine->create_object(name, &p.transform());
    RectTransform& rt = o.add_component<RectTransform>();
    // Anchor and pivot both sit at the top left, where y grows upwards, so the distance from the
    // top is negated below: top 10 becomes y -10. A caller that changes the pivot must also change
    // the position.
    rt.anchor_min = rt.anchor_max = {0, 1};
    rt.pivot = {0, 1};
    rt.size_delta = {w, h};
    rt.set_anchored_position({left, -top});
    return o;
  }
  template <class T>
  T& add(GameObject& o) {
    return o.add_component<T>();
  }
  Text& label(const std::string& text, float left, float top, float w, float h, int size,
              GameObject* parent = nullptr) {
    Text& t = add<Text>(element("Text", left, top, w, h, parent));
    t.text = text;
    t.font_size = size;
    return t;
  }

  int width_ = render_test::kWidth;
  int height_ = render_test::kHeight;
  GameObject* canvas_ = nullptr;
};

TEST(InterfaceTexts, EveryTextOfEveryLanguageHasItsGlyphs) {
  FontLibrary& fonts = FontLibrary::shared();
  ASSERT_TRUE(fonts.loaded());
  // Each text is tested in two ways: the font library lists the code points it lacks, and a real
  // layout must count no missing glyph.
  auto check = [&](std::string_view text) {
    std::vector<char32_t> missing = fonts.missing_code_points(text);
    // The count is written before std::hex, so it stays decimal while the code point after it
    // comes out in hexadecimal.
    EXPECT_TRUE(missing.empty()) << "\"" << text << "\" lacks " << missing.size() << " glyphs, the first U+" << std::hex
                                 << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
    TextLayout::Settings s;
    EXPECT_EQ(TextLayout::layout(fonts, text, s).missing_glyphs, 0) << text;
  };
  for (const auto& row : render_test::kLabelTexts) {
    for (std::string_view t : row.texts) check(t);
  }
  for (std::string_view t : render_test::kOtherTexts) check(t);
  check(kRichSample);
}

TEST(InterfaceTexts, MissingGlyphsAreReportedOnceEachAndTagsAreNoCharacters) {
  FontLibrary& fonts = FontLibrary::shared();
  // U+E000 is a private-use point that no font of the game has.
  EXPECT_EQ(fonts.missing_code_points("a\xEE\x80\x80 b \xEE\x80\x80"), std::vector<char32_t>{0xE000});
  // Neither the tag's own letters, the line break nor the tab may be reported, and the two
  // three-byte characters between the tags must have glyphs.
  EXPECT_TRUE(fonts.missing_code_points("<color=orange>\xE8\xBD\xA6\xE5\xBA\x93</color>\n\t").empty());
  TextLayout::Settings s;
  EXPECT_EQ(TextLayout::layout(fonts, "x\xEE\x80\x80", s).missing_glyphs, 1);
}

// The parameter is the index of a language within each row of label texts, and it also names the
// golden picture.
class LanguageSheet : public UiSheet, public ::testing::WithParamInterface<int> {};

TEST_P(LanguageSheet, EveryLabelDrawsReadably) {
  const int lang = GetParam();
  use_size(1024, 860);
  // Three columns with gaps of 4 use the width exactly: the last starts at 8 + 2 * 340 = 688 and
  // ends at 688 + 336 = 1024.
  const float col_w = 336, row_h = 34;
  int cell = 0;
  float long_top = 0;
  std::vector<std::string_view> long_texts;
  for (const auto& row : render_test::kLabelTexts) {
    std::string_view t = row.texts[static_cast<std::size_t>(lang)];
    // size() counts bytes, not characters, so a text in three-byte characters counts as long from
    // 24 of them (72 bytes). Long texts take no cell and wait until the grid is finished.
    if (t.size() > 70) {
      long_texts.push_back(t);
      continue;
    }
    // Cells run left to right, then down: cell 4 is column 1 of row 1, so left is 8 + 340 = 348
    // and top is 8 + 34 = 42.
    float left = 8 + static_cast<float>(cell % 3) * (col_w + 4);
    float top = 8 + static_cast<float>(cell / 3) * row_h;
    label(std::string(t), left, top, col_w, row_h - 4, 15).color = Color::rgba8(235, 235, 235);
    long_top = top + row_h;
    ++cell;
  }
  // These texts do not depend on the language. They carry on from the same cell counter, in a
  // yellower colour that tells them apart in the picture.
  for (std::string_view t : render_test::kOtherTexts) {
    float left = 8 + static_cast<float>(cell % 3) * (col_w + 4);
    float top = 8 + static_cast<float>(cell / 3) * row_h;
    label(std::string(t), left, top, col_w, row_h - 4, 15).color = Color::rgba8(255, 220, 120);
    long_top = top + row_h;
    ++cell;
  }
  // long_top is now the bottom of the last grid row. Each long text gets a box 56 tall across
  // nearly the whole width, and the step of 60 leaves 4 pixels between boxes.
  for (std::string_view t : long_texts) {
    Text& body = label(std::string(t), 8, long_top + 6, 1008, 56, 15);
    body.line_spacing = 1.1f;
    long_top += 60;
  }
  auto r = render_test::compare_with_golden(frame(), "ui_language_" + std::to_string(lang));
  EXPECT_TRUE(r.ok) << r.message;
}

// Range leaves out its end, so the indices are 0 to 4.
INSTANTIATE_TEST_SUITE_P(FiveLanguages, LanguageSheet, ::testing::Range(0, 5));

TEST_F(UiSheet, WidgetsRichTextFillsSliderGroupsIconsAndMinimap) {
  use_size(800, 480);
  // Made here, after use_size, so that the background covers 800 by 480.
  canvas();
  Text& rich = label(kRichSample, 12, 10, 776, 30, 20);
  rich.color = Color::white();
  label("<b>Bold</b> <i>Italic</i> <size=30>Big</size> plain", 12, 42, 500, 40, 20);
  Text& wrapped = label("Centred text wraps inside its box and keeps its line spacing.", 540, 42, 248, 70, 15);
  wrapped.alignment = TextAnchor::MiddleCenter;
  wrapped.line_spacing = 1.2f;
  Image& frame_box = add<Image>(element("Box", 540, 42, 248, 70));
  frame_box.color = Color{1, 1, 1, 0.12f};

  // Bars filled to 0.3: horizontal from the left and vertical from the bottom; a dial swept to 0.3.
  Image& bar_bg = add<Image>(element("BarBg", 12, 100, 300, 24));
  bar_bg.color = Color::rgba8(70, 70, 80);
  // Lies exactly over its background, so the unfilled part shows the grey: 0.3 of 300 is 90 pixels
  // of green. The column below does the same with 33 of its 110 pixels.
  Image& bar = add<Image>(element("Bar", 12, 100, 300, 24));
  bar.color = Color::rgba8(80, 200, 90);
  bar.fill_method = Image::FillMethod::Horizontal;
  bar.set_fill_amount(0.3f);
  Image& column_bg = add<Image>(element("ColumnBg", 330, 100, 24, 110));
  column_bg.color = Color::rgba8(70, 70, 80);
  Image& column = add<Image>(element("Column", 330, 100, 24, 110));
  column.color = Color::rgba8(230, 80, 60);
  column.fill_method = Image::FillMethod::Vertical;
  column.set_fill_amount(0.3f);
  Image& dial = add<Image>(element("Dial", 372, 100, 110, 110));
  dial.sprite = IconSprites::dial();
  dial.color = Color::rgba8(200, 200, 210);
  // Inset by 15 on each side, the 80-pixel circle shares the centre of the 110-pixel dial. A fill
  // of 0.3 sweeps 108 of the 360 degrees.
  Image& sweep = add<Image>(element("Sweep", 387, 115, 80, 80));
  sweep.sprite = IconSprites::circle();
  sweep.color = Color::rgba8(255, 190, 0);
  sweep.fill_method = Image::FillMethod::Radial360;
  sweep.fill_origin = 2;
  sweep.set_fill_amount(0.3f);
  Image& needle = add<Image>(element("Needle", 372, 100, 110, 110));
  needle.sprite = IconSprites::needle();
  needle.color = Color::rgba8(255, 60, 40);
  // With the pivot in the middle the needle turns about the dial's centre instead of its corner.
  // The position must then name that centre: 372 + 55 = 427 across and 100 + 55 = 155 down.
  needle.rect_transform()->pivot = {0.5f, 0.5f};
  needle.rect_transform()->set_anchored_position({427, -155});
  needle.transform().set_local_euler_angles({0, 0, -40});

  // A slider at 0.6.
  GameObject& slider_o = element("Slider", 12, 150, 300, 30);
  // With the slider as parent, this and the areas below are placed from the slider's own top-left
  // corner, not from the screen's.
  Image& track = add<Image>(element("Track", 0, 10, 300, 10, &slider_o));
  track.color = Color::rgba8(90, 90, 100);
  GameObject& fill_area = element("FillArea", 0, 10, 300, 10, &slider_o);
  GameObject& fill = element("Fill", 0, 0, 0, 10, &fill_area);
  add<Image>(fill).color = Color::rgba8(60, 150, 255);
  GameObject& handle_area = element("HandleArea", 0, 0, 300, 30, &slider_o);
  // The slider stretches the handle over its area's height; it adds only width.
  GameObject& handle = element("Handle", 0, 0, 30, 0, &handle_area);
  Image& knob = add<Image>(handle);
  knob.sprite = IconSprites::circle();
  Slider& slider = add<Slider>(slider_o);
  // The slider is given the inner rectangles, not their areas; each is the child of an area that
  // spans the full 300 pixels of travel.
  slider.fill_rect = fill.get_component<RectTransform>();
  slider.handle_rect = handle.get_component<RectTransform>();
  slider.set_value(0.6f);

  // A panel faded to half by its group.
  GameObject& panel = element("Panel", 500, 120, 288, 90);
  // The group sits on the panel itself, so it fades both the panel's own image and the label that
  // is its child.
  add<CanvasGroup>(panel).alpha = 0.5f;
  Image& panel_bg = add<Image>(panel);
  panel_bg.sprite = IconSprites::rounded_rect();
  panel_bg.color = Color::rgba8(240, 240, 250);
  label("Faded to half", 0, 0, 288, 90, 22, &panel).alignment = TextAnchor::MiddleCenter;
  // The label is the only Text under the panel, so this search finds it; black makes it stand out
  // from the pale background.
  panel.get_component_in_children<Text>()->color = Color::black();

  // Every shape, in a row of tiles.
  const std::shared_ptr<Sprite> icons[] = {
      IconSprites::circle(), IconSprites::ring(), IconSprites::rounded_rect(),
      IconSprites::arrow(),  IconSprites::dial(), IconSprites::needle(),
  };
  for (std::size_t i = 0; i < std::size(icons); ++i) {
    // Tiles 44 wide every 48 pixels leave gaps of 4, and each 36-pixel icon is inset by 4 on every
    // side of its tile.
    float left = 12 + static_cast<float>(i) * 48;
    Image& tile = add<Image>(element("Tile", left, 230, 44, 44));
    tile.color = Color::rgba8(60, 66, 80);
    Image& icon = add<Image>(element("Icon", left + 4, 234, 36, 36));
    icon.sprite = icons[i];
    // Index 3 is the arrow, so a change in the order of the list moves the green to another shape.
    icon.color = i == 3 ? Color::rgba8(80, 230, 90) : Color::white();
  }
  // The arrow again, turned.
  Image& wheel = add<Image>(element("Wheel", 12, 290, 110, 110));
  wheel.sprite = IconSprites::arrow();
  // Again the pivot moves to the middle before turning, so the position becomes the centre: 12 +
  // 55 = 67 and 290 + 55 = 345.
  wheel.rect_transform()->pivot = {0.5f, 0.5f};
  wheel.rect_transform()->set_anchored_position({67, -345});
  wheel.transform().set_local_euler_angles({0, 0, 30});

  // A minimap: a camera looking down draws a few blocks and a route into a texture that the
  // interface shows. Layer 8 is seen by the map camera only.
  auto map_texture = RenderTexture::create(160, 160);
  GameObject& map_cam_o = engine->create_object("MapCamera");
  map_cam_o.transform().set_position({0, 40, 0});
  // Pitched by 90 degrees from a height of 40, the camera sees the ground plane, with x and z as
  // the axes of the map.
  map_cam_o.transform().set_euler_angles({90, 0, 0});
  Camera& map_cam = map_cam_o.add_component<Camera>();
  map_cam.set_orthographic(true);
  map_cam.set_orthographic_size(20);
  map_cam.set_clear_flags(Camera::ClearFlags::SolidColor);
  map_cam.set_background_color(Color::rgba8(50, 60, 50));
  map_cam.set_target_texture(map_texture);
  auto block = Mesh::box({6, 2, 6});
  auto grey = Material::create(Color::rgba8(170, 170, 170), Material::Shading::Unlit);
  // Nine blocks, 6 wide and 12 apart, leave lanes 6 wide between them, from 3 to 9 and from -9 to
  // -3 on both axes.
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      GameObject& b = engine->create_object("Block");
      b.transform().set_position({static_cast<float>(i) * 12, 0, static_cast<float>(j) * 12});
      b.add_component<MeshRenderer>(block, grey);
    }
  }
  GameObject& route = engine->create_object("Route");
  route.set_layer(8);
  LineRenderer& line = route.add_component<LineRenderer>();
  line.set_alignment(LineRenderer::Alignment::Horizontal);
  line.set_width(1.5f);
  line.set_color(Color::rgba8(255, 60, 200));
  // The route follows the middle of two lanes, z = -6 and then x = 6, so its width of 1.5 stays
  // clear of the blocks.
  line.set_positions({{-18, 1, -6}, {6, 1, -6}, {6, 1, 18}});
  RawImage& map = add<RawImage>(element("Minimap", 620, 300, 160, 160));
  // The image is given just the texture's handle; map_texture stays in scope until both frames
  // below are drawn.
  map.texture = map_texture->handle();

  auto r = render_test::compare_with_golden(frame(), "ui_widgets");
  EXPECT_TRUE(r.ok) << r.message;
  // Sprites and glyphs share atlas pages: only the minimap's texture breaks the one call (once
  // the page has the rows for them: a frame that makes it taller draws what came before from the
  // shorter texture).
  frame();
  // The minimap is the last element added, so one call for the atlas and one for the map are
  // enough. An element from the atlas drawn after it would need a third.
  EXPECT_LE(render_test::renderer()->stats().ui_draw_calls, 2);
}

}  // namespace
