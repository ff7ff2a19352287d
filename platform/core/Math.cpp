/*
 * Implements the heavier vector, angle, quaternion and colour arithmetic. The angle helpers rest
 * on Repeat360, which brings a value into [0, 360), and EulerAngles hands back its degrees through
 * it. Rotations are taken as unit quaternions, and the normalisers return a fixed fallback when a
 * length is too small to divide by. The interpolators clamp their factor, so they do not
 * extrapolate. None of it holds state: SmoothDamp keeps its velocity in the caller's variable.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

float Mathf::Repeat360(float d) {
  // fmod keeps the sign of d, so -90 stays -90 and then becomes 270. A tiny negative such as -1e-9
  // rounds to exactly 360 when 360 is added, which the second test turns into 0.
  float r = std::fmod(d, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f) r -= 360.f;
  if (r == 0.f) r = 0.f;  // no "-0" in dumps
  return r;
}

float Mathf::DeltaAngle(float a, float b) {
  // From 350 to 10 the raw difference is -340, which wraps to 20; from 10 to 350 it wraps to 340
  // and becomes -20.
  float d = Repeat360(b - a);
  return d > 180.f ? d - 360.f : d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float m = d.Magnitude();
  if (m <= maxDelta || m == 0.f) return target;
  return cur + d / m * maxDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 cur, Vector3 target, Vector3& vel, float smoothTime, float dt) {
  if (dt <= 0) return cur;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime, x = omega * dt;
  // A polynomial approximation of e^-x that stays between 0 and 1 for any positive x, so a long
  // frame cannot make the motion blow up.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = cur - target;
  const Vector3 temp = (vel + change * omega) * dt;
  vel = (vel - temp * omega) * exp;
  Vector3 out = target + (change + temp) * exp;
  // Never overshoot the target.
  if (Dot(target - cur, out - target) > 0) {
    out = target;
    vel = (out - target) / dt;
  }
  return out;
}

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

Quaternion Quaternion::Euler(Vector3 e) {
  // Double precision, so that whole angles survive a round trip through EulerAngles.
  constexpr double kHalf = 3.14159265358979323846 / 360.0;
  const double hx = e.x * kHalf, hy = e.y * kHalf, hz = e.z * kHalf;
  const double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
               cz = std::cos(hz);
  // qy * qx * qz: z first, then x, then y.
  return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz), float(cy * cx * sz - sy * sx * cz),
          float(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.f;
  return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
  const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n < 1e-12) return {0, 0, 0};
  const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
  const double m12 = 2 * (qy * qz - qw * qx);
  const double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  const double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
  // Rounding can push the sine just past 1, where asin would return NaN.
  const double sx = std::clamp(-m12, -1.0, 1.0);
  double ex = std::asin(sx), ey, ez;
  // Away from the poles m02 and m22 share the factor cos x, which atan2 cancels, as it does for
  // m10 and m11. Near 90 degrees of pitch that factor vanishes and only a combination of y and z
  // is left: Euler(90, 50, 20) reads back as about (90, 30, 0).
  if (std::fabs(sx) < 0.9999999) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {  // gimbal lock: put all yaw into y
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  return {Mathf::Repeat360(float(ex * kDeg)), Mathf::Repeat360(float(ey * kDeg)), Mathf::Repeat360(float(ez * kDeg))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // An up that is zero or parallel to f gives no usable right axis, so a world axis that is not
  // near f takes its place.
  if (r.SqrMagnitude() < 1e-10f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f);
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a quaternion component that is well away from zero. Looking
  // along (0, 0, -1) with the default up gives the diagonal -1, 1, -1, so the trace is -1, the m11
  // branch gets s = 4 and the result is y = 1, w = 0.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Nearly equal rotations make sin(th) too small to divide by, so a normalised straight blend is
  // used. The test also keeps the acos below from seeing a value over 1.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.f);
  return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.f) return to;
  return Slerp(from, to, maxDegrees / angle);
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const std::string& hex, Color& out) {
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Seven characters give three bytes and leave alpha at 255; nine give four. "#FF8000" fills v
  // with 255, 128, 0, 255. A bad digit returns before out is touched.
  for (size_t i = 0; i + 1 < hex.size() / 2 + 1 && 1 + i * 2 + 1 < hex.size(); ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[1 + i * 2 + k];
      byte <<= 4;
      if (c >= '0' && c <= '9') byte |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') byte |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') byte |= unsigned(c - 'A' + 10);
      else return false;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

}  // namespace Engine
