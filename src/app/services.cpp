/*
 * Builds what one run needs around the engine, then ties it to the frame loop, the scripts and the
 * report. With a window there are also a presenter and a renderer; headless, those pointers stay
 * null and later methods test for it. Subsystems go to the engine and are kept here as plain
 * pointers, while the window is owned here. attach gathers fares and draw calls before each frame,
 * and add_report_fields writes them out at the end. Both need a constructor that succeeded: after
 * an early return the audio and host pointers are null.
 */
#include "app/services.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/autopilot.hpp"
#include "app/fare_log.hpp"
#include "app/ui_commands.hpp"
#include "app/vehicle_commands.hpp"
#include "foundation/saved_keys.hpp"
#include "host/ad.hpp"
#include "host/network_addresses.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quality.hpp"
#include "platform/host/desktop_host.hpp"
#include "platform/net/base64.hpp"
#include "platform/net/http_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/event_system.hpp"
#include "taxi/pedestrian_system.hpp"
#include "traffic/traffic_census.hpp"

namespace app {

namespace {

// Shows frames through the renderer once one is set, and by a plain buffer swap until then. Holds
// both window and renderer without owning them.
class WindowPresenter : public Presenter {
 public:
  explicit WindowPresenter(platform::Window& w) : window_(w) {}
  bool pump_events(platform::Input& input) override {
    platform::EventSystem* events = platform::EventSystem::current();
    // Set anew at each pump, before the events are read, so that text input follows whatever the
    // event system wants now; without an event system it is off.
    window_.set_text_input(events && events->wants_text_input());
    window_.pump_events(input);
    return !window_.quit_requested();
  }
  void present() override {
    if (renderer_) {
      renderer_->present();
    } else {
      window_.swap();
    }
  }
  void set_renderer(platform::Renderer* r) { renderer_ = r; }

 private:
  platform::Window& window_;
  platform::Renderer* renderer_ = nullptr;
};

// The desktop stands in for the phone's host: the second chance by video is answered with the
// bridge's callback once the break card has run; the plain video has no answer.
std::vector<platform::HostBreak> desktop_breaks() {
  return {{"ShowVideoAD2", host::AD::kObjectName, "CallBack2"}, {"ShowVideoAD", "", ""}};
}

// Overrides the defaults one by one: a name not given keeps its address, an unknown name is
// ignored, and of two entries with one name the later wins. The download counter's field holds
// base64, so that address alone is encoded first.
void apply_addresses(const Options& o) {
  host::NetworkAddresses& a = host::NetworkAddresses::current();
  for (const auto& [name, url] : o.addresses) {
    if (name == "download-counter") a.download_counter_base64 = platform::base64_encode(url);
    if (name == "page-probe") a.page_probe = url;
    if (name == "page-marker") a.page_probe_marker = url;
    if (name == "ads-file") a.ads_file = url;
    if (name == "store-page") a.store_page = url;
    if (name == "video-channel") a.video_channel = url;
  }
}

// A variable that is set but empty counts as no display, the same as one that is unset.
bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

// The plain pointers to renderer and audio refer to subsystems the engine owns; the unique_ptr
// members belong to this run.
struct Services::Impl {
  Impl(platform::Engine& e, const Options& o) : engine(e), options(o) {}
  platform::Engine& engine;
  // A copy, since attach reads the options after the constructor has returned and the caller's may
  // be gone.
  Options options;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<WindowPresenter> presenter;
  platform::Renderer* renderer = nullptr;
  platform::AudioSystem* audio = nullptr;
  std::unique_ptr<Autopilot> autopilot;
  std::unique_ptr<platform::RecordingHost> recording_host;
  // The host in use, whichever kind it is: either recording_host above or the desktop host, which
  // the engine owns.
  platform::RecordingHost* host = nullptr;
  FareLog fares;
  // The draw calls of every frame drawn so far, for the report's median and worst frame.
  std::vector<int> frame_draw_calls;
};

Services::Services(platform::Engine& engine, const Options& options) : impl_(std::make_unique<Impl>(engine, options)) {
  // A window plays on and tells the player; a headless run is a test or a measurement, and one
  // whose progress cannot be kept is refused before it starts.
  if (options.headless && platform::Prefs::is_open() && !platform::Prefs::is_saving()) {
    // Setting error_ is what makes ok() false. Returning here leaves the engine without any of the
    // subsystems below.
    error_ = "progress cannot be saved: " + platform::Prefs::problem();
    return;
  }
  if (!options.headless) {
    // With no display to show a window on, frames are still drawn, offscreen, so that
    // screenshots work on a machine without one.
    platform::WindowMode mode = has_display() ? platform::WindowMode::Windowed : platform::WindowMode::Offscreen;
    if (mode == platform::WindowMode::Offscreen) platform::log("No display: drawing offscreen");
    impl_->window = std::make_unique<platform::Window>();
    if (!impl_->window->open("Taxi Shift", options.width, options.height, mode)) {
      error_ = "could not open a window: " + impl_->window->error();
      return;
    }
    impl_->presenter = std::make_unique<WindowPresenter>(*impl_->window);
  }
  engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
  engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
  engine.add_subsystem(std::make_unique<platform::HttpClient>());
  apply_addresses(options);
  if (options.host == "record") {
    impl_->recording_host = std::make_unique<platform::RecordingHost>();
    impl_->host = impl_->recording_host.get();
  } else {
    impl_->host = &engine.add_subsystem(std::make_unique<platform::DesktopHost>(engine, desktop_breaks()));
  }
  // Set after either branch, so that the bridge's callers reach the same host whose counts go into
  // the report.
  platform::HostBridge::set_current(impl_->host);
  // Headless runs keep every sound's state but open no device. A window opens it once its first
  // frame is shown: finding the sound server can take a tenth of a second.
  platform::AudioDeviceSettings audio;
  audio.open_device = !options.headless;
  audio.open_later = true;
  impl_->audio = &engine.add_subsystem(std::make_unique<platform::AudioSystem>(audio));
  if (impl_->window) {
    impl_->renderer = &engine.add_subsystem(std::make_unique<platform::Renderer>(*impl_->window));
    // Unlike the failures above this does not return: the rest is still set up, and ok() tells the
    // caller.
    if (!impl_->renderer->ok()) error_ = "the renderer could not start: " + impl_->renderer->error();
    impl_->presenter->set_renderer(impl_->renderer);
    // Fragments are counted just for runs that write a report, the one place here that reads the
    // counts.
    if (options.report_json) impl_->renderer->set_fragment_counting(true);
    if (options.render_scale) platform::QualitySettings::set_render_scale(*options.render_scale);
  }
}

// Undoes what outlives this object elsewhere. After a failed constructor both pointers may be
// null, and then nothing of the engine's is touched.
Services::~Services() {
  // Another host may have been made current since; that one is left in place.
  if (platform::HostBridge::current() == impl_->host) platform::HostBridge::set_current(nullptr);
  // The renderer was built on the window, which is destroyed with impl_ after this body ends. Left
  // in the engine, it would refer to a window that no longer exists.
  if (impl_->renderer) impl_->engine.remove_subsystem(impl_->renderer);
}

Presenter* Services::presenter() const { return impl_->presenter.get(); }

void Services::attach(GameLoop& loop) {
  if (impl_->options.autopilot) {
    impl_->autopilot = std::make_unique<Autopilot>(impl_->engine);
    // A trace that cannot be written costs just the trace: the autopilot drives on.
    if (const auto& path = impl_->options.autopilot_trace; path && !impl_->autopilot->trace_to(*path)) {
      platform::log("Autopilot: cannot write the trace to " + *path);
    }
  }
  // The hook keeps `this` and the loop by reference, so both must live as long as the loop runs
  // frames.
  loop.set_before_frame([this, &loop] {
    if (loop.frames() == 1) impl_->audio->open_device();
    if (impl_->renderer && loop.frames() > 1) {
      // The hook runs before a frame is drawn, so these are the figures of a frame already
      // finished.
      impl_->frame_draw_calls.push_back(impl_->renderer->stats().all_draw_calls());
    }
    impl_->fares.sample();
    if (impl_->autopilot) impl_->autopilot->before_frame();
  });
}

// The screenshot command keeps `this`, so the runner must not run it after these services are
// gone.
void Services::add_script_commands(ScriptRunner& runner) {
  add_ui_commands(runner, impl_->engine);
  add_vehicle_commands(runner, impl_->engine);
  // A message from the host to a named object, as the phone's host sends it ("CallBack2" to "AD").
  runner.add_command("host-message", 2, [](const ScriptRunner::Args& a) -> std::string {
    if (!platform::HostBridge::send_message(a[0], a[1])) return "no object " + a[0] + " takes the message " + a[1];
    return {};
  });
  runner.add_command("screenshot", 1, [this](const ScriptRunner::Args& a) -> std::string {
    if (!save_screenshot(a[0])) return "could not save a screenshot to " + a[0];
    return {};
  });
}

void Services::add_report_fields(JsonObject& report) const {
  const traffic::TrafficCensus traffic = traffic::count_traffic();
  report.add("traffic_active", static_cast<long long>(traffic.active));
  report.add("traffic_dormant", static_cast<long long>(traffic.dormant));
  if (impl_->renderer) {
    const platform::RenderStats& r = impl_->renderer->stats();
    report.add("draw_calls", static_cast<long long>(r.all_draw_calls()));
    // Sorted as a copy, so that the history keeps its frame order. For counts 10, 12, 14 and 90
    // the middle index is 4 / 2 = 2, giving a median of 14 (the upper of the middle two) and a
    // maximum of 90.
    std::vector<int> calls = impl_->frame_draw_calls;
    if (!calls.empty()) {
      std::sort(calls.begin(), calls.end());
      report.add("draw_calls_p50", static_cast<long long>(calls[calls.size() / 2]));
      report.add("draw_calls_max", static_cast<long long>(calls.back()));
    }
    const double pixels = static_cast<double>(impl_->window->drawable_width()) * impl_->window->drawable_height();
    // A negative count is left out of the report rather than shown as a number, and a drawable
    // area of zero would make the division meaningless.
    if (r.fragments >= 0 && pixels > 0) {
      report.add("fragments", r.fragments);
      report.add("fragments_per_pixel", static_cast<double>(r.fragments) / pixels);
    }
    if (r.fragment_invocations >= 0 && pixels > 0) {
      report.add("fragment_invocations_per_pixel", static_cast<double>(r.fragment_invocations) / pixels);
    }
  }
  // Put together by hand as one JSON object. A size above 1 means an entry already follows the
  // brace, so a comma is due: {"A": 2, "B": 1}. With no requests it is {}.
  std::string requests = "{";
  for (const auto& [method, count] : impl_->host->counts()) {
    requests += (requests.size() > 1 ? ", " : "") + JsonObject::quote(method) + ": " + std::to_string(count);
  }
  report.add_raw("host_requests", requests + "}");
  // The hook samples before each frame, so what the last frame changed has not been taken in yet.
  impl_->fares.sample();
  // Ends the report here when no fares were seen: the autopilot's fields below are then left out
  // too, not just the fares.
  if (!impl_->fares.seen()) return;
  report.add("customers", static_cast<long long>(impl_->fares.customers()));
  std::string list = "[";
  for (std::size_t i = 0; i < impl_->fares.fares().size(); ++i) {
    char buf[32];
    // Two decimals each, with a comma before all but the first: fares of 12.5 and 8 give [12.50,
    // 8.00].
    std::snprintf(buf, sizeof buf, "%s%.2f", i ? ", " : "", static_cast<double>(impl_->fares.fares()[i]));
    list += buf;
  }
  report.add_raw("fares", list + "]");
  report.add("km", static_cast<double>(impl_->fares.kilometres()));
  report.add("cash", static_cast<long long>(platform::SecurePrefs::GetInt(foundation::keys::Cash)));
  if (impl_->autopilot) {
    report.add("autopilot_reroutes", static_cast<long long>(impl_->autopilot->reroutes()));
    report.add("autopilot_recoveries", static_cast<long long>(impl_->autopilot->recoveries()));
    report.add("autopilot_stuck", static_cast<long long>(impl_->autopilot->stalls()));
    report.add("autopilot_signals", static_cast<long long>(impl_->autopilot->signals()));
    report.add("autopilot_fuel_paid", static_cast<long long>(impl_->autopilot->fuel_paid()));
    report.add("autopilot_crashes", static_cast<long long>(impl_->autopilot->crashes()));
    report.add("autopilot_red_lights", static_cast<long long>(impl_->autopilot->red_lights()));
  }
}

// Does nothing without a pedestrian system, with isFreeMod set, or once isGameOvered is set;
// otherwise the running shift is saved.
void Services::end_of_run() {
  auto* ps = taxi::PedestrianSystem::instance;
  if (!ps || ps->isFreeMod || ps->isGameOvered) return;
  platform::log("Leaving the shift: its totals are added to the statistics");
  ps->statsSave();
}

// Both ways of failing are logged with their cause and return false, which the screenshot command
// turns into an error that stops the script.
bool Services::save_screenshot(const std::string& path) {
  if (!impl_->renderer) {
    platform::log("Screenshot " + path + " not saved: this run draws nothing (headless)");
    return false;
  }
  std::string err;
  if (!impl_->renderer->save_png(path, &err)) {
    platform::log("Screenshot " + path + " not saved: " + err);
    return false;
  }
  return true;
}

}  // namespace app
