/*
 * Builds the text of one JSON object from key and value pairs. Values become finished JSON text
 * when added, while keys stay raw until str() escapes them and joins the pairs, so str() can be
 * called again after more adds. A key added twice is written twice.
 */
#include "app/json_writer.hpp"

#include <cmath>
#include <cstdio>

namespace app {

std::string JsonObject::quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void JsonObject::add(const std::string& key, double value) {
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  fields_.emplace_back(key, buf);
}

void JsonObject::add(const std::string& key, long long value) { fields_.emplace_back(key, std::to_string(value)); }

void JsonObject::add(const std::string& key, const std::string& value) { fields_.emplace_back(key, quote(value)); }

void JsonObject::add_raw(const std::string& key, const std::string& json) { fields_.emplace_back(key, json); }

std::string JsonObject::str() const {
  std::string out = "{";
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i) out += ", ";
    out += quote(fields_[i].first) + ": " + fields_[i].second;
  }
  return out + "}";
}

}  // namespace app
