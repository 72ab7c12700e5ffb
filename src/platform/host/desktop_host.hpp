#pragma once
// The host of a desktop run. It records every call as the recording host does; for the methods
// that stand for a video advert it shows a short break card over the game (a few seconds with a
// countdown, on real time, so that a frozen game does not hold it) and, when the card ends,
// sends the reply message that the method is answered with, if any.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/host/recording_host.hpp"

namespace platform {

class Text;

struct HostBreak {
  std::string method;        // the host method that shows the card
  std::string reply_object;  // the object the reply goes to; empty: no reply
  std::string reply_message;
};

class DesktopHost : public RecordingHost, public Subsystem {
 public:
  static constexpr float kBreakSeconds = 3;

  DesktopHost(Engine& engine, std::vector<HostBreak> breaks);
  ~DesktopHost() override;

  bool call(std::string_view method) override;
  bool showing_break() const { return current_.has_value(); }

  void after_input() override;

 private:
  void show_card();
  void close_card();
  void refresh_countdown();

  Engine& engine_;
  std::vector<HostBreak> breaks_;
  std::optional<HostBreak> current_;
  float left_ = 0;
  Ref<GameObject> card_;
  Ref<Text> countdown_;
};

}  // namespace platform
