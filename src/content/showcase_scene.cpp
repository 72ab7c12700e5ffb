/*
 * Builds a display scene in two separate halves: shapes() makes the 3D world with its camera, and
 * interface() lays out the canvas. The halves meet only in the global RenderSettings, where
 * shapes() sets the fog's colour and distances and the button made by interface() flips the fog
 * flag. Widgets go through ui_node for placement and, where they carry text, through label.
 */
#include "content/showcase_scene.hpp"

#include <memory>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

// One value serves as both anchors and as the pivot, so pos is the offset between matching points
// of parent and widget. For the bar, anchor {1, 1} with pos {-24, -24} puts its top-right corner
// 24 units in from the canvas's top-right corner.
GameObject& ui_node(const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = platform::create_object(name, &parent.transform());
  auto& r = o.add_component<platform::RectTransform>();
  r.set_anchors(anchor, anchor);
  r.pivot = anchor;
  r.size_delta = size;
  r.set_anchored_position(pos);
  return o;
}

// Returns the component so that a caller can go on setting it up, as the fog caption does with its
// alignment.
platform::Text& label(GameObject& o, const std::string& text, int size) {
  auto& t = o.add_component<platform::Text>();
  t.text = text;
  t.font_size = size;
  t.color = Color::white();
  return t;
}

void shapes() {
  GameObject& sun = platform::create_object("Sun");
  sun.transform().set_rotation(Quat::euler(45, -35, 0));
  sun.add_component<platform::Light>().set_shadows(true);
  // These two calls only prepare the fog; whether it is drawn is a separate flag, which the button
  // toggles.
  platform::RenderSettings::set_fog_color(Color::rgba8(200, 210, 225));
  platform::RenderSettings::set_fog_distances(8, 40);

  platform::create_object("Ground").add_component<platform::MeshRenderer>(
      platform::Mesh::plane(120, 120, 4), platform::Material::create(Color::rgba8(96, 120, 90)));

  // Three balls: plain paint, a warm highlight, a warm reflection.
  struct Ball {
    const char* name;
    Color paint, spec, reflect;
    float x;
  };
  const Ball balls[] = {{"Paint", Color::rgba8(19, 225, 255), Color::black(), Color::black(), -2.6f},
                        {"Highlight", Color::rgba8(19, 225, 255), Color::rgba8(255, 184, 30), Color::black(), 0},
                        {"Reflection", Color::rgba8(19, 225, 255), Color::black(), Color::rgba8(255, 184, 30), 2.6f}};
  // The balls share one paint and each has its own material, so the differences between them come
  // from the highlight and reflection tints alone.
  for (const Ball& b : balls) {
    auto m = platform::Material::create(b.paint);
    m->set_color("_SpecColor", b.spec);
    m->set_color("_ReflectColor", b.reflect);
    GameObject& o = platform::create_object(b.name);
    o.transform().set_position({b.x, 1.1f, 0});
    o.add_component<platform::MeshRenderer>(platform::Mesh::sphere(1, 32, 24), m);
  }
  const Color boxes[] = {Color::rgba8(255, 100, 30), Color::rgba8(131, 131, 131), Color::rgba8(255, 30, 193)};
  // Two rows of six: i % 6 picks the column and i / 6 the row. Block 7 is in column 1 of row 1, at
  // x = -9 + 3.6 = -5.4 and z = 6 + 9 = 15, and takes colour 7 % 3 = 1.
  for (int i = 0; i < 12; ++i) {
    GameObject& o = platform::create_object("Block");
    o.transform().set_position({-9.0f + static_cast<float>(i % 6) * 3.6f, 1, 6.0f + static_cast<float>(i / 6) * 9});
    o.add_component<platform::MeshRenderer>(platform::Mesh::box({2, 2, 2}), platform::Material::create(boxes[i % 3]));
  }

  GameObject& route = platform::create_object("Route");
  auto& line = route.add_component<platform::LineRenderer>();
  line.set_width(0.4f);
  line.set_color(Color::rgba8(255, 0, 200));
  // The points lie 0.05 above the ground, which keeps the line from flickering against the plane
  // at the same depth.
  line.set_positions({{-5, 0.05f, -3}, {-1, 0.05f, -2.2f}, {1, 0.05f, -3.5f}, {5, 0.05f, -2.4f}});

  GameObject& plate = platform::create_object("Plate");
  plate.transform().set_position({0, 2.7f, -0.5f});  // reads along +Z, toward the camera's view
  auto& text = plate.add_component<platform::TextMesh>();
  text.set_text("TAXI 34");
  text.set_font_size(64);
  text.set_character_size(0.45f);
  text.set_color(Color::rgba8(255, 191, 3));

  GameObject& cam = platform::create_object("Camera");
  cam.transform().set_position({0, 3.2f, -8.5f});
  cam.transform().look_at({0, 1.2f, 1});
  cam.add_component<platform::Camera>().set_field_of_view(55);
}

void interface() {
  GameObject& canvas = platform::create_object("Canvas");
  canvas.add_component<platform::RectTransform>();
  canvas.add_component<platform::Canvas>();

  // One line a language: its name and a sentence of the game's own.
  const char* lines[] = {"English: Find a customer before time runs out", "Türkçe: Zaman bitmeden bir müşteri bul",
                         "Русский: Найдите клиента до истечения времени",
                         "Deutsch: Finden Sie einen Kunden, Höchstgeschwindigkeit", "中文: 在时间耗尽之前找到一个客户"};
  // Rows are 40 high and 40 apart, so they touch without overlapping. The last starts at -180 and
  // ends at -220, which leaves 10 units before the rich text line at -230.
  for (int i = 0; i < 5; ++i) {
    GameObject& o = ui_node(("Language" + std::to_string(i)).c_str(), canvas, {0, 1},
                            {24, -20.0f - 40.0f * static_cast<float>(i)}, {760, 40});
    label(o, lines[i], 26);
  }
  GameObject& rich = ui_node("Rich", canvas, {0, 1}, {24, -230}, {760, 40});
  label(rich, "时间 : <color=orange>145</color>  <color=yellow>+70 秒</color>  <color=#FFBF03>$40.30</color>", 26);

  GameObject& bar = ui_node("Bar", canvas, {1, 1}, {-24, -24}, {300, 30});
  auto& fill = bar.add_component<platform::Image>();
  fill.color = Color::rgba8(9, 255, 42);
  fill.fill_method = platform::Image::FillMethod::Horizontal;
  // Fills 0.3 of the bar's 300 units, so 90 units are coloured.
  fill.set_fill_amount(0.3f);

  GameObject& fog = ui_node("FogButton", canvas, {1, 0}, {-24, 24}, {220, 70});
  fog.add_component<platform::Image>().color = Color::rgba8(40, 150, 60);
  auto& button = fog.add_component<platform::Button>();
  // The caption is a child of the button's object, so its centre anchor refers to the button and
  // the two move together.
  GameObject& caption = ui_node("Caption", fog, {0.5f, 0.5f}, {0, 0}, {200, 60});
  platform::Text& words = label(caption, "Fog: off", 26);
  words.alignment = platform::TextAnchor::MiddleCenter;
  // The listener may be called after the caption is gone, so it keeps a Ref and tests it; the fog
  // still switches without the caption.
  platform::Ref<platform::Text> words_ref(&words);
  button.on_click.add_listener([words_ref] {
    // The caption is set from the flag read back after the flip, so the two agree from the first
    // click on.
    platform::RenderSettings::set_fog(!platform::RenderSettings::fog());
    if (platform::Text* t = words_ref.get()) t->text = platform::RenderSettings::fog() ? "Fog: on" : "Fog: off";
  });
}

}  // namespace

void register_showcase_scene(platform::Engine& engine) {
  engine.register_scene("Showcase", 90, [](platform::Scene&) {
    // The reset has to come before shapes(), which sets fog values that a later reset would
    // overwrite.
    platform::RenderSettings::reset();
    shapes();
    interface();
  });
}

}  // namespace content
