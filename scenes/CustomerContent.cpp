#include "scenes/CustomerContent.h"

#include <string>

#include "customers/CardID.h"
#include "customers/ClickOrTapToExplode.h"
#include "customers/PembNPC.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/window/AudioClips.h"
#include "platform/window/MeshRenderer.h"
#include "scenes/SceneKit.h"

namespace Scenes {
using namespace Engine;
using Kit::Cube;
using Kit::Hex;
using Kit::Shape;

namespace {

constexpr float kFloorTop = 0.15f;

GameObject* Point(const std::string& name, GameObject* parent, Vector3 pos, float yaw = 0) {
  GameObject* p = GameObject::Create(name, parent);
  p->SetPosition(pos);
  p->SetEulerAngles({0, yaw, 0});
  return p;
}

enum class Hair { Short, Long, Bun, Cap };
enum class Top { Tee, Jacket, Dress };

struct Look {
  const char* Name;
  unsigned Shirt, Trousers, Skin, HairColour, Shoes, Trim;
  Hair Style;
  Top Clothes;
};

// A part of the unit-cube family: `size` in metres, centred at `pos`.
GameObject* Part(const std::string& name, GameObject* parent, PrimitiveType mesh, unsigned colour, Vector3 pos,
                 Vector3 size) {
  return Shape(name, parent, mesh, Hex(colour), pos, size);
}

// The head's hair, in the head's own unit space (the head is a unit ball scaled).
void BuildHair(GameObject* head, const Look& look) {
  const unsigned c = look.HairColour;
  switch (look.Style) {
    case Hair::Short:
      Part("Hair", head, PrimitiveType::Ball, c, {0, 0.17f, -0.06f}, {1.07f, 0.72f, 1.02f});
      break;
    case Hair::Long:
      Part("Hair", head, PrimitiveType::Ball, c, {0, 0.15f, -0.05f}, {1.1f, 0.78f, 1.06f});
      Part("HairBack", head, PrimitiveType::RoundCube, c, {0, -0.32f, -0.26f}, {1.02f, 1.05f, 0.5f});
      break;
    case Hair::Bun:
      Part("Hair", head, PrimitiveType::Ball, c, {0, 0.17f, -0.06f}, {1.06f, 0.7f, 1.02f});
      Part("HairBun", head, PrimitiveType::Ball, c, {0, 0.45f, -0.42f}, {0.46f, 0.46f, 0.46f});
      break;
    case Hair::Cap:
      Part("Hair", head, PrimitiveType::Ball, c, {0, 0.06f, -0.12f}, {1.05f, 0.72f, 0.96f});
      Part("Cap", head, PrimitiveType::Ball, look.Trim, {0, 0.24f, -0.02f}, {1.08f, 0.62f, 1.06f});
      Part("CapBrim", head, PrimitiveType::Disc, look.Trim, {0, 0.2f, 0.4f}, {0.8f, 0.06f, 0.6f});
      break;
  }
}

// A shopper of rounded parts. The pose rig moves the children by name:
// "Body" (hips up), the legs and the arms from their hinges.
GameObject* BuildCustomer(const Look& look) {
  GameObject* npc = GameObject::CreateTemplate(look.Name);
  npc->Tag = "NPC";
  npc->Layer = Layers::Shopper;
  auto* agent = npc->AddComponent<NavMeshAgent>();
  agent->Radius = 0.3f;
  agent->Height = 1.8f;
  agent->Speed = 1.5f;
  agent->StoppingDistance = 0.05f;
  auto* capsule = npc->AddComponent<CapsuleCollider>();
  capsule->Radius = 0.28f;
  capsule->Height = 1.8f;
  capsule->Center = {0, 0.9f, 0};
  // The customer's volume for the view; the capsule is what meets "Basket Pick"
  // (two triggers never touch), so this one touches nothing, not the customers in the line.
  Kit::Trigger(npc, {0.5f, 1.6f, 0.5f}, {0, 0.9f, 0})->ExcludeLayers = AllLayers;

  const bool dress = look.Clothes == Top::Dress;
  GameObject* body = GameObject::Create("Body", npc);
  body->SetLocalPosition({0, 0.95f, 0});
  Part("Torso", body, PrimitiveType::RoundCube, look.Shirt, {0, 0.24f, 0}, {0.4f, 0.5f, 0.24f});
  if (dress)
    Part("Skirt", body, PrimitiveType::Cup, look.Shirt, {0, -0.1f, 0}, {0.46f, 0.4f, 0.32f})->SetLocalEulerAngles({180, 0, 0});
  else
    Part("Hips", body, PrimitiveType::RoundCube, look.Trousers, {0, 0.02f, 0}, {0.38f, 0.16f, 0.23f});
  if (look.Clothes == Top::Jacket) {
    // An open jacket over a light shirt, with the collar turned out.
    Part("Shirt", body, PrimitiveType::BevelCube, look.Trim, {0, 0.27f, 0.115f}, {0.12f, 0.42f, 0.02f});
    for (float x : {-0.075f, 0.075f})
      Part("Lapel", body, PrimitiveType::BevelCube, look.Shirt, {x, 0.42f, 0.125f}, {0.05f, 0.14f, 0.02f})
          ->SetLocalEulerAngles({0, 0, x < 0 ? -14.f : 14.f});
  } else {
    // A round neckline, not a box: from the counter it sits right under the face.
    Part("Collar", body, PrimitiveType::Can, look.Trim, {0, 0.495f, 0}, {0.16f, 0.035f, 0.13f});
  }
  Part("Neck", body, PrimitiveType::Pill, look.Skin, {0, 0.54f, 0}, {0.11f, 0.12f, 0.11f});
  GameObject* head = Part("Head", body, PrimitiveType::Ball, look.Skin, {0, 0.7f, 0.01f}, {0.24f, 0.27f, 0.25f});
  BuildHair(head, look);
  // A face looking where it walks: eyes, brows, a nose and a smile; ears at the
  // sides. Small parts are bevelled boxes, a few dozen triangles each.
  for (float x : {-0.19f, 0.19f}) {
    Part("Eye", head, PrimitiveType::BevelCube, 0x1A1A1A, {x, 0.06f, 0.45f}, {0.12f, 0.13f, 0.08f});
    Part("Brow", head, PrimitiveType::BevelCube, look.HairColour, {x, 0.2f, 0.45f}, {0.2f, 0.04f, 0.05f});
    Part("Ear", head, PrimitiveType::Ball, look.Skin, {x * 2.6f, 0, 0}, {0.14f, 0.26f, 0.18f});
  }
  Part("Nose", head, PrimitiveType::Ball, look.Skin, {0, -0.06f, 0.5f}, {0.13f, 0.16f, 0.12f});
  Part("Mouth", head, PrimitiveType::BevelCube, 0x8A3B34, {0, -0.24f, 0.44f}, {0.22f, 0.05f, 0.06f});

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.f : 1.f;
    GameObject* leg = GameObject::Create(side == 0 ? "LegLeft" : "LegRight", npc);
    leg->SetLocalPosition({x * 0.1f, 0.9f, 0});
    Part("Leg", leg, PrimitiveType::Pill, dress ? look.Skin : look.Trousers, {0, -0.42f, 0},
         {dress ? 0.11f : 0.15f, 0.86f, dress ? 0.12f : 0.16f});
    Part("Shoe", leg, PrimitiveType::RoundCube, look.Shoes, {0, -0.86f, 0.04f}, {0.13f, 0.08f, 0.25f});
    GameObject* arm = GameObject::Create(side == 0 ? "ArmLeft" : "ArmRight", npc);
    arm->SetLocalPosition({x * 0.26f, 1.42f, 0});
    Part("Sleeve", arm, PrimitiveType::Pill, look.Shirt, {x * 0.01f, -0.15f, 0}, {0.12f, 0.34f, 0.13f});
    Part("Forearm", arm, PrimitiveType::Pill, look.Skin, {x * 0.01f, -0.36f, 0}, {0.085f, 0.22f, 0.085f});
    Part("Hand", arm, PrimitiveType::Ball, look.Skin, {x * 0.01f, -0.49f, 0.01f}, {0.1f, 0.12f, 0.08f});
  }
  GameObject* armRight = npc->Find("ArmRight");

  // Shopping basket on the left arm; its children are the basket slots.
  // Its children are the slots alone, so the basket is one bevelled tray.
  GameObject* basket = Shape("Shopping Basket", npc, PrimitiveType::BevelCube, Hex(0xD23B3B), {-0.34f, 0.8f, 0.18f},
                             {0.32f, 0.16f, 0.22f});
  for (int i = 0; i < 4; ++i) {
    GameObject* slot = GameObject::Create("BasketSlot" + std::to_string(i), basket);
    slot->SetLocalPosition({-0.3f + 0.2f * float(i), 0.4f, 0});
    slot->SetLocalScale({1.9f, 3.75f, 2.7f});  // undoes the basket's own scale
  }
  basket->SetActive(false);

  GameObject* bag = GameObject::Create("Paper bag", npc);
  bag->SetLocalPosition({0.34f, 0.59f, 0.12f});
  Part("Sack", bag, PrimitiveType::BevelCube, 0xB88A57, {0, 0.16f, 0}, {0.26f, 0.32f, 0.16f});
  Part("Fold", bag, PrimitiveType::BevelCube, 0x9C7246, {0, 0.33f, 0}, {0.27f, 0.03f, 0.17f});
  Part("Greens", bag, PrimitiveType::Ball, 0x4E9A45, {-0.05f, 0.34f, 0}, {0.1f, 0.1f, 0.09f});
  bag->SetActive(false);

  // Held out at the counter; tapped by the player, so they carry colliders.
  GameObject* card = GameObject::Create("Bankcard", armRight);
  card->SetLocalPosition({0, -0.5f, 0.08f});
  Part("Card", card, PrimitiveType::BevelCube, 0x2F6FD6, {0, 0, 0}, {0.085f, 0.005f, 0.055f});
  // Solid, so a tap finds them; a little larger than they look, for a thumb.
  Kit::Solid(card, {0.16f, 0.06f, 0.12f});
  card->AddComponent<CardID>();
  card->AddComponent<ClickOrTapToExplode>();
  card->SetActive(false);
  GameObject* cash = GameObject::Create("CashHandy", armRight);
  cash->SetLocalPosition({0, -0.5f, 0.08f});
  Part("Notes", cash, PrimitiveType::BevelCube, 0x6DAA62, {0, 0, 0}, {0.15f, 0.012f, 0.07f});
  Cube("Band", cash, Hex(0xE8E2D6), {0, 0, 0}, {0.02f, 0.014f, 0.072f});
  Kit::Solid(cash, {0.19f, 0.06f, 0.12f});
  cash->AddComponent<CardID>();
  cash->AddComponent<ClickOrTapToExplode>();
  cash->SetActive(false);

  auto* anim = npc->AddComponent<Animator>();
  anim->AddState(0, "Idle", 2.0f);
  anim->AddState(0, "LowPick", 4.6f, false, {ArmReach::Low});
  anim->AddState(0, "HighPick", 4.4f, false, {ArmReach::High});
  anim->AddState(0, "MiddlePick", 4.2f, false, {ArmReach::Middle});
  anim->AddState(0, "HoldCard", 1.5f, true, {ArmReach::Middle, true});
  anim->AddState(0, "HipWaitNoMirror", 3.0f);
  for (const char* pick : {"LowPick", "HighPick", "MiddlePick"})
    anim->AddTransition(0, pick, "Idle", [](const Animator&) { return true; }, 0.2f, true);
  const int carry = anim->AddLayer("Carry", 0);
  anim->AddState(carry, "CarryBag", 1.0f, true, {ArmReach::Low});
  return npc;
}

}  // namespace

PembNPC* AddCustomers(GameObject* world) {
  GameObject* root = GameObject::Create("Customers", world);
  GameObject* points = GameObject::Create("CustomerPoints", root);
  GameObject* manager = GameObject::Create("NPCManager", root);
  auto* spawner = manager->AddComponent<PembNPC>();

  spawner->PointSpawn.push_back(Point("PointSpawnLeft", points, {14, 0.1f, -10}));
  spawner->PointSpawn.push_back(Point("PointSpawnRight", points, {30, 0.1f, -10}));
  const Vector3 strolls[] = {{21.7f, kFloorTop, -6.4f}, {24.5f, kFloorTop, -2.5f}, {20, kFloorTop, -1}, {27, kFloorTop, 0.5f}};
  for (size_t i = 0; i < std::size(strolls); ++i)
    spawner->TargetWayPoint.push_back(Point("TargetWayPoint" + std::to_string(i), points, strolls[i]));
  spawner->LookAtIdle = Point("LookAtIdle", points, {23, 1.4f, 3.6f});
  // On the shop side of the counter, facing it; the line grows back towards the front wall.
  spawner->PayingZone = Point("PayingZone", points, {18.6f, kFloorTop, -6.5f}, 0);

  const Look looks[] = {
      {"CustomerTeal", 0x2A9D8F, 0x264653, 0xE9C9A8, 0x3B2A1E, 0x3A3A3A, 0xF2F2F2, Hair::Short, Top::Tee},
      {"CustomerOrange", 0xE76F51, 0x3D405B, 0xC68E67, 0x111111, 0xF2F2F2, 0x2A4D8F, Hair::Cap, Top::Jacket},
      {"CustomerPurple", 0x7B5EA7, 0x2B2D42, 0x8D5B3C, 0x1E1410, 0x6B3B2A, 0xE9D8A6, Hair::Bun, Top::Dress},
      {"CustomerYellow", 0xE9C46A, 0x4A4E69, 0xF1D3B3, 0x8A3B12, 0x7A4A2A, 0xFFFFFF, Hair::Long, Top::Tee}};
  for (const Look& l : looks) spawner->LISTNPC.push_back(BuildCustomer(l));

  // Customers pick up a basket as they come through the door.
  GameObject* pick = GameObject::Create("Basket Pick", root);
  pick->Layer = kCustomerVolumeLayer;  // the player aims at the sign and the doors through it
  pick->SetPosition({21.75f, kFloorTop, -7.2f});
  Kit::Trigger(pick, {2.4f, 2, 0.8f}, {0, 1, 0});
  Kit::Sound("SoundEnterdNPC", root, Clips::CustomerEnter, 0.6f);
  return spawner;
}

}  // namespace Scenes
