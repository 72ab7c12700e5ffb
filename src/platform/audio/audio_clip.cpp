/*
 * Takes over a sound's samples and trims them to whole frames, so that the frame count and the
 * stored samples agree.
 */
#include "platform/audio/audio_clip.hpp"

#include <cassert>

namespace platform {

// The body must read samples_, as the parameter has been moved from.
AudioClip::AudioClip(std::string name, int channels, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sample_rate_(sample_rate), samples_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
  assert(sample_rate_ > 0);
  // A trailing partial frame cannot be played; it is dropped.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  // Seven stereo samples give 3 frames and keep 6 values.
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, int channels, int sample_rate,
                                             std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), channels, sample_rate, std::move(samples));
}

}  // namespace platform
