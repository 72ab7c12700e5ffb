// Script commands run in-process on a small engine: what each refuses, and the tester's hooks.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/script_runner.hpp"
#include "app/ui_commands.hpp"
#include "app/vehicle_commands.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

namespace {

// Runs short scripts through a ScriptRunner on an engine inside the test process and compares the
// error text, the printed output and the state left behind. The fixture opens the preference
// stores in a temporary folder, adds a physics world and registers the UI and vehicle commands;
// each test then creates the objects its lines name and passes the text to run(). An empty string
// from run() means every line passed, so one form of check covers acceptance and refusal. Objects,
// stored keys and the active scene carry over between the run() calls of one test.
struct ScriptCommands : ::testing::Test {
  testing_support::TempDir dir;
  platform::Engine engine;
  app::GameLoop loop{engine, 1.0 / 60, true, nullptr};
  std::unique_ptr<app::ScriptRunner> runner;

  void SetUp() override {
    platform::Prefs::open(dir.path());
    platform::SecurePrefs::Init("test pass phrase", "test salt");
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    runner = std::make_unique<app::ScriptRunner>(loop);
    app::add_ui_commands(*runner, engine);
    app::add_vehicle_commands(*runner, engine);
  }
  // Runs before the members are destroyed, so the stores are closed while their folder still
  // exists.
  void TearDown() override { platform::Prefs::close(); }

  // The error of a script, or "" when every line passed.
  std::string run(const std::string& script) {
    std::istringstream in(script);
    // The name "t" starts each error: a refusal on the second line reads "t:2: ...".
    return runner->run(in, "t") ? std::string{} : runner->error();
  }
};

TEST_F(ScriptCommands, NumbersThatAreNotFiniteOrDoNotFitAndUnknownInputAreRefusedAndNothingIsStored) {
  // With both objects in place, a row that names Car or Box cannot be refused merely because the
  // object is missing.
  engine.create_object("Car").add_component<platform::VehicleDrivetrain>();
  engine.create_object("Box").add_component<platform::Rigidbody>();
  struct Row {
    const char* line;
    const char* error;
  };
  // Several values sit just past a limit. 1e39 is above the largest float, about 3.4e38.
  // 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits, and -2147483649 is
  // one below the smallest int. "frames 1e3" is refused for its notation although its value is
  // whole, and the teleport to 1e6 is refused although it is finite.
  const Row rows[] = {
      {"frames nan", "frames needs a whole number"},
      {"frames 1e3", "frames needs a whole number"},
      {"seconds nan", "seconds needs a number"},
      {"seconds inf", "seconds needs a number"},
      {"realtime nan", "realtime needs a number"},
      {"realtime -inf", "realtime needs a number"},
      {"expect-timescale nan", "expect-timescale needs a number"},
      {"expect-speed Car nan 1", "expect-speed needs MIN MAX"},
      {"expect-speed Car 0 inf", "expect-speed needs MIN MAX"},
      {"pref-set plain float F nan", "not a finite float"},
      {"pref-set secure float F infinity", "not a finite float"},
      {"pref-set plain float F 1e39", "not a finite float"},
      {"pref-set plain int I 4294967297", "not an int from -2147483648 to 2147483647"},
      {"pref-set secure int I -2147483649", "not an int from"},
      {"pref-set plain int I 2.5", "not an int from"},
      {"key NoSuchKey tap", "no key is named 'NoSuchKey'"},
      {"key \"\" down", "no key is named ''"},
      {"tap Box -1", "finger must be a whole number from 0"},
      {"drag Box 1 1 -3", "finger must be a whole number from 0"},
      {"teleport Box nan 0 0 0", "teleport needs X Y Z"},
      {"teleport Box 0 0 1e6 0", "teleport needs X Y Z"},
      {"teleport Box 0 0 0 inf", "teleport needs X Y Z"},
  };
  for (const Row& r : rows) {
    // Each row is a script of its own, so the line number is 1 throughout. A row holds only part
    // of the message, hence the search; a line that wrongly passes gives "" and fails here too.
    const std::string err = run(r.line);
    EXPECT_NE(err.find(std::string("t:1: ") + r.error), std::string::npos) << r.line << " gave: " << err;
  }
  EXPECT_FALSE(platform::PlainPrefs::HasKey("F") || platform::PlainPrefs::HasKey("I"));
  EXPECT_FALSE(platform::SecurePrefs::HasKey("F") || platform::SecurePrefs::HasKey("I"));
  // None of the refused frames, seconds and realtime lines advanced the loop.
  EXPECT_EQ(loop.frames(), 0);
  // Both ends of the int range are accepted. The second set replaces the first, so the smallest
  // int is what pref-expect reads back.
  EXPECT_EQ(run("pref-set plain int I 2147483647\npref-set plain int I -2147483648\nkey \"Left Shift\" tap\n"
                "pref-expect plain int I -2147483648\n"),
            "");
}

// A stream without end: every line is a 1 MiB comment.
class EndlessComments : public std::streambuf {
 public:
  // The newline is part of the kMaxLineBytes, so 64 of these lines come to exactly 64 MiB.
  EndlessComments() : line_(app::ScriptRunner::kMaxLineBytes, 'x') {
    line_.front() = '#';
    line_.back() = '\n';
  }

 protected:
  // Hands out the same buffer each time it has been read to the end and never reports end of file,
  // so the stream is endless but holds one line in memory.
  int_type underflow() override {
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_.front());
  }

 private:
  std::string line_;
};

TEST_F(ScriptCommands, ALineAndAScriptHaveACapSoThatAnEndlessStreamEnds) {
  // The '#' and the x's fill the line cap exactly; the newline does not count towards it.
  EXPECT_EQ(run("#" + std::string(app::ScriptRunner::kMaxLineBytes - 1, 'x') + "\nframes 1\n"), "");
  EXPECT_EQ(run("frames 1\n" + std::string(app::ScriptRunner::kMaxLineBytes + 1, 'x')),
            "t:2: the line is longer than 1048576 bytes");
  EndlessComments endless;
  std::istream in(&endless);
  EXPECT_FALSE(runner->run(in, "e"));
  EXPECT_EQ(runner->error(), "e:65: the script is longer than 67108864 bytes");
}

TEST_F(ScriptCommands, TeleportPlacesABodyAtRestAndTheCheckingHooksSeeTheScene) {
  platform::GameObject& box = engine.create_object("Box");
  box.add_component<platform::BoxCollider>();
  auto& body = box.add_component<platform::Rigidbody>();
  // Without gravity, the teleport alone decides where the body is after the frames that follow.
  body.set_use_gravity(false);
  engine.create_object("Sign").add_component<platform::Text>().text = "Fare\n42";
  testing_support::run_frames(engine, 1);
  // Motion for the teleport to cancel: if 5 units per second survived, the two frames of the
  // script would carry x about 0.17 past 1, far outside the tolerance.
  body.set_velocity({5, 0, 0});
  body.set_angular_velocity({0, 3, 0});
  EXPECT_EQ(run("teleport Box 1 2 3 90\nprint Box\nframes 2\n"), "");
  ASSERT_EQ(runner->output().size(), 1u);
  EXPECT_EQ(runner->output()[0], "Box: active=1 position=(1, 2, 3)");
  EXPECT_NEAR(body.position().x, 1, 1e-4);
  EXPECT_NEAR(body.rotation().to_euler().y, 90, 1e-2);
  EXPECT_NEAR(body.velocity().x, 0, 1e-4);
  EXPECT_NEAR(body.angular_velocity().y, 0, 1e-4);

  // The script receives a backslash and an n, which expect-text matches against the real line
  // break in the sign.
  EXPECT_EQ(run("expect-absent Nobody\nexpect-text Sign Fare\\n42\nexpect-scene \"\"\n"), "");
  EXPECT_EQ(run("expect-absent Box"), "t:1: expected no object at 'Box', there is one");
  EXPECT_EQ(run("expect-text Sign Fare 42"), "t:1: expected text of 'Sign' to be \"Fare 42\", got \"Fare\\n42\"");
  // The scene builds nothing, so Box is gone once it loads and the expect-absent that failed above
  // now passes.
  engine.register_scene("Tiny", 3, [](platform::Scene&) {});
  EXPECT_EQ(run("scene Tiny\nexpect-scene Tiny\nexpect-absent Box\n"), "");
  EXPECT_EQ(run("expect-scene Garage"), "t:1: expected scene 'Garage', got 'Tiny'");
}

TEST_F(ScriptCommands, PrintPrefShowsEachStoreAndTypeAndSaysWhenAKeyIsAbsent) {
  // Cash is set in both stores with different values to show that they do not share keys. A key
  // with spaces needs quotes, while a string value runs on to the end of the line. A missing key
  // is printed as absent and does not fail the script.
  EXPECT_EQ(run("pref-set plain int Cash 5\n"
                "pref-set secure int Cash 495\n"
                "pref-set plain float \"Player Position X\" 1.25\n"
                "pref-set secure string Name Ali Veli\n"
                "print-pref plain int Cash\n"
                "print-pref secure int Cash\n"
                "print-pref plain float \"Player Position X\"\n"
                "print-pref secure string Name\n"
                "print-pref plain string Missing\n"),
            "");
  EXPECT_EQ(runner->output(),
            (std::vector<std::string>{"plain int \"Cash\" = 5", "secure int \"Cash\" = 495",
                                      "plain float \"Player Position X\" = 1.25", "secure string \"Name\" = Ali Veli",
                                      "plain string \"Missing\" absent"}));
  EXPECT_EQ(run("print-pref vault int Cash"), "t:1: store must be plain or secure, got 'vault'");
  EXPECT_EQ(run("print-pref plain bool Cash"), "t:1: type must be int, float or string, got 'bool'");
}

}  // namespace
