/*
 * Converts rotations between quaternions, Euler degrees and matrices, and builds, multiplies and
 * inverts 4x4 transforms. trs, view and to_euler expand a quaternion into a row-major 3x3 matrix
 * through to_matrix, while look_rotation assembles three axes into such a matrix and turns it back
 * through from_matrix. Nothing here keeps state between calls. A zero direction or a singular
 * matrix yields the identity instead of an error.
 */
#include "platform/core/math.hpp"

namespace platform {

namespace {
struct Mat3 {
  float m[3][3];  // row-major
};

// Gives a pure rotation only for a unit quaternion. trs and view pass theirs in unchanged, whereas
// to_euler normalizes first.
Mat3 to_matrix(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Each branch divides by s, four times one quaternion component, and the tests pick a component
// well away from zero. A half turn about Y has the diagonal (-1, 1, -1) and trace -1, so the third
// branch runs: s = 4, y = 1, w = 0.
Quat from_matrix(const Mat3& a) {
  float trace = a.m[0][0] + a.m[1][1] + a.m[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {0.25f * s, (a.m[2][1] - a.m[1][2]) / s, (a.m[0][2] - a.m[2][0]) / s, (a.m[1][0] - a.m[0][1]) / s};
  } else if (a.m[0][0] > a.m[1][1] && a.m[0][0] > a.m[2][2]) {
    float s = std::sqrt(1.0f + a.m[0][0] - a.m[1][1] - a.m[2][2]) * 2;
    q = {(a.m[2][1] - a.m[1][2]) / s, 0.25f * s, (a.m[0][1] + a.m[1][0]) / s, (a.m[0][2] + a.m[2][0]) / s};
  } else if (a.m[1][1] > a.m[2][2]) {
    float s = std::sqrt(1.0f + a.m[1][1] - a.m[0][0] - a.m[2][2]) * 2;
    q = {(a.m[0][2] - a.m[2][0]) / s, (a.m[0][1] + a.m[1][0]) / s, 0.25f * s, (a.m[1][2] + a.m[2][1]) / s};
  } else {
    float s = std::sqrt(1.0f + a.m[2][2] - a.m[0][0] - a.m[1][1]) * 2;
    q = {(a.m[1][0] - a.m[0][1]) / s, (a.m[0][2] + a.m[2][0]) / s, (a.m[1][2] + a.m[2][1]) / s, 0.25f * s};
  }
  return q.normalized();
}

// fmod keeps the sign, so -90 becomes 270. Adding 360 to a tiny negative angle can round to 360
// itself; values that close to a full turn become 0, which keeps the result below 360.
float positive_degrees(float rad) {
  float d = std::fmod(rad * kRadToDeg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Quat Quat::axis_angle(Vec3 axis, float degrees) {
  Vec3 n = axis.normalized();
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
  Quat qx = axis_angle(Vec3::right(), d.x);
  Quat qy = axis_angle(Vec3::up(), d.y);
  Quat qz = axis_angle(Vec3::forward(), d.z);
  // The rightmost factor turns a vector first. to_euler reads its angles from the matrix of
  // exactly this product, so the two must change together.
  return qy * qx * qz;
}

Vec3 Quat::to_euler() const {
  Mat3 r = to_matrix(normalized());
  // This element is -sin(pitch). Rounding can push it just past 1, where asin would return NaN.
  float s = std::clamp(-r.m[1][2], -1.0f, 1.0f);
  float pitch = std::asin(s);
  float yaw, roll;
  if (std::fabs(s) < 0.99999f) {
    yaw = std::atan2(r.m[0][2], r.m[2][2]);
    roll = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Close to straight up or down, yaw and roll turn about the same axis and cannot be told
    // apart. Roll is set to 0 and yaw takes both: Euler (90, 30, 10) comes back as (90, 20, 0).
    yaw = std::atan2(-r.m[2][0], r.m[0][0]);
    roll = 0;
  }
  return {positive_degrees(pitch), positive_degrees(yaw), positive_degrees(roll)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length_squared() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  // Looking along `up` makes the cross product vanish, so +Z stands in for `up`; the next line
  // covers a direction that is parallel to +Z as well.
  if (r.length_squared() < 1e-10f) r = cross(Vec3::forward(), f);
  if (r.length_squared() < 1e-10f) r = Vec3::right();
  r = r.normalized();
  Vec3 u = cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return from_matrix(m);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  float c = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // way round.
  if (c < 0) {
    b = {-b.w, -b.x, -b.y, -b.z};
    c = -c;
  }
  // For nearly equal rotations sin(th) approaches 0 and the divisions below would break down, so a
  // normalized linear blend replaces them.
  if (c > 0.9995f) {
    return Quat{lerp(a.w, b.w, t), lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}.normalized();
  }
  float th = std::acos(c);
  float sa = std::sin((1 - t) * th) / std::sin(th);
  float sb = std::sin(t * th) / std::sin(th);
  return {a.w * sa + b.w * sb, a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb};
}

float angle_between(Quat a, Quat b) {
  // The absolute value makes q and -q count as equal, which keeps the result within 0 to 180
  // degrees.
  float c = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  return 2.0f * std::acos(std::min(c, 1.0f)) * kRadToDeg;
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  Mat3 q = to_matrix(r);
  Mat4 out;
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    out.at(row, 0) = q.m[row][0] * s.x;
    out.at(row, 1) = q.m[row][1] * s.y;
    out.at(row, 2) = q.m[row][2] * s.z;
  }
  out.at(0, 3) = t.x;
  out.at(1, 3) = t.y;
  out.at(2, 3) = t.z;
  return out;
}

Mat4 Mat4::perspective(float fov_y_deg, float aspect, float n, float f) {
  float k = 1.0f / std::tan(fov_y_deg * kDegToRad * 0.5f);
  Mat4 o;
  o.at(0, 0) = k / aspect;
  o.at(1, 1) = k;
  // After the division by w = -z, z = -n lands on -1 and z = -f on 1. With n = 1 and f = 3 the two
  // terms are -2 and -3, so z = -3 gives (6 - 3) / 3 = 1.
  o.at(2, 2) = (f + n) / (n - f);
  o.at(2, 3) = 2 * f * n / (n - f);
  o.at(3, 2) = -1;
  o.at(3, 3) = 0;
  return o;
}

Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::view(Vec3 eye, Quat r) {
  // Inverse of the camera's world matrix, with Z flipped: the engine's cameras look along +Z,
  // OpenGL's view space looks along -Z.
  Mat3 q = to_matrix(r);
  Mat4 o;
  for (int col = 0; col < 3; ++col) {
    // Writing columns as rows transposes the rotation, which inverts it as long as r has unit
    // length.
    o.at(0, col) = q.m[col][0];
    o.at(1, col) = q.m[col][1];
    o.at(2, col) = -q.m[col][2];
  }
  // Chosen so that the eye maps to the origin; the z term has no minus because its row is already
  // negated.
  Vec3 t{-(q.m[0][0] * eye.x + q.m[1][0] * eye.y + q.m[2][0] * eye.z),
         -(q.m[0][1] * eye.x + q.m[1][1] * eye.y + q.m[2][1] * eye.z),
         (q.m[0][2] * eye.x + q.m[1][2] * eye.y + q.m[2][2] * eye.z)};
  o.at(0, 3) = t.x;
  o.at(1, 3) = t.y;
  o.at(2, 3) = t.z;
  return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 o;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
      o.at(r, c) = s;
    }
  }
  return o;
}

Vec3 Mat4::transform_point(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1. A point with w near 0 has no finite projection and is returned
  // undivided.
  return std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Vec3 Mat4::transform_vector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
  // Computes the signed cofactors, then divides by the determinant. The index pattern works for
  // row-major and column-major storage alike, since transposing a matrix transposes its inverse.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 o;
  // A matrix that cannot be inverted gives the identity. The limit is absolute: a uniform scale of
  // 1e-7 has determinant 1e-21 and is treated as singular too.
  if (std::fabs(det) < 1e-20f) return o;
  float k = 1.0f / det;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] * k;
  return o;
}

}  // namespace platform
