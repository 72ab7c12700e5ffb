/*
 * Builds clips from keyframes and computes a track's value at a given time. The shorthands pass
 * through keyed() to add_track(), which sorts the keys that sample() later searches and extends
 * the clip length. Calls can be chained, since the builders return the clip itself.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>

namespace platform {

AnimValue AnimationTrack::sample(float time) const {
  if (keys.empty()) return {};
  // Written so that NaN falls to the first key: it compares false with every time.
  if (!(time > keys.front().time)) return keys.front().value;
  if (!(time < keys.back().time)) return keys.back().value;
  // The time lies strictly between the first and last key here, so there are at least two keys.
  // Leaving the last key out of the search makes it the result when no inner key is later, so next
  // can be dereferenced. With keys at 0, 2 and 6, time 3 gives the pair 2 and 6 and t = 0.25.
  auto next =
      std::upper_bound(keys.begin() + 1, keys.end() - 1, time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float t = span > 0 ? (time - a.time) / span : 1.0f;
  return lerp(a.value, b.value, ease(a.ease, t));
}

template <class T>
AnimationClip& AnimationClip::keyed(std::string path, AnimatedProperty p, const std::vector<std::pair<float, T>>& keys,
                                    Ease curve) {
  AnimationTrack track{std::move(path), p, {}};
  for (const auto& [time, value] : keys) track.keys.push_back({time, to_anim_value(value), curve});
  return add_track(std::move(track));
}

AnimationClip& AnimationClip::move(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve) {
  return keyed(std::move(path), AnimatedProperty::LocalPosition, keys, curve);
}

AnimationClip& AnimationClip::scale(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve) {
  return keyed(std::move(path), AnimatedProperty::LocalScale, keys, curve);
}

AnimationClip& AnimationClip::rotate(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve) {
  return keyed(std::move(path), AnimatedProperty::LocalEuler, keys, curve);
}

AnimationClip& AnimationClip::fade(std::string path, const std::vector<std::pair<float, float>>& keys, Ease curve) {
  return keyed(std::move(path), AnimatedProperty::Alpha, keys, curve);
}

AnimationClip& AnimationClip::tint(std::string path, const std::vector<std::pair<float, Color>>& keys, Ease curve) {
  return keyed(std::move(path), AnimatedProperty::Color, keys, curve);
}

AnimationClip& AnimationClip::add_track(AnimationTrack track) {
  // The stable sort keeps keys with equal times in the order given. Two inner keys at one time
  // thus make a jump: the value runs up to the first and goes on from the second.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (!track.keys.empty()) length_ = std::max(length_, track.keys.back().time);
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::hold_until(float seconds) {
  // Past its last key a track holds its value, so keys ending at 1 with a hold until 3 rest for 2
  // seconds.
  length_ = std::max(length_, seconds);
  return *this;
}

}  // namespace platform
