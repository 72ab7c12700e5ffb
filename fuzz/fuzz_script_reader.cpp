// The script reader on any bytes, over a small scene: a canvas with a button and a label, a
// body, a car's drivetrain, the stores in a temporary folder. Each input may run 120 frames,
// so that "frames 1e9" ends; failing lines are the expected outcome, crashes are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_loop.hpp"
#include "app/script_runner.hpp"
#include "app/ui_commands.hpp"
#include "app/vehicle_commands.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace {

// Two seconds of game time at 60 frames a second.
constexpr long kFramesPerInput = 120;

// mkdtemp fills in the X's of this string and creates the folder. Any failure aborts, as the store
// commands could not be exercised without it.
void open_stores() {
  std::string dir = (std::filesystem::temp_directory_path() / "taxishift-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  if (!platform::Prefs::open(dir)) std::abort();
  platform::SecurePrefs::Init("fuzz pass phrase", "fuzz salt");
  // The log goes into the same temporary folder.
  platform::Log::set_file(dir + "/taxishift.log");
}

void build_scene(platform::Engine& engine) {
  platform::GameObject& canvas = engine.create_object("Canvas");
  canvas.add_component<platform::RectTransform>();
  canvas.add_component<platform::Canvas>();
  platform::GameObject& button = engine.create_object("Go", &canvas.transform());
  auto& rt = button.add_component<platform::RectTransform>();
  // Equal anchors make size_delta the button's real size, which gives pointer commands an area to
  // hit.
  rt.anchor_min = rt.anchor_max = {0.5f, 0.5f};
  rt.size_delta = {200, 80};
  button.add_component<platform::Image>();
  button.add_component<platform::Button>();
  platform::GameObject& label = engine.create_object("Label", &button.transform());
  label.add_component<platform::RectTransform>();
  // A line break and a colour tag, so that commands reading the label meet both.
  label.add_component<platform::Text>().text = "Fare\n<color=#FFBF03>42</color>";
  platform::GameObject& box = engine.create_object("Box");
  box.add_component<platform::BoxCollider>();
  box.add_component<platform::Rigidbody>();
  engine.create_object("Car").add_component<platform::VehicleDrivetrain>();
  // Gives scene commands a valid name to load; its builder adds nothing.
  engine.register_scene("Empty", 1, [](platform::Scene&) {});
}

}  // namespace

// libFuzzer calls this once before the first input, so the stores are opened once and not per
// input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  open_stores();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The screen size is global, so it is set afresh for each input.
  platform::Screen::set_size(1280, 720);
  {
    // The scope ends the runner, the loop and the engine, in that order, before the stores are
    // cleared below.
    platform::Engine engine;
    engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    build_scene(engine);
    app::GameLoop loop(engine, 1.0 / 60, true, nullptr);
    app::ScriptRunner runner(loop);
    app::add_ui_commands(runner, engine);
    app::add_vehicle_commands(runner, engine);
    // An empty string lets the script go on, any other text stops it: from frame 120 on the guard
    // answers "limit". It holds a reference to loop, which is declared before runner and so
    // outlives it.
    runner.set_frame_guard([&loop]() -> std::string { return loop.frames() >= kFramesPerInput ? "limit" : ""; });
    // Built with an explicit size, so zero bytes in the input are kept.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    runner.run(in, "fuzz");
  }
  // Values written by one input must not reach the next, or a crash could depend on the inputs
  // before it.
  platform::PlainPrefs::DeleteAll();
  platform::SecurePrefs::DeleteAll();
  return 0;
}
