#pragma once
// Reading numbers from script words: the whole word must be the number.
#include <string>

namespace app {

bool parse_number(const std::string& s, double& out);
bool parse_number(const std::string& s, float& out);
bool parse_number(const std::string& s, long& out);
bool parse_number(const std::string& s, int& out);

}  // namespace app
