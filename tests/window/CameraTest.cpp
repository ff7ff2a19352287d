/*
 * Checks which camera is taken as the main one and that projecting to the screen and casting rays
 * from it undo each other. Screen points are in pixels with y growing upwards, and the z of a
 * projected point is its depth along the view, negative behind the camera.
 */
#include <gtest/gtest.h>

#include "platform/window/Camera.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

class CameraWorld : public WindowWorld {
 protected:
  Camera* MakeCamera(const std::string& name, Vector3 pos, Vector3 euler, const std::string& tag = "Untagged") {
    GameObject* g = GameObject::Create(name);
    g->SetPosition(pos);
    g->SetEulerAngles(euler);
    g->Tag = tag;
    return g->AddComponent<Camera>();
  }
};

TEST_F(CameraWorld, MainPrefersTheTaggedCameraThenTheFirstEnabled) {
  Camera *a = nullptr, *b = nullptr;
  LoadScene([&] {
    a = MakeCamera("A", {}, {});
    b = MakeCamera("B", {}, {}, "MainCamera");
  });
  EXPECT_EQ(Camera::Main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), a);
  a->Owner()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // A is still inactive, and B wins again at once: the main camera follows the present state and
  // does not stick to an earlier choice.
  b->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), b);
}

TEST_F(CameraWorld, ScreenPointsAndRaysAgree) {
  In().SetScreenSize(1280, 720);
  Camera* cam = nullptr;
  // The camera is off the origin and turned about two axes, so a lost translation or a swapped
  // axis would show in the checks below.
  LoadScene([&] { cam = MakeCamera("Cam", {1, 2, -3}, {20, 35, 0}, "MainCamera"); });

  Ray centre = cam->ScreenPointToRay({640, 360});
  EXPECT_TRUE(Vector3::ApproxEqual(centre.Direction, cam->Owner()->Forward()));

  // A point straight ahead lands mid-screen at its distance.
  Vector3 ahead = cam->Owner()->Position() + cam->Owner()->Forward() * 7.f;
  Vector3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640, 1e-2);
  EXPECT_NEAR(s.y, 360, 1e-2);
  EXPECT_NEAR(s.z, 7, 1e-4);

  // Off-centre screen points: the ray through a point sees it there again.
  for (Vector2 p : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{100, 650}, Vector2{1200, 40}}) {
    Ray r = cam->ScreenPointToRay(p);
    // The 5 is arbitrary, since each point along a ray projects to the same pixel.
    Vector3 back = cam->WorldToScreenPoint(r.GetPoint(5));
    EXPECT_NEAR(back.x, p.x, 0.05) << p.x << "," << p.y;
    EXPECT_NEAR(back.y, p.y, 0.05) << p.x << "," << p.y;
  }
  // Up on screen is up in the world; the frustum's top edge is half the field of view up.
  Ray top = cam->ScreenPointToRay({640, 720});
  // Both directions have unit length, so their dot product is the cosine of the angle between
  // them. The angle has no sign, which is why the Up check has to follow.
  float angle = std::acos(Vector3::Dot(top.Direction, cam->Owner()->Forward())) * Mathf::Rad2Deg;
  EXPECT_NEAR(angle, 30, 0.01);
  EXPECT_GT(Vector3::Dot(top.Direction, cam->Owner()->Up()), 0);
  EXPECT_LT(cam->WorldToScreenPoint(cam->Owner()->Position() - cam->Owner()->Forward()).z, 0) << "behind";
}
