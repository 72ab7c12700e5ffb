/*
 * Finds a laid-out text by a byte key built from the string and its settings, and runs the layout
 * only when that key has no entry. A lookup stamps its entry with the current frame number;
 * end_frame weighs the stamps, then advances the number, so it belongs after a frame's lookups.
 */
#include "platform/render/text_cache.hpp"

#include <cstring>

namespace platform {

namespace {
template <class T>
void append(std::string& key, const T& v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  key.append(bytes, sizeof(T));
}
}  // namespace

// The reference survives later lookups, since a rehash moves no map nodes, but not the erasure of
// its entry in end_frame.
const TextLayout::Result& TextCache::get(FontLibrary& fonts, std::string_view text, const TextLayout::Settings& s) {
  key_.assign(text);
  key_.push_back('\0');
  append(key_, s.pixel_size);
  append(key_, s.box_width);
  append(key_, s.box_height);
  append(key_, s.line_spacing);
  append(key_, s.size_scale);
  append(key_, s.color.r);
  append(key_, s.color.g);
  append(key_, s.color.b);
  append(key_, s.color.a);
  const char flags[] = {static_cast<char>(s.wrap), static_cast<char>(s.h_align), static_cast<char>(s.v_align),
                        static_cast<char>(s.rich), static_cast<char>(s.bold),    static_cast<char>(s.italic)};
  key_.append(flags, sizeof flags);
  auto it = entries_.find(key_);
  if (it == entries_.end()) it = entries_.emplace(key_, Entry{TextLayout::layout(fonts, text, s), 0}).first;
  it->second.last_used = frame_;
  return it->second.result;
}

void TextCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Closing frame 5 keeps an entry stamped 4, as 5 < 5 is false, and erases one stamped 3.
    if (it->second.last_used + 1 < frame_) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace platform
