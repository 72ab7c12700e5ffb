/*
 * Runs a script line by line: each line becomes a command name and its words, and the name picks a
 * function from a table. A command answers with a message; an empty one lets the script go on, any
 * other ends it with the source name and line number in front. The core commands advance the game
 * through run_frames, which asks the frame guard before each step and notes a closed window in
 * window_closed_, for run to read after the command. Commands hold the engine by reference, so the
 * loop must outlive the runner.
 */
#include "app/script_runner.hpp"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/clock_commands.hpp"
#include "app/pref_commands.hpp"
#include "app/script_args.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace app {

namespace {

// "#" at the start of a line or after a blank, outside quotes, starts a comment; elsewhere
// ("<color=#FFBF03>") it is part of the line.
std::string strip_comment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Quotes toggle here just as in split, so both agree on what is quoted; after an unclosed
    // quote a "#" stays part of the line.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

}  // namespace

// Four decimals, then the trailing zeros and a bare point go: 2.5 becomes "2.5000", then "2.5";
// 100 becomes "100.0000", then "100.", then "100". The point stops the trimming, so zeros of the
// whole part stay. A tiny negative such as -0.00001 rounds to "-0.0000" and ends as "0".
std::string format_number(double v) {
  char buf[400];  // room for the largest double in full
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

ScriptRunner::ScriptRunner(GameLoop& loop) : loop_(loop) {
  add_core_commands();
  add_pref_commands(*this);
  add_clock_commands(*this);
}

void ScriptRunner::print(const std::string& line) {
  output_.push_back(line);
  std::cout << line << std::endl;
}

// A name added again replaces the earlier command. min_args is a lower bound: extra words are
// passed on to the command.
void ScriptRunner::add_command(const std::string& name, std::size_t min_args, Command c) {
  commands_[name] = {min_args, std::move(c)};
}

ScriptRunner::Args ScriptRunner::split(const std::string& line) {
  Args out;
  std::string cur;
  // `any` marks that a word has begun, even an empty one: a pair of quotes with nothing between
  // gives an empty word, while a run of blanks gives none. Quotes may open inside a word, so ab"c
  // d"e is the single word "abc de".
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
  std::size_t total = 0;
  auto fail = [&](const std::string& err) {
    error_ = source_name + ":" + std::to_string(number) + ": " + err;
    return false;
  };
  for (;;) {
    const LineRead got = read_line(in, line);
    // Tested before End, since a read error on an empty line also comes back as End and would pass
    // for a finished script.
    if (in.bad()) {
      error_ = source_name + ": the script could not be read";
      return false;
    }
    if (got == LineRead::End) break;
    ++number;
    if (got == LineRead::TooLong) return fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // The extra byte stands for the line break, so a stream of empty lines reaches the limit too.
    total += line.size() + 1;
    if (total > kMaxScriptBytes) return fail("the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    // Lines ending in CR LF keep the CR after reading; left in, it would become part of the last
    // word.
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
    if (!err.empty()) return fail(err);
    // A window the player closes ends the script as a success, with the remaining lines not run.
    // The command's own error comes first.
    if (window_closed_) return true;
  }
  return true;
}

// An empty line in the script is a Line; End means the stream gave nothing more. A last line
// without a line break still counts as a Line. The line break is tested before the length, so a
// line of exactly kMaxLineBytes is accepted.
ScriptRunner::LineRead ScriptRunner::read_line(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  // By the stream, not its buffer, so that a read error sets badbit instead of throwing.
  while (in.get(c)) {
    if (c == '\n') return LineRead::Line;
    if (line.size() == kMaxLineBytes) return LineRead::TooLong;
    line += c;
  }
  return line.empty() ? LineRead::End : LineRead::Line;
}

// An empty answer means either that all n frames ran or that the window closed, so a caller that
// loops must also look at window_closed_, or it would go on asking for frames.
std::string ScriptRunner::run_frames(long n) {
  for (long i = 0; i < n; ++i) {
    if (frame_guard_) {
      if (std::string stop = frame_guard_(); !stop.empty()) return stop;
    }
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
    // The small slack absorbs rounding in the summed frame times: if sixty frames add up to
    // 0.9999999, "seconds 1" ends there instead of running a sixty-first.
    double end = e.time() + s - 1e-6;
    while (e.time() < end) {
      // Game time stands still at scale 0, so this loop would not end. Tested before each frame,
      // because the game may freeze itself partway.
      if (e.time_scale() == 0) return "seconds: the game is frozen (time scale 0); use realtime";
      std::string err = run_frames(1);
      if (!err.empty() || window_closed_) return err;
    }
    return {};
  });
  add_command("realtime", 1, [this, &e](const Args& a) -> std::string {
    double s = 0;
    if (!parse_number(a[0], s) || s < 0) return "realtime needs a number, got '" + a[0] + "'";
    // Unscaled time goes on while the game is frozen, so this wait needs no test of the time
    // scale.
    double end = e.unscaled_time() + s - 1e-6;
    while (e.unscaled_time() < end) {
      std::string err = run_frames(1);
      if (!err.empty() || window_closed_) return err;
    }
    return {};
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
    // Describers append in the order they were added, each bringing its own separator.
    for (const auto& describe : describers_) line += describe(*o);
    print(line);
    return {};
  });
  add_command("expect-absent", 1, [&e](const Args& a) -> std::string {
    if (e.find(a[0])) return "expected no object at '" + a[0] + "', there is one";
    return {};
  });
  add_command("expect-scene", 1, [&e](const Args& a) -> std::string {
    const std::string& got = e.active_scene().name();
    if (got != a[0]) return "expected scene '" + a[0] + "', got '" + got + "'";
    return {};
  });
}

}  // namespace app
