#pragma once
// Reading numbers from script words: the whole word must be the number, in the type's range;
// a real number must be finite ("nan" and "inf" are refused).
#include <string>

namespace app {

bool parse_number(const std::string& s, double& out);
bool parse_number(const std::string& s, float& out);
bool parse_number(const std::string& s, long& out);
bool parse_number(const std::string& s, int& out);

}  // namespace app
