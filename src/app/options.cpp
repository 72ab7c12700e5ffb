#include "app/options.hpp"

#include <charconv>

namespace app {

namespace {
template <class T>
bool parse_number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(s, &used));
      return used == s.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
  }
}
}  // namespace

std::string usage() {
  return "Usage: taxishift [options]\n"
         "  --headless            run without a window or sound device\n"
         "  --scene NAME          start in this scene (default: build index 0)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --frame-time S        headless frame length in seconds (default 1/60)\n"
         "  --autopilot           let the autopilot drive\n"
         "  --seed N              seed every random choice\n"
         "  --data-dir DIR        keep saved progress and the log in DIR\n"
         "  --report json         print a JSON summary on exit\n"
         "  --script FILE|-       run an automation script\n"
         "  --screenshot FILE     save the last frame as PNG\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --render-scale F      draw the 3D view at F (0.5 to 1) of the window's size\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto need = [&](std::size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      r.error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if ((v = need(i, a))) o.scene = *v;
    } else if (a == "--frames") {
      long n = 0;
      if ((v = need(i, a)) && (!parse_number(*v, n) || n < 0)) r.error = "--frames needs a whole number";
      if (v && r.error.empty()) o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if ((v = need(i, a)) && (!parse_number(*v, s) || s < 0)) r.error = "--seconds needs a number";
      if (v && r.error.empty()) o.seconds = s;
    } else if (a == "--frame-time") {
      double s = 0;
      if ((v = need(i, a)) && (!parse_number(*v, s) || s <= 0 || s > 1)) r.error = "--frame-time needs 0 < S <= 1";
      if (v && r.error.empty()) o.frame_time = s;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if ((v = need(i, a)) && !parse_number(*v, s)) r.error = "--seed needs a whole number";
      if (v && r.error.empty()) o.seed = s;
    } else if (a == "--data-dir") {
      if ((v = need(i, a))) o.data_dir = *v;
    } else if (a == "--report") {
      if ((v = need(i, a)) && *v != "json") r.error = "--report supports only json";
      if (v && r.error.empty()) o.report_json = true;
    } else if (a == "--script") {
      if ((v = need(i, a))) o.script = *v;
    } else if (a == "--screenshot") {
      if ((v = need(i, a))) o.screenshot = *v;
    } else if (a == "--render-scale") {
      double f = 0;
      if ((v = need(i, a)) && (!parse_number(*v, f) || f < 0.5 || f > 1))
        r.error = "--render-scale needs 0.5 <= F <= 1";
      if (v && r.error.empty()) o.render_scale = static_cast<float>(f);
    } else if (a == "--size") {
      if ((v = need(i, a))) {
        auto x = v->find('x');
        if (x == std::string::npos || !parse_number(v->substr(0, x), o.width) ||
            !parse_number(v->substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
          r.error = "--size needs WxH, for example 1280x720";
        }
      }
    } else {
      r.error = "unknown option: " + a;
    }
  }
  return r;
}

}  // namespace app
