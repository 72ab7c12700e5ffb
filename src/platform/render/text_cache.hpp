#pragma once
// Laid-out texts kept from one frame to the next, so that a label that does not change is not
// laid out again every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text_layout.hpp"

namespace platform {

class TextCache {
 public:
  const TextLayout::Result& get(FontLibrary& fonts, std::string_view text, const TextLayout::Settings& s);
  // Forgets what was not used in the last two frames.
  void end_frame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextLayout::Result result;
    std::uint64_t last_used = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 1;
  std::string key_;
};

}  // namespace platform
