#include "app/services.hpp"

#include "platform/core/log.hpp"

namespace app {

struct Services::Impl {
  platform::Engine& engine;
  Options options;
};

Services::Services(platform::Engine& engine, const Options& options)
    : impl_(std::make_unique<Impl>(Impl{engine, options})) {}

Services::~Services() = default;

Presenter* Services::presenter() const { return nullptr; }

void Services::attach(GameLoop&) {}

void Services::add_script_commands(ScriptRunner&) {}

void Services::add_report_fields(JsonObject&) const {}

bool Services::save_screenshot(const std::string& path) {
  platform::log("Screenshot " + path + " not saved: this run has no window");
  return false;
}

}  // namespace app
