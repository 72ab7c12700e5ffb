#include "app/services.hpp"

#include "app/ui_commands.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/event_system.hpp"

namespace app {

struct Services::Impl {
  platform::Engine& engine;
  Options options;
};

Services::Services(platform::Engine& engine, const Options& options)
    : impl_(std::make_unique<Impl>(Impl{engine, options})) {
  engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
}

Services::~Services() = default;

Presenter* Services::presenter() const { return nullptr; }

void Services::attach(GameLoop&) {}

void Services::add_script_commands(ScriptRunner& runner) { add_ui_commands(runner, impl_->engine); }

void Services::add_report_fields(JsonObject&) const {}

bool Services::save_screenshot(const std::string& path) {
  platform::log("Screenshot " + path + " not saved: this run has no window");
  return false;
}

}  // namespace app
