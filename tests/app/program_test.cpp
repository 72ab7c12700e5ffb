/*
 * Checks the command-line parser and the script runner in process, and the built taxishift program
 * as a child process. A program test usually writes a script into its own temporary folder, starts
 * the program through the shell with that folder as the data directory, and judges it by exit
 * status and printed text. The script holds the expectations about the game itself, so one wrong
 * value in the game comes back here as status 1. Runs that share a folder within a test also share
 * the stored preferences, so their order matters. The program must be built before these tests
 * run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

namespace {

// Finds the program from the test binary's own location, not the working directory: a test at
// /build/tests/app_tests gives /build/taxishift. It relies on Linux's /proc, and on the tests
// sitting exactly one folder below the program.
std::string program_path() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
}

struct Outcome {
  // The exit code alone, already taken out of the wait status: 0 for a script that held, 1 for a
  // failed line, 2 for a script path that is a folder.
  int status;
  std::string out;
};

// Standard output, and with `with_errors` standard error as well.
Outcome run_program(const std::string& args, bool with_errors = false) {
  // The arguments are pasted into a shell command as they are, so a path with spaces or shell
  // characters would be split or expanded. Standard error is dropped unless asked for, which keeps
  // log lines out of the text a test searches.
  std::string cmd = program_path() + " " + args + (with_errors ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // The loop above reads to the end of the output before this waits for the child. Waiting first
  // could hang, as a child that fills the pipe blocks until someone reads it.
  int st = pclose(p);
  return {WEXITSTATUS(st), out};
}

TEST(Options, ParsesTheDocumentedCommandLineAndRejectsNonsense) {
  auto r = app::parse_options({"--headless", "--scene", "PlayScenes", "--autopilot", "--seconds", "600", "--seed", "7",
                               "--report", "json", "--frame-time", "0.02", "--render-scale", "0.75"});
  // An assertion that stops the test, because the optional values below may be read only if
  // parsing succeeded.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.scene, "PlayScenes");
  EXPECT_DOUBLE_EQ(*r.options.seconds, 600);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_DOUBLE_EQ(r.options.frame_time, 0.02);
  EXPECT_FLOAT_EQ(*r.options.render_scale, 0.75f);
  // Each row must be refused: text that is no number, unknown choices and options, a missing or
  // empty value, and numbers outside their range. Not-a-number needs its own rows because every
  // ordered comparison with it is false, so a check written as "reject if S <= 0" would let it
  // through. 1e999 is too large for a double.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "x"},         {"--report", "xml"},
      {"--frame-time", "0"},     {"--bogus"},
      {"--frame-time", "nan"},   {"--frame-time", "inf"},
      {"--seconds", "NaN"},      {"--seconds", "infinity"},
      {"--seconds", "1e999"},    {"--seconds", "-inf"},
      {"--data-dir", ""},        {"--seconds"},
      {"--render-scale", "2"},   {"--render-scale", "0.1"},
      {"--render-scale", "nan"}, {"--host", "phone"},
      {"--address", "x"},        {"--address", "home=http://127.0.0.1/"},
  };
  for (const auto& args : bad) {
    // The row holding only --seconds has no second word, so the message must look at the size
    // before it reads args[1].
    EXPECT_NE(app::parse_options(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  // An empty folder name and a bad frame time must also give these exact messages; the rows above
  // ask only for some error.
  EXPECT_EQ(app::parse_options({"--data-dir", ""}).error, "--data-dir needs a folder name");
  EXPECT_EQ(app::parse_options({"--frame-time", "nan"}).error, "--frame-time needs 0 < S <= 1");
  // An address is given as name=URL. The same option with a bare x is refused in the table above.
  auto host = app::parse_options({"--host", "record", "--address", "page-probe=http://127.0.0.1:9/p"});
  ASSERT_EQ(host.error, "");
  EXPECT_EQ(host.options.host, "record");
  // Stops here if the list is empty, since the next line reads its first entry.
  ASSERT_EQ(host.options.addresses.size(), 1u);
  EXPECT_EQ(host.options.addresses[0].second, "http://127.0.0.1:9/p");
}

TEST(Program, HostRequestsAreCountedInTheReportAndAScriptSendsHostMessages) {
  testing_support::TempDir dir;
  std::string script = dir.file("host.txt");
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the program is started. The same holds for the other scripts written this way.
  std::ofstream(script) << "expect-scene Start\n"
                           "pref-set plain int IlkGirisintro 1\n"  // a returning driver: no start panel
                           "tap StrtGameBtn\n"
                           "frames 10\n"
                           "expect-scene Garage\n"
                           "tap DailyBonus_Ok\n"  // the first start's bonus
                           "seconds 31\n"
                           "tap StatsButton\n"
                           "frames 2\n"
                           "host-message AD CallBack2\n";
  Outcome r = run_program("--headless --host record --report json --script " + script + " --data-dir " + dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  // The whole object is compared, braces included, so a request that is missing, counted twice or
  // added to the list fails the test.
  EXPECT_NE(r.out.find("\"host_requests\": {\"ButtonClickAD\": 1, \"Show30AD\": 1, \"ShowStartAD\": 1}"),
            std::string::npos)
      << r.out;
  // Opening the stream again empties the file, so the second run has this one line as its script.
  std::ofstream(script) << "host-message Nobody CallBack2\n";
  // A message to an object that does not exist must fail the run and not be dropped silently. Both
  // output streams are searched for the text.
  Outcome missing = run_program("--headless --script " + script + " --data-dir " + dir.path(), true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("no object Nobody takes the message CallBack2"), std::string::npos) << missing.out;
}

TEST(Program, HeadlessRunPrintsAJsonReport) {
  testing_support::TempDir dir;
  Outcome r = run_program("--headless --frames 10 --report json --data-dir " + dir.path());
  EXPECT_EQ(r.status, 0);
  // Only the frame count has a known value. The times and the memory use differ from run to run,
  // so for those the key alone is looked for.
  for (const char* key : {"\"frames\": 10", "\"game_seconds\"", "\"wall_seconds\"", "\"frame_ms_p50\"",
                          "\"frame_ms_p99\"", "\"peak_rss_mb\""}) {
    EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
  }
  // The log belongs in the data directory, so a test run leaves nothing outside its temporary
  // folder.
  EXPECT_TRUE(std::filesystem::exists(dir.file("taxishift.log")));
}

TEST(Program, ScriptSetsAndExpectsBothStoresAndAFailedExpectationExitsWithOne) {
  testing_support::TempDir dir;
  std::string script = dir.file("s.txt");
  // Cash is stored as 5 in the plain store and 700 in the secure one, so a mix-up of the two shows
  // at once. The script also covers a comment line, a comment after a command, a quoted name with
  // a space, and a string value of two words without quotes.
  std::ofstream(script) << "# a comment\n"
                           "pref-set plain int Cash 5\n"
                           "pref-set secure int Cash 700   # money\n"
                           "pref-set plain string \"Player Name\" Ali Veli\n"
                           "frames 2\n"
                           "pref-expect plain int Cash 5\n"
                           "pref-expect secure int Cash 700\n"
                           "pref-expect plain string \"Player Name\" Ali Veli\n"
                           "expect-timescale 1\n";
  EXPECT_EQ(run_program("--headless --script " + script + " --data-dir " + dir.path()).status, 0);
  // Appending keeps the lines that have just passed, so the only new cause of failure is the last
  // one: a value that was never set does not equal 1.5.
  std::ofstream(script, std::ios::app) << "pref-expect secure float Missing 1.5\n";
  EXPECT_EQ(run_program("--headless --script " + script + " --data-dir " + dir.path()).status, 1);
}

TEST(ScriptRunner, ReportsTheLineOfTheFirstFailureAndRefusesFrozenSeconds) {
  testing_support::TempDir dir;
  // The runner works inside the test process here, so the test opens the preferences itself and
  // closes them at the end.
  platform::Prefs::open(dir.path());
  platform::Engine engine;
  app::GameLoop loop(engine, 1.0 / 60, true, nullptr);
  app::ScriptRunner runner(loop);
  std::istringstream ok("frames 5\nseconds 1\n");
  EXPECT_TRUE(runner.run(ok, "t"));
  // At 60 frames a second, "seconds 1" takes 60 frames, and with the 5 before it that makes 65.
  EXPECT_EQ(loop.frames(), 65);
  engine.set_time_scale(0);
  std::istringstream frozen("realtime 0.5\nexpect-timescale 0\nseconds 1\n");
  EXPECT_FALSE(runner.run(frozen, "t"));
  EXPECT_NE(runner.error().find("t:3:"), std::string::npos) << runner.error();
  // Real time is the 65 frames of the first script, 65 / 60 or about 1.083 s, plus the 0.5 s of
  // the second, so about 1.583 s; the two 1.0 terms cancel. The tolerance is a little over one
  // frame of 0.0167 s.
  EXPECT_NEAR(engine.unscaled_time(), 1.0 + 65.0 / 60 - 1.0 + 0.5, 0.02);
  std::istringstream unknown("\n  \nfly away\n");
  EXPECT_FALSE(runner.run(unknown, "u"));
  EXPECT_EQ(runner.error(), "u:3: unknown command 'fly'");
  platform::Prefs::close();
}

TEST(ScriptRunner, SplitsQuotedWords) {
  // The quotes hold a name with spaces together as one word and are not part of the result.
  EXPECT_EQ(app::ScriptRunner::split("pref-set plain float \"Player Position X\" 1.5"),
            (app::ScriptRunner::Args{"pref-set", "plain", "float", "Player Position X", "1.5"}));
}

}  // namespace

namespace {

TEST(Program, AScriptPlaysTheFirstChoicesAndThePauseMenuByTouchAndKeys) {
  testing_support::TempDir dir;
  std::string script = dir.file("play.txt");
  // Escape is tried twice: while the steering choice shows it must not open the pause menu, and
  // once both first panels are gone it must. The control picked in the pause menu is checked only
  // after resuming, with time running again. The speed range is wide because it need only prove
  // that the engine key and then W set the car moving forward.
  std::ofstream(script) << "frames 30\n"
                           "expect-active FirstSelectSteerPanel 1\n"
                           "key Escape tap\n"
                           "expect-active PausePanel 0   # no pause while the choice shows\n"
                           "tap SteerChoice_tilt\n"
                           "expect-active FirstSelectSteerPanel 0\n"
                           "pref-expect plain int SteerMode 3\n"
                           "tap FirstDiaglog_okay\n"
                           "key Escape tap\n"
                           "expect-active PausePanel 1\n"
                           "expect-timescale 0\n"
                           "tap Pause_Control1\n"
                           "tap Pause_Resume\n"
                           "expect-timescale 1\n"
                           "expect-active steeringWheel 1\n"
                           "key E tap   # the engine\n"
                           "seconds 2\n"
                           "key W down\n"
                           "seconds 3\n"
                           "expect-speed Vehicles/Car0 1 30\n";
  EXPECT_EQ(run_program("--headless --scene PlayScenes --script " + script + " --data-dir " + dir.path()).status, 0);
}

}  // namespace

namespace {

// The window program draws (offscreen when there is no display) and a scripted tap reaches a
// button through the real pointer path.
TEST(Program, ShowcaseDrawsAndAScriptedTapFiresAButton) {
  testing_support::TempDir dir;
  std::string script = dir.file("show.txt");
  // The caption is read before and after the tap, so the change from off to on can only come from
  // the button having fired.
  std::ofstream(script) << "frames 10\n"
                           "expect-text Canvas/FogButton/Caption Fog: off\n"
                           "tap FogButton\n"
                           "expect-text Canvas/FogButton/Caption Fog: on\n"
                           "frames 20\n";
  std::string shot = dir.file("show.png");
  Outcome r =
      run_program("--scene Showcase --script " + script + " --screenshot " + shot + " --data-dir " + dir.path());
  EXPECT_EQ(r.status, 0);
  // An evenly coloured picture compresses to very little as PNG, so the size tells a drawn scene
  // from a blank one without comparing pixels.
  EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a picture with shapes and text";
}

}  // namespace

namespace {

// Until the menu exists, its way back from a shift starts a new one, running again.
TEST(Program, LeavingAShiftForTheMenuOpensTheMenuUnfrozen) {
  testing_support::TempDir dir;
  std::string script = dir.file("leave.txt");
  // The pause menu sets the time scale to 0, and the way to the menu leads out of that state. If
  // the scale were carried over, the Garage scene would open frozen, so the script checks both the
  // scene and the scale.
  std::ofstream(script) << "frames 5\n"
                           "tap SteerChoice_button\n"
                           "tap FirstDiaglog_okay\n"
                           "key Escape tap\n"
                           "expect-timescale 0\n"
                           "tap Pause_MainMenu\n"
                           "frames 5\n"
                           "expect-scene Garage\n"
                           "expect-timescale 1\n";
  EXPECT_EQ(run_program("--headless --scene PlayScenes --script " + script + " --data-dir " + dir.path()).status, 0);
}

}  // namespace

namespace {

TEST(Program, ScriptsThatCannotBeReadOrRunPastALimitFailWithAMessage) {
  testing_support::TempDir dir;
  const std::string data = " --data-dir " + dir.path();
  Outcome zero = run_program("--headless --script /dev/zero" + data, true);
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.out.find("/dev/zero:1: the line is longer than 1048576 bytes"), std::string::npos) << zero.out;
  // A folder given as the script is refused with status 2, which sets it apart from a script that
  // starts and then fails with 1.
  Outcome folder = run_program("--headless --script " + dir.path() + data, true);
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.out.find("is a folder"), std::string::npos) << folder.out;

  std::string script = dir.file("s.txt");
  // The script needs 3 + 2 = 5 frames. A limit of 5 is just enough; with a limit of 4 the second
  // command runs out after one of its two frames.
  std::ofstream(script) << "frames 3\nframes 2\n";
  EXPECT_EQ(run_program("--headless --frames 5 --script " + script + data).status, 0);
  Outcome over = run_program("--headless --frames 4 --report json --script " + script + data, true);
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.out.find("s.txt:2: the script needs more than the --frames limit of 4"), std::string::npos)
      << over.out;
  // The report is printed even though the run failed, and it shows that exactly the 4 allowed
  // frames were run.
  EXPECT_NE(over.out.find("\"frames\": 4"), std::string::npos) << over.out;
  // The limit in seconds works the same way: 2 s of script do not fit into 1 s.
  std::ofstream(script) << "seconds 2\n";
  EXPECT_EQ(run_program("--headless --seconds 1 --script " + script + data).status, 1);
}

// The tester's hooks on the real play scene: the car is placed at rest where the script says.
TEST(Program, TeleportPlacesTheTaxiAtRestAndTheHooksReadTheGame) {
  testing_support::TempDir dir;
  std::string script = dir.file("hooks.txt");
  // The car is driven for two seconds first, so that it has speed to lose. The teleport takes the
  // position and then the heading in degrees, and one frame later the car must be within 0.05 of
  // standing still.
  std::ofstream(script) << "frames 5\n"
                           "tap SteerChoice_button\n"
                           "tap FirstDiaglog_okay\n"
                           "expect-scene PlayScenes\n"
                           "expect-absent Vehicles/Bus\n"
                           "key W down\n"
                           "seconds 2\n"
                           "key W up\n"
                           "teleport Vehicles/Car0 2 0.3 -40 90\n"
                           "print Vehicles/Car0\n"
                           "frames 1\n"
                           "expect-speed Vehicles/Car0 -0.05 0.05\n"
                           "pref-set secure int Cash 495\n"
                           "print-pref secure int Cash\n";
  Outcome r = run_program("--headless --scene PlayScenes --script " + script + " --data-dir " + dir.path());
  EXPECT_EQ(r.status, 0) << r.out;
  // The print comes straight after the teleport, before another frame can move the car, so the
  // position can be compared exactly. The speed value is left out of the match.
  EXPECT_NE(r.out.find("Vehicles/Car0: active=1 position=(2, 0.3, -40) speed="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("secure int \"Cash\" = 495"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// A chapter play headless, as a player would play it in the window: the light that stands at red
// is run, a wall is hit, the shift runs out and 1,500 buys it more time.
TEST(Program, AScriptRunsARedLightCrashesAndBuysASecondChance) {
  testing_support::TempDir dir;
  std::string script = dir.file("rules.txt");
  // The steering mode is stored before the scene loads, so the script has no choice panel to tap
  // away. The shift is run down with "seconds 130" and then "realtime 5", because its end freezes
  // the game and "seconds" fails at time scale 0. The second chance leaves 2000 - 1500 = 500 in
  // cash, and 1.5 s into its 70 s the countdown shows 68.
  std::ofstream(script) << "pref-set plain int SteerMode 1\n"
                           "pref-set secure int Cash 2000\n"
                           "scene PlayScenesMission\n"
                           "frames 3\n"
                           "key E tap   # the engine\n"
                           "key B tap   # the seat belt\n"
                           "seconds 2.4\n"
                           "teleport Vehicles/Car0 -317 0.1 -302 90   # waiting at the first light\n"
                           "seconds 0.5\n"
                           "expect-active Waiting 1\n"
                           "key W down\n"
                           "seconds 2.2\n"
                           "expect-active RedLightPanel 1\n"
                           "expect-text RedLightText \"Red Light\"\n"
                           "key W up\n"
                           "seconds 2.2\n"
                           "expect-active RedLightPanel 0\n"
                           "expect-text StatCrash 6\n"
                           "teleport Vehicles/Car0 -480 0.1 -298 270   # heading for the boundary wall\n"
                           "key W down\n"
                           "seconds 4.5\n"
                           "key W up\n"
                           "expect-active CrashtPanel 1\n"
                           "expect-text CrashText Accident\n"
                           "seconds 130\n"
                           "realtime 5\n"
                           "expect-active GameOver 1\n"
                           "expect-timescale 0\n"
                           "tap SecondChance\n"
                           "expect-active MissonFailedPanel 1\n"
                           "tap MisssionFailed_Cash\n"
                           "expect-active MissonFailedPanel 0\n"
                           "expect-active GameOver 0\n"
                           "expect-timescale 1\n"
                           "pref-expect secure int Cash 500\n"
                           "seconds 1.5\n"
                           "expect-text Countdown 68\n";
  // Standard error is taken in as well, so that a failure prints whatever the program said about
  // it.
  Outcome r = run_program("--headless --script " + script + " --data-dir " + dir.path(), true);
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Program, AWatchedVideoRevivesAShiftThatRanOutFromTheMenuOn) {
  // The whole way a player takes: start screen, menu, a shift that runs out, the second chance by
  // video; the desktop host shows its break card and then calls the advert bridge back.
  testing_support::TempDir dir;
  std::string script = dir.file("video.txt");
  // The waits around the menus and the video use real time, which goes on while the game is
  // frozen. The failed panel is checked right after the tap and again 4 s later: it must stay
  // until the host calls back, so the tap alone does not revive the shift.
  std::ofstream(script) << "pref-set plain int SteerMode 1\n"
                           "pref-set plain int IlkGirisintro 1\n"  // a returning driver: no start panel
                           "realtime 1\n"
                           "tap StrtGameBtn\n"
                           "realtime 2\n"
                           "expect-scene Garage\n"
                           "tap DailyBonus_Ok\n"  // the first start's bonus
                           "tap CareerButton\n"
                           "realtime 3\n"
                           "expect-scene PlayScenes\n"
                           "seconds 140\n"
                           "realtime 10\n"
                           "expect-active GameOver 1\n"
                           "tap SecondChance\n"
                           "tap MisssionFailed_WatchVideo\n"
                           "expect-active MissonFailedPanel 1\n"
                           "realtime 4\n"
                           "expect-active MissonFailedPanel 0\n"
                           "expect-active GameOver 0\n"
                           "expect-timescale 1\n"
                           "seconds 1.5\n"
                           "expect-text Countdown 67\n";  // 70 s again, about 1 s after the card and 1.5 s more
  Outcome r = run_program("--headless --report json --script " + script + " --data-dir " + dir.path(), true);
  EXPECT_EQ(r.status, 0) << r.out;
  // Only this one entry is matched, as the way through the menu can add other requests to the
  // report. The count of 1 shows that the video was asked for once.
  EXPECT_NE(r.out.find("\"ShowVideoAD2\": 1"), std::string::npos) << r.out;
}

// A fresh profile given cash buys car 1 in the garage, selects it, paints it, buys and chooses
// engine stage 1, and the next play drives car 1 in that colour.
TEST(Program, AGaragePurchasePaintAndEngineStageReachTheNextPlay) {
  testing_support::TempDir dir;
  // The cash is set after the bonus has been taken, so the sums are exact: 10000 less 8000 for the
  // car leaves 2000, and the engine stage takes the rest. The same button first buys the car and,
  // once it is owned, selects it. The colour is checked on the showroom car and again on the car
  // in play, which shows that it was stored and not just painted on the model in the garage.
  std::string script = dir.file("garage.txt");
  std::ofstream(script) << "expect-scene Start\n"
                           "pref-set plain int IlkGirisintro 1\n"  // a returning driver: no start panel
                           "scene Garage\n"
                           "frames 5\n"
                           "tap DailyBonus_Ok\n"  // the first start's bonus
                           "pref-set secure int Cash 10000\n"
                           "tap GarageButton\n"
                           "frames 40\n"
                           "tap Garage_RightButton\n"
                           "expect-text Features_PowerText \"135 HP\"\n"
                           "tap PurchaseButton\n"
                           "frames 20\n"
                           "tap Garage_PurchaseYes\n"
                           "frames 20\n"
                           "pref-expect secure int PurchasedCar1 1\n"
                           "pref-expect secure int Cash 2000\n"
                           "tap Diaglog_Garage_Purchased_Okey\n"
                           "frames 20\n"
                           "tap PurchaseButton\n"
                           "pref-expect secure int SelectedCar 1\n"
                           "tap Color8\n"
                           "pref-expect secure string Color_Car1 Color8\n"
                           "expect-color ShowroomCar1/Body 255 26 0 255\n"
                           "tap TuningButton\n"
                           "frames 70\n"
                           "tap EngineBuy1\n"
                           "frames 5\n"
                           "tap Shop_Dialog_Engine_Yes\n"
                           "pref-expect secure int Car1Button0 1\n"
                           "pref-expect secure int Cash 0\n"
                           "expect-text CashTextTop $0\n"
                           "tap Shop_Dialog_Purchased_Okey\n"
                           "tap EngineSelect1\n"
                           "pref-expect secure float Power1 1.2\n"
                           "tap TuningBack\n"
                           "tap Garage_BackButton\n"
                           "frames 40\n"
                           "tap FreeButton\n"
                           "frames 240\n"
                           "expect-scene PlayScenesFree\n"
                           "expect-active Vehicles/Car1 1\n"
                           "expect-active Vehicles/Car0 0\n"
                           "expect-color Vehicles/Car1/Body 255 26 0 255\n";
  Outcome r = run_program("--headless --script " + script + " --data-dir " + dir.path(), true);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
