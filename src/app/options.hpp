#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::string> scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  double frame_time = 1.0 / 60.0;
  bool autopilot = false;
  std::optional<std::string> autopilot_trace;  // a file for the autopilot's frame-by-frame record
  std::optional<std::uint64_t> seed;
  std::optional<std::string> data_dir;
  bool report_json = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> screenshot;
  // "desktop": a host that shows a break card for video adverts and answers them; "record": a
  // host that only records the requests.
  std::string host = "desktop";
  // Outside addresses set on the command line, as (name, address).
  std::vector<std::pair<std::string, std::string>> addresses;
  int width = 1280;
  int height = 720;
  std::optional<float> render_scale;  // of the 3D view's pixels, 0.5 to 1
  // The local clock stands at this moment (ticks) from the start, apart from game time.
  std::optional<std::uint64_t> clock;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is valid
};

ParseResult parse_options(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
