#pragma once
// A sound held in memory: interleaved float samples, mono or stereo, at its own sample rate.
// Clips never change once made, so sources and the mixer thread share them freely.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // `samples` holds frames * channels values; channels is 1 or 2.
  AudioClip(std::string name, int channels, int sample_rate, std::vector<float> samples);
  static std::shared_ptr<AudioClip> create(std::string name, int channels, int sample_rate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  std::size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(static_cast<double>(frames_) / sample_rate_); }
  const std::vector<float>& samples() const { return samples_; }
  // Channel `channel` of frame `frame`; a mono clip answers the same value for both channels.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    (channels_ == 2 ? static_cast<std::size_t>(channel) : 0)];
  }

 private:
  std::string name_;
  int channels_;
  int sample_rate_;
  std::size_t frames_;
  std::vector<float> samples_;
};

}  // namespace platform
