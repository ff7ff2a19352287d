#pragma once
// Column-major 4x4 matrices for the renderer, as OpenGL takes them.
#include "platform/core/Math.h"

namespace Engine {

struct Matrix4 {
  float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& At(int row, int col) { return M[col * 4 + row]; }
  float At(int row, int col) const { return M[col * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
        r.At(rr, c) = s;
      }
    return r;
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
  }

  // Translation * rotation * scale.
  static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 m;
    const Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
    m.At(0, 0) = cx.x; m.At(1, 0) = cx.y; m.At(2, 0) = cx.z;
    m.At(0, 1) = cy.x; m.At(1, 1) = cy.y; m.At(2, 1) = cy.z;
    m.At(0, 2) = cz.x; m.At(1, 2) = cz.y; m.At(2, 2) = cz.z;
    m.At(0, 3) = t.x; m.At(1, 3) = t.y; m.At(2, 3) = t.z;
    return m;
  }
  // World to view for a camera at `t` turned by `q` (looking down its +z).
  static Matrix4 View(Vector3 t, Quaternion q) {
    Quaternion inv = q.Inverse();
    Vector3 it = inv * -t;
    return TRS(it, inv, Vector3::One());
  }
  // Left-handed perspective: view +z goes into the screen, depth to [-1, 1].
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Matrix4 m;
    const float f = 1.f / std::tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    m.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    m.At(2, 3) = -2.f * farZ * nearZ / (farZ - nearZ);
    m.At(3, 2) = 1;
    m.At(3, 3) = 0;
    return m;
  }
  // Left-handed box projection `halfW` x `halfH` across, depth from `nearZ` to `farZ` to [-1, 1].
  static Matrix4 Orthographic(float halfW, float halfH, float nearZ, float farZ) {
    Matrix4 m;
    m.At(0, 0) = 1.f / halfW;
    m.At(1, 1) = 1.f / halfH;
    m.At(2, 2) = 2.f / (farZ - nearZ);
    m.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return m;
  }
};

}  // namespace Engine
