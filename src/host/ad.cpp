/*
 * Turns the game's advert moments into calls of named host methods, all sent through Request.
 * StartAD also sets isPlaying, which lets the physics steps count down to the periodic request.
 * The way back is on_host_message, which resumes the second-chance panel.
 */
#include "host/ad.hpp"

#include <exception>
#include <string>

#include "foundation/second_chance.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace host {

AD* AD::Instance() {
  // The slot holds the base type, so the cast also gives null when some other kind of bridge is
  // registered.
  auto* kept = dynamic_cast<AD*>(foundation::AdvertBridge::instance());
  if (!kept) platform::log("对象为空  'AD' ");
  return kept;
}

void AD::on_create() {
  // A later copy leaves before registering itself; the check in on_destroy then keeps its
  // destruction from clearing the kept instance.
  if (foundation::AdvertBridge::instance() && foundation::AdvertBridge::instance() != this) {
    platform::destroy(&game_object());
    return;
  }
  foundation::AdvertBridge::set_instance(this);
  platform::dont_destroy_on_load(game_object());
}

void AD::on_destroy() {
  if (foundation::AdvertBridge::instance() == this) foundation::AdvertBridge::set_instance(nullptr);
}

// Physics steps run on scaled time, so a frozen game (time scale 0) makes no steps and the
// count waits.
void AD::on_fixed_update() {
  if (!isPlaying) return;
  time -= platform::Time::fixed_delta_time();
  if (time <= 0) {
    // Restarts from the full 30 seconds; the small overshoot below zero is dropped.
    time = kPeriodSeconds;
    Show30YSAD();
  }
}

void AD::Request(const char* method) {
  platform::log(std::string("AD request ") + method);
  platform::HostBridge* host = platform::HostBridge::current();
  // Without a host the request is only logged.
  if (!host) return;
  // Whatever goes wrong in the host, the game goes on as if the request had been made.
  try {
    host->call(method);
  } catch (const std::exception& e) {
    platform::log(std::string("AD request ") + method + " failed in the host: " + e.what());
  } catch (...) {
    platform::log(std::string("AD request ") + method + " failed in the host");
  }
}

void AD::StartAD() {
  Request("ShowStartAD");
  isPlaying = true;
}

void AD::ButtonClickAD() { Request("ButtonClickAD"); }
void AD::WinLoseAD() { Request("ShowWinLoseAD"); }
void AD::PauseAD() { Request("ShowPauseAD"); }
void AD::Show30YSAD() { Request("Show30AD"); }

void AD::VideoAD(const std::string& id) {
  // An empty id calls Cash on the panel before the request goes out. The id itself is not passed
  // to the host.
  if (id.empty()) {
    if (foundation::SecondChance* panel = foundation::SecondChance::instance()) panel->Cash();
  }
  Request("ShowVideoAD");
}

void AD::VideoAD2() { Request("ShowVideoAD2"); }

void AD::CallBack2() {
  if (foundation::SecondChance* panel = foundation::SecondChance::instance()) panel->Resume();
}

bool AD::on_host_message(std::string_view message) {
  if (message != "CallBack2") return false;
  CallBack2();
  return true;
}

}  // namespace host
