// Price tags in the world hide behind what the eye carries, like behind walls.
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/ui/Text.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Presentation.h"
#include "platform/window/WorldLabels.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

namespace {

class WorldLabelSight : public WindowWorld {};

TEST_F(WorldLabelSight, ACarriedBoxHidesTheTagsBehindIt) {
  struct Case {
    const char* What;
    Vector3 Held;  // where the carried box sits before the eye
    bool Shows;
  };
  const Case cases[] = {{"in front of the tag", {0, 0, 1}, false},
                        {"off to the side", {1.5f, 0, 1}, true},
                        {"beyond the tag", {0, 0, 4}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    In().SetScreenSize(1280, 720);
    GameObject* tag = nullptr;
    LoadScene([&] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->Tag = "MainCamera";
      cam->AddComponent<Camera>();
      GameObject* box = GameObject::Create("Box", cam);  // carried: no collider while held
      box->SetLocalPosition(c.Held);
      box->SetLocalScale({0.5f, 0.5f, 0.5f});
      box->AddComponent<MeshRenderer>(PrimitiveType::Cube);
      tag = GameObject::Create("PriceTag");
      tag->SetPosition({0, 0, 3});
      tag->AddComponent<Text>()->SetText("3");
    });
    Step();
    EXPECT_EQ(WorldLabels::Shows(*tag), c.Shows);
  }
}

TEST_F(WorldLabelSight, AMarkWithALongerReachShowsWhereATagIsTooFar) {
  In().SetScreenSize(1280, 720);
  GameObject* tag = nullptr;
  GameObject* mark = nullptr;
  LoadScene([&] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->Tag = "MainCamera";
    cam->AddComponent<Camera>();
    for (GameObject** o : {&tag, &mark}) {
      *o = GameObject::Create(o == &tag ? "PriceTag" : "EmptyMark");
      (*o)->SetPosition({0, 0, 15});  // twice a tag's reach
      (*o)->AddComponent<Text>()->SetText("EMPTY");
    }
  });
  Step();
  EXPECT_FALSE(WorldLabels::Shows(*mark)) << "every label has a tag's reach by default";
  WorldLabels::SetReach([](const GameObject& o) { return o.Name == "EmptyMark" ? 30.f : WorldLabels::MaxDistance; });
  EXPECT_TRUE(WorldLabels::Shows(*mark));
  EXPECT_FALSE(WorldLabels::Shows(*tag));
  WorldLabels::SetReach(nullptr);
}

// A label is drawn where its tag is on screens of one pixel a point and of
// three (a phone), whose draw lists count points, not pixels.
TEST_F(WorldLabelSight, ATagsLabelLandsOnTheTagAtAnyPixelDensity) {
  struct Case {
    const char* What;
    int Width, Height;  // pixels
    ImVec2 Points;      // what the overlay's draw list spans
  };
  const Case cases[] = {{"a desktop window", 1280, 720, {1280, 720}}, {"a phone", 2340, 1080, {780, 360}}};
  ImGuiContext* context = ImGui::CreateContext();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    In().SetScreenSize(c.Width, c.Height);
    ImGui::GetIO().DisplaySize = c.Points;
    GameObject* cam = nullptr;
    GameObject* tag = nullptr;
    LoadScene([&] {
      cam = GameObject::Create("Main Camera");
      cam->Tag = "MainCamera";
      cam->AddComponent<Camera>();
      tag = GameObject::Create("PriceTag");
      tag->SetPosition({0.5f, 0.25f, 2});  // ahead, up and to the right
      tag->AddComponent<Text>()->SetText("3");
    });
    Step();
    const Vector3 px = cam->GetComponent<Camera>()->WorldToScreenPoint(tag->Position());
    const Vector2 at = Presentation::ScreenToUi({px.x, px.y});
    // The same share of the way across and down the list as of the screen.
    EXPECT_NEAR(at.x / c.Points.x, px.x / float(c.Width), 1e-4f);
    EXPECT_NEAR(at.y / c.Points.y, 1 - px.y / float(c.Height), 1e-4f);
    const Vector2 back = Presentation::UiToScreen(at);
    EXPECT_NEAR(back.x, px.x, 1e-2f);
    EXPECT_NEAR(back.y, px.y, 1e-2f);
  }
  ImGui::DestroyContext(context);
}

}  // namespace
