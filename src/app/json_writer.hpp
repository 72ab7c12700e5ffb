#pragma once
// A flat JSON object, written in insertion order.
#include <string>
#include <vector>

namespace app {

class JsonObject {
 public:
  void add(const std::string& key, double value);
  void add(const std::string& key, long long value);
  void add(const std::string& key, const std::string& value);
  void add_raw(const std::string& key, const std::string& json);
  std::string str() const;
  static std::string quote(const std::string& s);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace app
