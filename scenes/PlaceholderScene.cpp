/*
 * Builds a closed, lit room of primitive meshes with a camera that can be steered through it.
 * BuildPlaceholder creates the objects in one pass, using Shape for those that need a mesh and
 * bare parents for grouping and rotation. FlyCamera then takes over frame by frame: Start reads
 * its angles from the camera object, and Update turns axis input into rotation and movement.
 */
#include "scenes/PlaceholderScene.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/window/Camera.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Outline.h"

namespace Scenes {
namespace {
using namespace Engine;

// Walks and looks with the move and look axes, so the room can be looked around.
class FlyCamera final : public Behaviour<FlyCamera> {
 public:
  float Speed = 3;
  void Start() override {
    // A pitch above 180 is brought to its signed form, so 350 becomes -10. Without this the clamp
    // in Update would throw such a view to 80.
    Vector3 e = Owner()->EulerAngles();
    yaw_ = e.y;
    pitch_ = e.x > 180 ? e.x - 360 : e.x;
  }
  void Update() override {
    yaw_ += Input::GetAxis("RotationX");
    pitch_ = Mathf::Clamp(pitch_ - Input::GetAxis("RotationY"), -80, 80);
    Owner()->SetRotation(Quaternion::Euler(pitch_, yaw_, 0));
    // Both directions come from yaw alone, so pitch does not enter the move vector and its y stays
    // 0.
    Vector3 fwd = Quaternion::Euler(0, yaw_, 0) * Vector3::Forward();
    Vector3 right = Quaternion::Euler(0, yaw_, 0) * Vector3::Right();
    Vector3 move = fwd * Input::GetAxis("Vertical") + right * Input::GetAxis("Horizontal");
    Owner()->Translate(move * (Speed * Time::DeltaTime()));
  }

 private:
  float yaw_ = 0, pitch_ = 0;
};

GameObject* Shape(const std::string& name, GameObject* parent, PrimitiveType mesh, Color c, Vector3 pos,
                  Vector3 scale = Vector3::One()) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  g->AddComponent<MeshRenderer>(mesh, Material(c));
  return g;
}

}  // namespace

void BuildPlaceholder() {
  RenderSettings::SetAmbientLight({0.45f, 0.47f, 0.52f, 1});
  GameObject* room = GameObject::Create("Room");
  Shape("Floor", room, PrimitiveType::Cube, {0.78f, 0.74f, 0.66f, 1}, {0, -0.05f, 0}, {20, 0.1f, 20});
  const Color wall{0.92f, 0.90f, 0.84f, 1};
  // Each wall hangs from a pivot at the room's centre, turned by 0, 90, 180 or 270 degrees, so one
  // set of local numbers serves all four. The panel's inner face is at 10 - 0.1 = 9.9, exactly
  // where the 0.1 thick skirting centred on 9.85 ends.
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("wall" + std::to_string(i), room);
    w->SetLocalEulerAngles({0, 90.f * float(i), 0});
    Shape("Panel", w, PrimitiveType::Cube, wall, {0, 1.5f, 10}, {20, 3, 0.2f});
    Shape("Skirting", w, PrimitiveType::Cube, {0.35f, 0.36f, 0.42f, 1}, {0, 0.1f, 9.85f}, {20, 0.2f, 0.1f});
  }

  GameObject* shapes = GameObject::Create("Shapes");
  Shape("RedBox", shapes, PrimitiveType::Cube, {0.85f, 0.25f, 0.22f, 1}, {-2.5f, 0.5f, 2});
  Shape("BlueCylinder", shapes, PrimitiveType::Cylinder, {0.2f, 0.45f, 0.85f, 1}, {-0.8f, 0.75f, 3},
        {0.8f, 0.75f, 0.8f});
  Shape("YellowSphere", shapes, PrimitiveType::Sphere, {0.95f, 0.8f, 0.2f, 1}, {0.8f, 0.5f, 2.5f});
  GameObject* person = Shape("GreenCapsule", shapes, PrimitiveType::Capsule, {0.3f, 0.7f, 0.35f, 1}, {2.5f, 0.9f, 3},
                             {0.6f, 0.9f, 0.6f});
  // Inherits the body's scale, so the uneven numbers even out: 0.7 * 0.6 = 0.42 wide and 0.45 *
  // 0.9 = 0.405 high, nearly round.
  Shape("Head", person, PrimitiveType::Sphere, {0.95f, 0.8f, 0.68f, 1}, {0, 1.25f, 0}, {0.7f, 0.45f, 0.7f});

  // A shelf: a compound model of boards on two sides, highlighted with an outline.
  GameObject* shelf = GameObject::Create("Shelf", shapes);
  shelf->SetLocalPosition({0, 0, 6});
  const Color wood{0.62f, 0.45f, 0.28f, 1};
  for (float x : {-1.f, 1.f}) Shape("Side", shelf, PrimitiveType::Cube, wood, {x, 0.9f, 0}, {0.08f, 1.8f, 0.5f});
  for (int b = 0; b < 4; ++b)
    Shape("Board", shelf, PrimitiveType::Cube, wood, {0, 0.1f + 0.55f * float(b), 0}, {2, 0.06f, 0.5f});
  for (int i = 0; i < 5; ++i)
    Shape("Item", shelf, PrimitiveType::Cube, {0.2f + 0.15f * float(i), 0.5f, 0.9f - 0.15f * float(i), 1},
          {-0.8f + 0.4f * float(i), 0.8f, 0}, {0.25f, 0.35f, 0.25f});
  shelf->AddComponent<Outline>();

  // A glowing "open" sign.
  GameObject* sign = Shape("Sign", shapes, PrimitiveType::Cube, {0.2f, 0.2f, 0.2f, 1}, {0, 2.4f, 9.85f},
                           {2.4f, 0.6f, 0.08f});
  // Held by reference so that both edits reach the renderer's material; changing a copy would
  // leave the sign as it was.
  Material& m = sign->GetComponent<MeshRenderer>()->GetMaterial();
  m.SetColor("_EmissionColor", {0.9f, 0.3f, 0.5f, 1});
  m.EnableKeyword("_EMISSION");

  GameObject* sun = GameObject::Create("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  GameObject* cam = GameObject::Create("Main Camera");
  // The pose is set before FlyCamera is added, so its Start finds pitch 8 and yaw 0 whenever it
  // runs.
  cam->SetPosition({0, 1.6f, -6});
  cam->SetEulerAngles({8, 0, 0});
  cam->Tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->AddComponent<FlyCamera>();
}

}  // namespace Scenes
