#pragma once
// "TestDrive": a flat test ground with ramps, crates and walls, and the car "TestCar" driven
// from the keyboard or a gamepad, followed by a chase camera.
namespace platform {
class Engine;
}

namespace content {

void register_test_drive_scene(platform::Engine& engine);

}  // namespace content
