/*
 * Turns the words of the command line into an Options value. parse_options takes one flag at a
 * time from an ArgReader, which also hands out the word after it and holds the only error text.
 * Setting that text, from the reader or from an option's own check, ends the loop, so the first
 * problem is the one reported.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "app/clock_commands.hpp"

namespace app {

namespace {

// The whole word must be the number; a real number must be finite ("nan" and "inf" are not).
template <class T>
bool parse_number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so "1.5x" ends before the x and is
    // refused.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    // A value too large for T comes back as an error in ec, and an unsigned T takes no minus sign,
    // so "--seed -1" is refused. With "12x" out already holds 12 although the result is false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
  }
}

// Walks the command line; the first problem stops it and is kept in `error`.
class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}

  bool more() const { return i_ < args_.size() && error.empty(); }
  // Call it only after more() has returned true; the index isn't checked here.
  const std::string& next_flag() { return args_[i_++]; }

  // The word after the flag just read; null when the command line ends there.
  const std::string* value() {
    if (i_ >= args_.size()) {
      error = args_[i_ - 1] + " needs a value";
      return nullptr;
    }
    // The word is taken whatever it looks like, which lets "--script -" through; a word starting
    // with dashes is a value here too.
    return &args_[i_++];
  }

  // The number after the flag when it reads whole and `valid` accepts it; otherwise the error
  // is "<flag> needs <what>".
  template <class T, class Valid>
  std::optional<T> number(Valid valid, const std::string& what) {
    // Must be fetched before value() moves the index on; afterwards i_ - 1 would point at the
    // number and the message would name that.
    const std::string& flag = args_[i_ - 1];
    const std::string* v = value();
    if (!v) return std::nullopt;
    T n{};
    // The range check runs only on a number that was read whole.
    if (!parse_number(*v, n) || !valid(n)) {
      error = flag + " needs " + what;
      return std::nullopt;
    }
    return n;
  }

  std::string error;

 private:
  // A reference, so the list has to outlive the reader.
  const std::vector<std::string>& args_;
  // The next word to read. Once next_flag() has run, i_ - 1 is the flag, which value() and
  // number() rely on for their messages.
  std::size_t i_ = 0;
};

// Shown in the error for a bad --address; a name added here also has to go into is_address_name
// and the usage text.
constexpr const char* kAddressNames = "download-counter, page-probe, page-marker, ads-file, store-page, video-channel";

bool is_address_name(const std::string& n) {
  return n == "download-counter" || n == "page-probe" || n == "page-marker" || n == "ads-file" || n == "store-page" ||
         n == "video-channel";
}

}  // namespace

std::string usage() {
  return "Usage: taxishift [options]\n"
         "  --headless            run without a window or sound device\n"
         "  --scene NAME          start in this scene (default: build index 0)\n"
         "  --frames N            stop after N frames (a script fails if it needs more)\n"
         "  --seconds S           stop after S seconds of game time (a script fails if it needs more)\n"
         "  --frame-time S        headless frame length in seconds (default 1/60)\n"
         "  --autopilot           let the autopilot drive\n"
         "  --autopilot-trace FILE  record the autopilot's every frame in FILE\n"
         "  --seed N              seed every random choice\n"
         "  --data-dir DIR        keep saved progress and the log in DIR\n"
         "  --report json         print a JSON summary on exit\n"
         "  --script FILE|-       run an automation script\n"
         "  --screenshot FILE     save the last frame as PNG\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --render-scale F      draw the 3D view at F (0.5 to 1) of the window's size\n"
         "  --host desktop|record the host the game runs in (default desktop; record only records)\n"
         "  --clock MOMENT        the local clock stands at \"dd.MM.yyyy HH.mm.ss\" (scripts move it)\n"
         "  --address NAME=URL    an outside address: download-counter, page-probe, page-marker,\n"
         "                        ads-file, store-page or video-channel (default: the build's,\n"
         "                        usually empty)\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  ArgReader in(args);
  // Used where each number the type can hold is acceptable.
  auto any = [](auto) { return true; };
  while (in.more()) {
    const std::string& a = in.next_flag();
    const std::string* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--autopilot-trace") {
      // On a missing value the pointer is null and the reader has already set the error, so the
      // option keeps its default. The other text options work the same way.
      if ((v = in.value())) o.autopilot_trace = *v;
    } else if (a == "--help" || a == "-h") {
      // Reading goes on after it, so a later bad word still sets an error beside the help flag.
      o.help = true;
    } else if (a == "--scene") {
      if ((v = in.value())) o.scene = *v;
    } else if (a == "--frames") {
      // 0 is accepted, while a negative count is refused.
      if (auto n = in.number<long>([](long x) { return x >= 0; }, "a whole number")) o.frames = n;
    } else if (a == "--seconds") {
      if (auto s = in.number<double>([](double x) { return x >= 0; }, "a number")) o.seconds = s;
    } else if (a == "--frame-time") {
      if (auto s = in.number<double>([](double x) { return x > 0 && x <= 1; }, "0 < S <= 1")) o.frame_time = *s;
    } else if (a == "--seed") {
      if (auto s = in.number<std::uint64_t>(any, "a whole number")) o.seed = s;
    } else if (a == "--data-dir") {
      // An empty name would put the log and the database at the root of the file system.
      if ((v = in.value()) && v->empty()) in.error = "--data-dir needs a folder name";
      // v stays set when its text was refused, so the error has to be tested as well before
      // storing. --report and --host do the same.
      if (v && in.error.empty()) o.data_dir = *v;
    } else if (a == "--report") {
      if ((v = in.value()) && *v != "json") in.error = "--report supports only json";
      if (v && in.error.empty()) o.report_json = true;
    } else if (a == "--script") {
      if ((v = in.value())) o.script = *v;
    } else if (a == "--screenshot") {
      if ((v = in.value())) o.screenshot = *v;
    } else if (a == "--render-scale") {
      if (auto f = in.number<double>([](double x) { return x >= 0.5 && x <= 1; }, "0.5 <= F <= 1"))
        o.render_scale = static_cast<float>(*f);
    } else if (a == "--size") {
      if ((v = in.value())) {
        // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2",
        // which isn't a whole number and fails.
        auto x = v->find('x');
        // The numbers go straight into the options, so a bad height can leave the new width behind
        // together with the error.
        if (x == std::string::npos || !parse_number(v->substr(0, x), o.width) ||
            !parse_number(v->substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
          in.error = "--size needs WxH, for example 1280x720";
        }
      }
    } else if (a == "--host") {
      if ((v = in.value()) && *v != "desktop" && *v != "record") in.error = "--host needs desktop or record";
      if (v && in.error.empty()) o.host = *v;
    } else if (a == "--clock") {
      if ((v = in.value())) {
        o.clock = parse_clock_moment(*v);
        if (!o.clock) in.error = "--clock needs a moment as " + std::string(kClockFormat);
      }
    } else if (a == "--address") {
      if ((v = in.value())) {
        // Only the first equals sign separates, so an address may contain more of them:
        // "store-page=a?b=c" gives store-page and "a?b=c". Without one the name is empty and is
        // refused below.
        const auto eq = v->find('=');
        const std::string name = eq == std::string::npos ? std::string() : v->substr(0, eq);
        if (!is_address_name(name)) {
          in.error = "--address needs NAME=URL with NAME one of " + std::string(kAddressNames);
        } else {
          // Entries are appended in the order given; a repeated name adds a second entry rather
          // than replacing the first, and nothing after the sign means an empty address.
          o.addresses.emplace_back(name, v->substr(eq + 1));
        }
      }
    } else {
      in.error = "unknown option: " + a;
    }
  }
  // With an error set, the options still hold whatever was read before it, so test the error
  // before using them.
  r.error = in.error;
  return r;
}

}  // namespace app
