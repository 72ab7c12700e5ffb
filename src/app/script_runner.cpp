#include "app/script_runner.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/script_args.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace app {

namespace {

// Joins the words from `first` on, so that a string value may hold spaces.
std::string rest(const ScriptRunner::Args& a, std::size_t first) {
  std::string s;
  for (std::size_t i = first; i < a.size(); ++i) {
    if (i > first) s += ' ';
    s += a[i];
  }
  return s;
}

// "#" at the start of a line or after a blank, outside quotes, starts a comment; elsewhere
// ("<color=#FFBF03>") it is part of the line.
std::string strip_comment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::string pref_value(bool secure, const std::string& type, const std::string& key) {
  if (type == "int") {
    return std::to_string(secure ? platform::SecurePrefs::GetInt(key) : platform::PlainPrefs::GetInt(key));
  }
  if (type == "float") {
    return format_number(secure ? platform::SecurePrefs::GetFloat(key) : platform::PlainPrefs::GetFloat(key));
  }
  return secure ? platform::SecurePrefs::GetString(key) : platform::PlainPrefs::GetString(key);
}

}  // namespace

std::string format_number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

ScriptRunner::ScriptRunner(GameLoop& loop) : loop_(loop) { add_core_commands(); }

void ScriptRunner::add_command(const std::string& name, std::size_t min_args, Command c) {
  commands_[name] = {min_args, std::move(c)};
}

ScriptRunner::Args ScriptRunner::split(const std::string& line) {
  Args out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

bool ScriptRunner::run(std::istream& in, const std::string& source_name) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = strip_comment(line);
    Args words = split(line);
    if (words.empty()) continue;
    std::string name = words.front();
    words.erase(words.begin());
    auto it = commands_.find(name);
    std::string err;
    if (it == commands_.end()) {
      err = "unknown command '" + name + "'";
    } else if (words.size() < it->second.min_args) {
      err = "'" + name + "' needs " + std::to_string(it->second.min_args) + " argument(s)";
    } else {
      err = it->second.run(words);
    }
    if (!err.empty()) {
      error_ = source_name + ":" + std::to_string(number) + ": " + err;
      return false;
    }
    if (window_closed_) return true;
  }
  return true;
}

std::string ScriptRunner::run_frames(long n) {
  for (long i = 0; i < n; ++i) {
    if (!loop_.step()) {
      window_closed_ = true;
      return {};
    }
  }
  return {};
}

void ScriptRunner::add_core_commands() {
  platform::Engine& e = loop_.engine();

  add_command("scene", 1, [&e](const Args& a) -> std::string {
    if (!e.load_scene_now(a[0])) return "no scene named '" + a[0] + "'";
    return {};
  });
  add_command("frames", 1, [this](const Args& a) -> std::string {
    long n = 0;
    if (!parse_number(a[0], n) || n < 0) return "frames needs a whole number, got '" + a[0] + "'";
    return run_frames(n);
  });
  add_command("seconds", 1, [this, &e](const Args& a) -> std::string {
    double s = 0;
    if (!parse_number(a[0], s) || s < 0) return "seconds needs a number, got '" + a[0] + "'";
    double end = e.time() + s - 1e-6;
    while (e.time() < end) {
      if (e.time_scale() == 0) return "seconds: the game is frozen (time scale 0); use realtime";
      std::string err = run_frames(1);
      if (!err.empty() || window_closed_) return err;
    }
    return {};
  });
  add_command("realtime", 1, [this, &e](const Args& a) -> std::string {
    double s = 0;
    if (!parse_number(a[0], s) || s < 0) return "realtime needs a number, got '" + a[0] + "'";
    double end = e.unscaled_time() + s - 1e-6;
    while (e.unscaled_time() < end) {
      std::string err = run_frames(1);
      if (!err.empty() || window_closed_) return err;
    }
    return {};
  });
  auto store_of = [](const std::string& s, bool& secure) -> std::string {
    if (s == "plain") {
      secure = false;
    } else if (s == "secure") {
      secure = true;
    } else {
      return "store must be plain or secure, got '" + s + "'";
    }
    return {};
  };
  add_command("pref-set", 4, [store_of](const Args& a) -> std::string {
    bool secure = false;
    if (std::string err = store_of(a[0], secure); !err.empty()) return err;
    const std::string& type = a[1];
    const std::string& key = a[2];
    std::string value = rest(a, 3);
    bool ok = false;
    if (type == "int") {
      long v = 0;
      if (!parse_number(value, v)) return "not an int: '" + value + "'";
      ok = secure ? platform::SecurePrefs::SetInt(key, static_cast<std::int32_t>(v))
                  : platform::PlainPrefs::SetInt(key, static_cast<std::int32_t>(v));
    } else if (type == "float") {
      double v = 0;
      if (!parse_number(value, v)) return "not a float: '" + value + "'";
      ok = secure ? platform::SecurePrefs::SetFloat(key, static_cast<float>(v))
                  : platform::PlainPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
      ok = secure ? platform::SecurePrefs::SetString(key, value) : platform::PlainPrefs::SetString(key, value);
    } else {
      return "type must be int, float or string, got '" + type + "'";
    }
    return ok ? std::string{} : "pref-set " + key + ": the store refused the value";
  });
  add_command("pref-expect", 3, [store_of](const Args& a) -> std::string {
    bool secure = false;
    if (std::string err = store_of(a[0], secure); !err.empty()) return err;
    const std::string& type = a[1];
    const std::string& key = a[2];
    std::string want = rest(a, 3);
    if (type != "int" && type != "float" && type != "string") {
      return "type must be int, float or string, got '" + type + "'";
    }
    std::string got = pref_value(secure, type, key);
    if (type == "float") {
      double w = 0, g = 0;
      if (!parse_number(want, w)) return "not a float: '" + want + "'";
      parse_number(got, g);
      if (std::fabs(w - g) <= 1e-4 * std::max(1.0, std::fabs(w))) return {};
    } else if (got == want) {
      return {};
    }
    return "expected " + a[0] + " " + type + " \"" + key + "\" = \"" + want + "\", got \"" + got + "\"";
  });
  add_command("expect-active", 2, [&e](const Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    bool want = a[1] == "1";
    if (a[1] != "0" && a[1] != "1") return "expect-active needs 0 or 1";
    if (o->active_in_hierarchy() != want) {
      return "expected '" + a[0] + "' " + (want ? "active" : "inactive") + ", it is " +
             (o->active_in_hierarchy() ? "active" : "inactive");
    }
    return {};
  });
  add_command("expect-timescale", 1, [&e](const Args& a) -> std::string {
    double want = 0;
    if (!parse_number(a[0], want)) return "expect-timescale needs a number";
    if (std::fabs(e.time_scale() - want) > 1e-6) {
      return "expected time scale " + a[0] + ", got " + format_number(e.time_scale());
    }
    return {};
  });
  add_command("print", 1, [this, &e](const Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    platform::Vec3 p = o->transform().position();
    std::string line = a[0] + ": active=" + (o->active_in_hierarchy() ? "1" : "0") + " position=(" +
                       format_number(p.x) + ", " + format_number(p.y) + ", " + format_number(p.z) + ")";
    for (const auto& describe : describers_) line += describe(*o);
    output_.push_back(line);
    std::cout << line << std::endl;
    return {};
  });
}

}  // namespace app
