/*
 * Supplies the small value types that positions, rotations, colours and transforms are expressed
 * in, with the short operations inline and the longer rotation and matrix work only declared.
 * Vectors are turned by a Quat or passed through a Mat4, and in both cases a product applies its
 * right-hand factor first. Quat multiplication and inversion assume unit length and do not check
 * it, so a quaternion that has drifted needs normalized() before use.
 */
#pragma once
// Vectors, rotations and colours of the engine. Y is up, +Z is forward, +X is right;
// Euler angles are degrees, applied roll (Z), then pitch (X), then yaw (Y).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped, so values outside 0 to 1 extrapolate beyond a or b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float move_towards(float current, float target, float max_delta) {
  // Landing on the target exactly prevents overshoot and jitter: from 3 towards 10 in steps of 5
  // gives 8, then 10.
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}
// Wraps an angle in degrees into (-180, 180].
inline float wrap_angle(float deg) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares components exactly, without a tolerance, as the other types here do too.
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float length_squared() const { return x * x + y * y + z * z; }
  // A vector too short to have a reliable direction becomes zero instead of dividing by almost
  // nothing. Callers must expect that; Quat::look_rotation tests for it.
  Vec3 normalized() const {
    float l = length();
    return l > 1e-8f ? *this / l : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments negates the result. In these axes cross(up, forward) is
// right.
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Quat {
  // The scalar part w comes first, in the constructor as well, and the defaults are the identity
  // rotation.
  float w = 1, x = 0, y = 0, z = 0;
  constexpr Quat() = default;
  constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
  static constexpr Quat identity() { return {}; }
  static Quat axis_angle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat euler(float pitch, float yaw, float roll) { return euler({pitch, yaw, roll}); }
  // Rotation whose forward (+Z) looks along `forward`, with `up` kept as close as possible.
  static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat slerp(Quat a, Quat b, float t);
  Vec3 to_euler() const;  // degrees, each in [0, 360)
  // The three below run for every move of every transform: inline.
  Quat operator*(Quat o) const {
    // The result turns a vector by `o` first and by this rotation second.
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  Vec3 operator*(Vec3 v) const {
    // Equals q * v * inverse(q) for a unit quaternion, with fewer multiplications. For 90 degrees
    // about Y, w = y = 0.7071, and v = (0, 0, 1): t = (1.4142, 0, 0), t * w = (1, 0, 0) and
    // cross(u, t) = (0, 0, -1), so forward becomes (1, 0, 0).
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  // The conjugate, which is the inverse only at unit length.
  Quat inverse() const { return {w, -x, -y, -z}; }
  // A rotation of exactly unit length is returned as it is, as the division would leave it.
  Quat normalized() const {
    const float n = w * w + x * x + y * y + z * z;
    if (n == 1.0f) return *this;
    float l = std::sqrt(n);
    return l > 1e-12f ? Quat{w / l, x / l, y / l, z / l} : identity();
  }
  // q and -q compare unequal although they rotate alike; angle_between treats them as the same.
  bool operator==(const Quat&) const = default;
};
float angle_between(Quat a, Quat b);  // degrees

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Channels are not clamped: 510 becomes 2.0.
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 from(Color c) {
    // Clamping comes first because a larger value would wrap in 8 bits: 2.0 would give 510 and be
    // stored as 254. Rounding to nearest lets channels of 0 to 255 survive a trip through
    // Color::rgba8.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

// Column-major 4x4 matrix, as OpenGL expects it.
struct Mat4 {
  // Starts as the identity. The builders rely on this and write only the entries that differ, so
  // perspective has to clear the last one itself.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fov_y_deg, float aspect, float near_clip, float far_clip);
  static Mat4 orthographic(float left, float right, float bottom, float top, float near_clip, float far_clip);
  // View matrix of a camera at `eye` with rotation `r` (camera looks along +Z of its rotation).
  static Mat4 view(Vec3 eye, Quat r);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transform_point(Vec3 p) const;
  Vec3 transform_vector(Vec3 v) const;
  Mat4 inverse() const;
  // Translation sits in column 3, so at(1, 3) is m[13].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace platform
