// Drawing cost on the software rasteriser, offscreen at 1280x720: the play scene with its HUD
// while the autopilot drives; a city-sized scene of 2,000 meshes under a HUD-like canvas, per
// quality level; and a screen full of text, laid out anew each frame or kept from the last one.
// Each drawing benchmark reports its draw calls and, where the driver counts them, the
// fragments shaded per frame and per screen pixel.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/autopilot.hpp"
#include "bench_engine.hpp"
#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quality.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

using namespace platform;

namespace {

// Opens one offscreen window per process, on the first call, and hands the same one to every
// drawing benchmark. `tried` is kept apart from `is_open()` so that a failed open is not repeated:
// later calls return null at once, and each caller must check for that and skip.
Window* shared_window() {
  static Window w;
  static bool tried = false;
  if (!tried) {
    tried = true;
    // Nothing here turns this back on, so standard error stays quiet for the rest of the process,
    // not just while the window opens.
    Log::set_stderr_enabled(false);
    w.open("render bench", 1280, 720, WindowMode::Offscreen);
  }
  return w.is_open() ? &w : nullptr;
}

// Anchors and pivot all sit at (0, 0), so `pos` is a plain offset from one corner of the parent
// and `size` is the element's own size, whatever the parent measures.
GameObject& ui_element(Engine& e, GameObject& parent, Vec2 pos, Vec2 size) {
  GameObject& o = e.create_object("Element", &parent.transform());
  RectTransform& rt = o.add_component<RectTransform>();
  rt.anchor_min = rt.anchor_max = {0, 0};
  rt.pivot = {0, 0};
  rt.size_delta = size;
  rt.set_anchored_position(pos);
  return o;
}

GameObject& canvas(Engine& e) {
  GameObject& c = e.create_object("Canvas");
  c.add_component<RectTransform>();
  c.add_component<Canvas>();
  return c;
}

// About what a driving screen shows: pedals, buttons with icons, gauges, a dozen labels.
void build_hud(Engine& e) {
  // Comes to 24 images and 12 labels under one canvas. City frames are compared across quality
  // levels, so a change here shifts all three results.
  GameObject& c = canvas(e);
  const std::shared_ptr<Sprite> icons[] = {IconSprites::arrow(),  IconSprites::ring(),    IconSprites::circle(),
                                           IconSprites::needle(), IconSprites::dial(),    IconSprites::arrow(64),
                                           IconSprites::ring(64), IconSprites::circle(64)};
  for (int i = 0; i < 8; ++i) {
    // Tiles step by 80 and are 64 wide, leaving gaps of 16; the last one spans x 580 to 644. The
    // icon's inset of 8 centres it: 8 + 48 + 8 = 64.
    Vec2 p{20 + static_cast<float>(i) * 80, 620};
    Image& tile = ui_element(e, c, p, {64, 64}).add_component<Image>();
    tile.sprite = IconSprites::rounded_rect();
    tile.color = Color{0, 0, 0, 0.5f};
    ui_element(e, c, p + Vec2{8, 8}, {48, 48}).add_component<Image>().sprite = icons[i];
  }
  ui_element(e, c, {1100, 30}, {120, 200}).add_component<Image>().sprite = IconSprites::rounded_rect();
  ui_element(e, c, {940, 30}, {140, 140}).add_component<Image>().sprite = IconSprites::rounded_rect(64);
  ui_element(e, c, {30, 30}, {220, 220}).add_component<Image>().sprite = IconSprites::ring(256);
  for (int i = 0; i < 2; ++i) {
    // Dial and needle share one rectangle, so the needle's pixels are blended over the dial's and
    // add to the overdraw.
    Vec2 p{480 + static_cast<float>(i) * 180, 20};
    ui_element(e, c, p, {160, 160}).add_component<Image>().sprite = IconSprites::dial();
    ui_element(e, c, p, {160, 160}).add_component<Image>().sprite = IconSprites::needle();
  }
  Image& fuel = ui_element(e, c, {1000, 600}, {240, 24}).add_component<Image>();
  fuel.fill_method = Image::FillMethod::Horizontal;
  fuel.set_fill_amount(0.6f);
  for (int i = 0; i < 12; ++i) {
    // Two columns of six: label 5 goes to column 1, row 2, at (980, 380).
    Text& t = ui_element(e, c, {700 + static_cast<float>(i % 2) * 280, 300 + static_cast<float>(i / 2) * 40}, {260, 36})
                  .add_component<Text>();
    // Labels 0, 3, 6 and 9 carry a colour tag, so both tagged and plain text are laid out.
    t.text = i % 3 == 0 ? "<color=#FFBF03>$1250</color> 12.5 km" : "Countdown 01:24";
    t.font_size = 24;
  }
}

// A grid of blocks, roads and poles: five meshes in eight paints, seen down a street.
void build_city(Engine& e, int count) {
  // Render settings are static and outlive the engine, so whatever an earlier benchmark's scene
  // set is cleared before the fog goes on.
  RenderSettings::reset();
  RenderSettings::set_fog(true);
  RenderSettings::set_fog_distances(80, 300);
  GameObject& cam = e.create_object("Camera");
  cam.transform().set_position({0, 6, -20});
  cam.transform().look_at({0, 2, 60});
  cam.add_component<Camera>().set_far_clip_plane(400);
  GameObject& sun = e.create_object("Sun");
  sun.transform().set_euler_angles({50, 30, 0});
  sun.add_component<Light>();
  const std::shared_ptr<Mesh> meshes[] = {Mesh::box({8, 12, 8}), Mesh::box({10, 6, 12}), Mesh::cylinder(0.2f, 5, 8),
                                          Mesh::sphere(0.6f, 10, 8), Mesh::box({12, 0.2f, 12})};
  std::shared_ptr<Material> paints[8];
  for (int i = 0; i < 8; ++i) paints[i] = Material::create(Color{0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.6f, 1});
  // Seeded here because the benchmark function runs again for each quality level and while the
  // library settles its iteration count; each run must build the same city.
  Random::seed(7);
  for (int i = 0; i < count; ++i) {
    GameObject& o = e.create_object("Mesh");
    // Rows of 45, centred on x = 0 and 14 apart: object 100 is column 10, row 2, so x = -168 and z
    // = 28. With 2,000 objects the last row stands at z = 616, well past the camera's far plane of
    // 400, so part of the city is there only to be culled.
    float x = static_cast<float>(i % 45 - 22) * 14, z = static_cast<float>(i / 45) * 14;
    o.transform().set_position({x + Random::range(-2.0f, 2.0f), 0, z});
    o.transform().set_euler_angles({0, Random::range(0.0f, 90.0f), 0});
    // Five neighbours in a row share a paint, and the pattern repeats after 40 objects: object 47
    // gets mesh 2 and paint 1. Meshes and materials are shared pointers to the same few objects,
    // not copies.
    o.add_component<MeshRenderer>(meshes[i % 5], paints[(i / 5) % 8]);
  }
}

// Processor time of the whole process, every thread of the rasteriser included, in ms: less
// swayed by a busy machine than the wall clock.
double process_cpu_ms() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

// Sums what each timed frame cost, to report the means.
struct FrameCost {
  // Everything is a sum over the frames passed to `add()`, except `drawing_cpu_ms`, which the
  // benchmark adds to directly.
  double frames = 0, draw_calls = 0, scene_calls = 0, ui_calls = 0, drawn = 0, hidden = 0, triangles = 0, fragments = 0,
         invocations = 0, drawing_cpu_ms = 0;

  // Waits for the frame to finish, so it belongs outside the timing or after `finish()`.
  void add(Renderer& renderer) {
    // These are the figures of the latest render, so call this once per rendered frame; a second
    // call would count that frame twice.
    const RenderStats& s = renderer.stats();
    frames += 1;
    draw_calls += s.all_draw_calls();
    scene_calls += s.draw_calls;
    ui_calls += s.ui_draw_calls;
    drawn += s.objects_drawn;
    hidden += s.hidden;
    triangles += static_cast<double>(s.triangles);
    fragments += static_cast<double>(s.fragments);
    invocations += static_cast<double>(s.fragment_invocations);
  }

  void report(benchmark::State& state) const {
    // Set before the early return, so the rate is reported even when no frame was added. `kIsRate`
    // divides the iterations by the elapsed time.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (frames == 0) return;
    constexpr double kPixels = 1280.0 * 720.0;
    state.counters["draw_calls"] = draw_calls / frames;
    state.counters["scene_calls"] = scene_calls / frames;
    state.counters["ui_calls"] = ui_calls / frames;
    state.counters["drawn"] = drawn / frames;
    state.counters["hidden"] = hidden / frames;
    state.counters["triangles"] = triangles / frames;
    // A negative sum marks fragments that were not counted, and the counters are then left out; a
    // true zero is still reported. At 1280x720, 1,843,200 fragments a frame give 2 per pixel.
    if (fragments >= 0) {
      state.counters["fragments"] = fragments / frames;
      state.counters["frag_per_px"] = fragments / frames / kPixels;
    }
    if (invocations >= 0) state.counters["invoc_per_px"] = invocations / frames / kPixels;
    // Divided by iterations, not `frames`: the play scene also adds its warm-up frame, so 100
    // iterations make 101 frames but only 100 processor time samples.
    if (drawing_cpu_ms > 0) state.counters["draw_cpu_ms"] = drawing_cpu_ms / static_cast<double>(state.iterations());
  }
};

// The play scene as a player sees it at the default quality, with the autopilot on the road.
void BM_PlaySceneFrame(benchmark::State& state) {
  Window* w = shared_window();
  if (!w) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const std::string dir = bench::open_fresh_store("taxishift-bench-render");
  // The level is process-wide, so it is set here rather than taken from whatever ran before.
  QualitySettings::set_level(1);
  {
    // The inner scope destroys the autopilot, renderer and engine before the preferences are
    // closed and their folder is removed.
    Engine engine;
    bench::add_game(engine);
    engine.load_scene_now("PlayScenes");
    Renderer renderer(*w);
    renderer.set_fragment_counting(true);
    app::Autopilot autopilot(engine);
    for (int i = 0; i < 600; ++i) {
      autopilot.before_frame();
      engine.run_frame(1.0f / 60);
    }
    // One untimed frame keeps first-draw work out of the results and gives the first `cost.add()`
    // a finished frame to read.
    renderer.render();
    renderer.finish();
    FrameCost cost;
    for (auto _ : state) {
      // The game's step is untimed; only drawing is measured. The statistics read here belong to
      // the previous pass's frame.
      state.PauseTiming();
      cost.add(renderer);
      autopilot.before_frame();
      engine.run_frame(1.0f / 60);
      // Any freeze restarts the scene, even a panel the autopilot could have answered, so that no
      // run of frames draws a halted game.
      if (engine.time_scale() == 0) {
        engine.load_scene_now("PlayScenes");
        engine.set_time_scale(1);
      }
      // Read after the game's step so that its processor time is left out. The closing reading
      // comes after `finish()`, so the rasteriser's work for this frame is in.
      const double cpu_before = process_cpu_ms();
      state.ResumeTiming();
      renderer.render();
      renderer.finish();
      cost.drawing_cpu_ms += process_cpu_ms() - cpu_before;
    }
    // The loop adds each frame one pass late, so the last one is still to be added.
    cost.add(renderer);
    cost.report(state);
  }
  Prefs::close();
  std::filesystem::remove_all(dir);
}
// Wall-clock time, because the rasteriser's other threads would not show in the main thread's
// processor time.
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine never steps, so each pass draws the same still scene, and differences between runs
// come from the quality level alone.
void BM_CityFrameWithHud(benchmark::State& state) {
  Window* w = shared_window();
  if (!w) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  Engine engine;
  Renderer renderer(*w);
  renderer.set_fragment_counting(true);
  QualitySettings::set_level(static_cast<int>(state.range(0)));
  build_city(engine, 2000);
  build_hud(engine);
  renderer.render();
  renderer.finish();
  for (auto _ : state) {
    renderer.render();
    renderer.finish();
  }
  FrameCost cost;
  // One sample is enough for an unchanging scene: the means are that frame's own numbers.
  // `drawing_cpu_ms` stays 0, so that counter is not reported.
  cost.add(renderer);
  cost.report(state);
  // Put back for the benchmarks that follow; the text one sets no level of its own.
  QualitySettings::set_level(1);
}
BENCHMARK(BM_CityFrameWithHud)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Sixty lines of forty characters over the whole screen; `changing` rewrites them every frame.
void BM_ScreenOfText(benchmark::State& state) {
  Window* w = shared_window();
  if (!w) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  const bool changing = state.range(0) != 0;
  Engine engine;
  Renderer renderer(*w);
  GameObject& c = canvas(engine);
  // Plain pointers into components the engine owns; they hold as long as no element is destroyed.
  std::vector<Text*> texts;
  for (int i = 0; i < 60; ++i) {
    Text& t =
        ui_element(engine, c, {10 + static_cast<float>(i % 2) * 640, 10 + static_cast<float>(i / 2) * 23}, {620, 22})
            .add_component<Text>();
    t.font_size = 18;
    t.text = "Line " + std::to_string(i) + ": the quick brown fox jumps over";
    texts.push_back(&t);
  }
  renderer.render();
  renderer.finish();
  int frame = 0;
  for (auto _ : state) {
    if (changing) {
      // The frame number makes each line differ from its last text, so no layout can be kept.
      // Building the strings is part of the timed cost.
      ++frame;
      for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->text = "Frame " + std::to_string(frame) + " line " + std::to_string(i) +
                         " \xD0\x93\xD0\xB0\xD1\x80\xD0\xB0\xD0\xB6 \xE8\xBD\xA6\xE5\xBA\x93 quick";
    }
    renderer.render();
    renderer.finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScreenOfText)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMillisecond)->UseRealTime();

// Laying out one dialog's paragraph on the CPU, with every glyph already rasterised.
void BM_LayoutParagraph(benchmark::State& state) {
  FontLibrary& fonts = FontLibrary::shared();
  TextLayout::Settings s;
  s.pixel_size = 20;
  s.box_width = 600;
  s.box_height = 200;
  const std::string text =
      "Find the way before the time runs out and follow the route to the address. "
      "<color=orange>Extra time</color> comes with every stop you reach.";
  // `DoNotOptimize` keeps the compiler from dropping a layout whose result is never used.
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::layout(fonts, text, s));
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
