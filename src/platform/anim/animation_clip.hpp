#pragma once
// A timed change of an object's properties: tracks of keyframes, each on the animator's object
// or on a descendant named by a "/"-joined path. Between two keys a track follows the earlier
// key's easing; before the first and after the last key it holds the end values.
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animated_property.hpp"
#include "platform/anim/ease.hpp"

namespace platform {

struct Keyframe {
  float time = 0;
  AnimValue value{};
  Ease ease = Ease::Linear;  // towards the next key
};

struct AnimationTrack {
  std::string path;  // "" = the animator's own object
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // in time order
  AnimValue sample(float time) const;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(bool looping) : loop(looping) {}

  bool loop = false;

  // Shorthands: one track each, keys as (time, value) pairs, all segments with `curve`.
  AnimationClip& move(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve = Ease::Linear);
  AnimationClip& scale(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve = Ease::Linear);
  AnimationClip& rotate(std::string path, const std::vector<std::pair<float, Vec3>>& keys, Ease curve = Ease::Linear);
  AnimationClip& fade(std::string path, const std::vector<std::pair<float, float>>& keys, Ease curve = Ease::Linear);
  AnimationClip& tint(std::string path, const std::vector<std::pair<float, Color>>& keys, Ease curve = Ease::Linear);
  AnimationClip& add_track(AnimationTrack track);
  // Makes the clip at least this long, e.g. to hold a pose before it loops or ends.
  AnimationClip& hold_until(float seconds);

  // The last key time over all tracks, or the hold time if later.
  float length() const { return length_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

 private:
  template <class T>
  AnimationClip& keyed(std::string path, AnimatedProperty p, const std::vector<std::pair<float, T>>& keys, Ease curve);

  std::vector<AnimationTrack> tracks_;
  float length_ = 0;
};

}  // namespace platform
