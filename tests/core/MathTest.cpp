// The engine's conventions: left-handed, y up, Euler z-x-y in degrees.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The three axes are checked apart, so a failure names the component that is off. The default
// tolerance absorbs the float rounding left by sines and cosines, where an exact 0 may come out as
// about 1e-8.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, EulerRotationsTurnForwardAsThePlayerExpects) {
  struct Case {
    Vector3 Euler, Forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},     // yaw right
      {{0, 180, 0}, {0, 0, -1}},   // turned around
      {{0, 270, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},    // positive pitch looks down
      {{-90, 0, 0}, {0, 1, 0}},
      {{0, 0, 90}, {0, 0, 1}},     // roll keeps forward
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Euler.ToString());
    ExpectNear(Quaternion::Euler(c.Euler) * Vector3::Forward(), c.Forward);
  }
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
  // Every pitch stays short of straight up or down (350 means -10). At 90 degrees yaw and roll
  // turn about the same axis, so the angles put in could not be told apart on reading back.
  const Vector3 cases[] = {{0, 180, 0}, {10, 120, 0}, {350, 90, 0}, {30, 200, 45}, {0, 0, 0}, {80, 10, 300}};
  for (const auto& e : cases) {
    SCOPED_TRACE(e.ToString());
    ExpectNear(Quaternion::Euler(e).EulerAngles(), e, 2e-3f);
  }
  // Negative input comes back a full turn higher: -10 + 360 = 350 and -90 + 360 = 270.
  ExpectNear(Quaternion::Euler({-10, -90, 0}).EulerAngles(), {350, 270, 0}, 2e-3f);
}

TEST(MathTest, AppliesZThenXThenY) {
  // Roll 90 then pitch 90: right (x) is rolled up to y, then pitched about x (stays y -> z).
  Quaternion q = Quaternion::Euler({90, 0, 90});
  ExpectNear(q * Vector3::Right(), Quaternion::Euler({90, 0, 0}) * (Quaternion::Euler({0, 0, 90}) * Vector3::Right()));
  // In a product the rightmost rotation acts first, so this rolls by 10, pitches by 30, then yaws
  // by 90.
  Quaternion yxz = Quaternion::Euler({0, 90, 0}) * Quaternion::Euler({30, 0, 0}) * Quaternion::Euler({0, 0, 10});
  ExpectNear(Quaternion::Euler({30, 90, 10}) * Vector3::Up(), yxz * Vector3::Up());
}

TEST(MathTest, LookRotationFacesTarget) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 1}, {0.2f, 0.9f, -0.1f}};
  // Directions need not have unit length: (1, -1, 1) must give about (0.577, -0.577, 0.577).
  for (const auto& d : dirs) ExpectNear(Quaternion::LookRotation(d) * Vector3::Forward(), d.Normalized());
}

TEST(MathTest, VectorTextAndTolerance) {
  EXPECT_EQ(Vector3(22.61f, 0.15f, -4.411f).ToString(), "(22.61, 0.15, -4.41)");
  // The differences, about 5e-6 and 2e-5, bracket the tolerance from both sides.
  EXPECT_TRUE(Vector3::ApproxEqual({1, 2, 3}, {1, 2, 3.000005f}));
  EXPECT_FALSE(Vector3::ApproxEqual({1, 2, 3}, {1, 2, 3.00002f}));
  Engine::Color c;
  ASSERT_TRUE(Engine::Color::FromHex("#00FFC5", c));
  EXPECT_FLOAT_EQ(c.g, 1.f);
  // Hex C5 is 12 * 16 + 5 = 197, scaled from 0..255 to 0..1.
  EXPECT_NEAR(c.b, 197 / 255.f, 1e-6);
  EXPECT_FALSE(Engine::Color::FromHex("#00FFG5", c));
  EXPECT_FALSE(Engine::Color::FromHex("00FFC5", c));
}

}  // namespace
