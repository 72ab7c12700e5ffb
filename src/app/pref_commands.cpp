/*
 * Registers script commands that write, check and print one saved value. Each handler first has
 * read_ref turn the leading words into a PrefRef, and the helpers then use it to pick the store
 * and the typed accessor. Handlers and helpers that can fail return an error text, and an empty
 * string means success, so errors pass straight up.
 */
#include "app/pref_commands.hpp"

#include <cmath>
#include <cstdint>

#include "app/script_args.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace app {

namespace {

using Args = ScriptRunner::Args;

// Joins the words from `first` on, so that a string value may hold spaces.
std::string rest(const Args& a, std::size_t first) {
  // With no words left the result is empty, so pref-expect with just a store, a type and a key
  // expects an empty value.
  std::string s;
  for (std::size_t i = first; i < a.size(); ++i) {
    if (i > first) s += ' ';
    s += a[i];
  }
  return s;
}

// The store and type words that start every command here.
struct PrefRef {
  bool secure = false;
  std::string type;
  std::string key;
};

// Reads a[0] to a[2] without checking the size, so callers need at least three words; the counts
// given to add_command are 4 and 3. The key is taken unchecked.
std::string read_ref(const Args& a, PrefRef& out) {
  if (a[0] == "plain") {
    out.secure = false;
  } else if (a[0] == "secure") {
    out.secure = true;
  } else {
    return "store must be plain or secure, got '" + a[0] + "'";
  }
  out.type = a[1];
  if (out.type != "int" && out.type != "float" && out.type != "string") {
    return "type must be int, float or string, got '" + out.type + "'";
  }
  out.key = a[2];
  return {};
}

bool has_key(const PrefRef& r) {
  return r.secure ? platform::SecurePrefs::HasKey(r.key) : platform::PlainPrefs::HasKey(r.key);
}

std::string value_of(const PrefRef& r) {
  if (r.type == "int") {
    return std::to_string(r.secure ? platform::SecurePrefs::GetInt(r.key) : platform::PlainPrefs::GetInt(r.key));
  }
  if (r.type == "float") {
    return format_number(r.secure ? platform::SecurePrefs::GetFloat(r.key) : platform::PlainPrefs::GetFloat(r.key));
  }
  // read_ref lets only three types through, so what is left here is a string.
  return r.secure ? platform::SecurePrefs::GetString(r.key) : platform::PlainPrefs::GetString(r.key);
}

// The number is parsed before the store is touched, so a malformed one leaves the saved value as
// it was.
std::string set_value(const PrefRef& r, const std::string& value) {
  bool ok = false;
  if (r.type == "int") {
    std::int32_t v = 0;
    if (!parse_number(value, v)) return "not an int from -2147483648 to 2147483647: '" + value + "'";
    ok = r.secure ? platform::SecurePrefs::SetInt(r.key, v) : platform::PlainPrefs::SetInt(r.key, v);
  } else if (r.type == "float") {
    float v = 0;
    if (!parse_number(value, v)) return "not a finite float: '" + value + "'";
    ok = r.secure ? platform::SecurePrefs::SetFloat(r.key, v) : platform::PlainPrefs::SetFloat(r.key, v);
  } else {
    ok = r.secure ? platform::SecurePrefs::SetString(r.key, value) : platform::PlainPrefs::SetString(r.key, value);
  }
  return ok ? std::string{} : "pref-set " + r.key + ": the store refused the value";
}

}  // namespace

void add_pref_commands(ScriptRunner& runner) {
  runner.add_command("pref-set", 4, [](const Args& a) -> std::string {
    PrefRef r;
    if (std::string err = read_ref(a, r); !err.empty()) return err;
    return set_value(r, rest(a, 3));
  });
  runner.add_command("pref-expect", 3, [](const Args& a) -> std::string {
    PrefRef r;
    if (std::string err = read_ref(a, r); !err.empty()) return err;
    const std::string want = rest(a, 3);
    const std::string got = value_of(r);
    if (r.type == "float") {
      double w = 0, g = 0;
      if (!parse_number(want, w)) return "not a finite float: '" + want + "'";
      parse_number(got, g);
      // Floats have been through rounding and text, so they are compared with a margin: 0.0001 for
      // expected values up to 1 in size, and in proportion above that, so an expected 2000 accepts
      // a difference of 0.2.
      if (std::fabs(w - g) <= 1e-4 * std::max(1.0, std::fabs(w))) return {};
    } else if (got == want) {
      return {};
    }
    return "expected " + a[0] + " " + r.type + " \"" + r.key + "\" = \"" + want + "\", got \"" + got + "\"";
  });
  // The handler holds a reference to the runner for printing, so the runner must live as long as
  // the command can be called.
  runner.add_command("print-pref", 3, [&runner](const Args& a) -> std::string {
    PrefRef r;
    if (std::string err = read_ref(a, r); !err.empty()) return err;
    const std::string head = a[0] + " " + r.type + " \"" + r.key + "\"";
    // A missing key is printed as absent and is not an error, so a script can go on after it.
    runner.print(has_key(r) ? head + " = " + value_of(r) : head + " absent");
    return {};
  });
}

}  // namespace app
