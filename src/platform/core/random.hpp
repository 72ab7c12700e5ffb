#pragma once
// Uniform random numbers. The program seeds it from --seed (or the clock); every component
// that wants its own generator draws the seed from here, so that a seeded run repeats.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void seed(std::uint64_t s) { engine().seed(s); }
  // Integer in [min, max).
  static int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
  }
  // Float in [min, max].
  static float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine()); }
  static float value() { return range(0.0f, 1.0f); }
  static std::uint64_t next_seed() { return engine()(); }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
  }
};

}  // namespace platform
