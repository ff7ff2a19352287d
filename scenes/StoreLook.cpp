#include "scenes/StoreLook.h"

#include <cmath>

#include "core/PembBackend.h"
#include "core/Wallet.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/WorldLabels.h"
#include "scenes/SceneKit.h"
#include "scenes/StoreModels.h"
#include "stocking/PembBox.h"

namespace Scenes {
using namespace Engine;
using Kit::Hex;

void Texture(GameObject* shape, Surface surface, float tiles) {
  if (!shape) return;
  if (auto* r = shape->GetComponent<MeshRenderer>())
    for (Material& m : r->Materials) m.WithTexture(Textures::Plain(surface), tiles);
}

Color InkFor(Color bg) {
  const float luma = 0.3f * bg.r + 0.59f * bg.g + 0.11f * bg.b;
  return luma > 0.55f ? Color{0.1f, 0.1f, 0.12f, 1} : Color{1, 1, 1, 1};
}

int ProductLabel(const std::string& product, Color colour, float aspect) {
  // The name sits on the label's light band: in the pack's own colour when that is dark enough to read.
  const float luma = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
  return Textures::Label(product, colour, luma < 0.45f ? colour : InkFor(Color::White()), aspect);
}

namespace {

constexpr float kFloorTop = 0.15f;

void NoShadow(GameObject* o) {
  if (auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr) r->CastShadows = false;
}

// A face drawn from a texture alone: the colour lives in the picture.
void Picture(GameObject* o, int texture, float glow = 0) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  if (!r) return;
  for (Material& m : r->Materials) {
    m.SetMainColor(Color::White());
    m.WithTexture(texture);
    if (glow > 0) {
      m.EnableKeyword("_EMISSION");
      m.SetColor("_EmissionColor", {glow, glow, glow, 1});
    }
  }
}

void Lamp(GameObject* lamp) {
  NoShadow(lamp);
  if (auto* r = lamp->GetComponent<MeshRenderer>()) {
    r->GetMaterial().EnableKeyword("_EMISSION");
    r->GetMaterial().SetColor("_EmissionColor", {0.85f, 0.82f, 0.7f, 1});
  }
  GameObject* bulb = GameObject::Create("LampLight", lamp);
  // Hung a little below the lamp, so the ceiling round it is lit as well.
  bulb->SetPosition(lamp->Position() + Vector3{0, -0.6f, 0});
  auto* light = bulb->AddComponent<Light>();
  light->Type = LightType::Point;
  light->LightColor = {1, 0.94f, 0.82f, 1};
  light->Intensity = 0.8f;
  light->Range = 10;
}

// A part of a scaled object given in world sizes and offsets.
GameObject* Part(const std::string& name, GameObject* parent, Color c, Vector3 offset, Vector3 size) {
  const Vector3 s = parent->LocalScale();
  return Kit::Cube(name, parent, c, {offset.x / s.x, offset.y / s.y, offset.z / s.z},
                   {size.x / s.x, size.y / s.y, size.z / s.z});
}

// The store room's racks: uprights, four shelves, some stock waiting on them.
void Rack(GameObject* slab, int index) {
  auto* r = slab->GetComponent<MeshRenderer>();
  if (!r) return;
  r->SetEnabled(false);
  const Vector3 s = slab->LocalScale();
  const Color upright = Hex(0x2F5D9E), beam = Hex(0xE07B2A), board = Hex(0xB9BEC6);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      Texture(Part("RackUpright", slab, upright, {x * (s.x / 2 - 0.03f), 0, z * (s.z / 2 - 0.03f)}, {0.05f, s.y, 0.05f}),
              Surface::Metal);
  for (int i = 0; i < 4; ++i) {
    const float y = -s.y / 2 + 0.12f + float(i) * 0.6f;
    Texture(Part("RackShelf", slab, board, {0, y, 0}, {s.x, 0.03f, s.z - 0.04f}), Surface::Metal);
    Part("RackBeam", slab, beam, {-s.x / 2 + 0.02f, y - 0.04f, 0}, {0.04f, 0.06f, s.z});
    // Stock on the lower shelves, different on each rack.
    if (i < 3)
      for (int k = 0; k < 2; ++k) {
        if ((index + i + k) % 3 == 0) continue;
        const Vector3 box{0.4f, 0.28f + 0.06f * float((i + k) % 2), 0.5f};
        Texture(Part("RackStock", slab, Hex(0xC89B5E), {0, y + 0.015f + box.y / 2, -0.45f + 0.9f * float(k)}, box),
                Surface::Cardboard);
      }
  }
}

void Dress(GameObject* o, int& racks) {
  const std::string& n = o->Name;
  if (n.rfind("wall", 0) == 0 || n == "PaintBand") Texture(o, Surface::Paint, 0.5f);
  else if (n == "StoreFloor" || n == "ExpansionFloorOne" || n == "ExpansionFloorTwo") {
    Texture(o, Surface::FloorTiles, 0.4f);
    NoShadow(o);
  } else if (n == "Ground") {
    Texture(o, Surface::Paint, 0.25f);
    NoShadow(o);
  } else if (n == "road") Texture(o, Surface::Paint, 0.5f);
  else if (n == "Sidewalk") Texture(o, Surface::FloorTiles, 0.5f);
  // The ceiling keeps the sun out: daylight comes in through the door, the lamps light the rest.
  else if (n == "Ceiling") Texture(o, Surface::Paint, 0.5f);
  else if (n == "CeilingLamp") Lamp(o);
  else if (n == "CounterBody" || n == "Monitor" || n == "Dumpster_body" || n == "Lid" || n == "Frame" || n == "Counter")
    Texture(o, Surface::Metal);
  else if (n == "CounterTop" || n == "ComputerDesk" || n == "Top") Texture(o, Surface::Wood);
  else if (n == "Sign" && o->Parent() && o->Parent()->Name == "Walls")
    Picture(o, Textures::Sign("GROCERY", Hex(0x1F6FB2), Hex(0xFFF6D5), 4.5f / 0.8f), 0.15f);
  else if (n == "CloseStatus" || n == "OpenStatus") {
    const bool open = n == "OpenStatus";
    Picture(o, Textures::Sign(open ? "OPEN" : "CLOSED", Hex(open ? 0x2FB15A : 0xD83A34), Color::White(), 0.7f / 0.32f));
    GameObject* sign = o->Parent();
    if (sign) {
      auto* faces = sign->GetComponent<SignFaces>();
      if (!faces) faces = sign->AddComponent<SignFaces>();
      (open ? faces->Open : faces->Closed) = o->GetComponent<MeshRenderer>();
    }
  }
  else if (n == "Screen" && o->Parent() && o->Parent()->Name == "InteractComputer")
    Picture(o,
            Textures::Screen("STORE COMPUTER\nCereal    PRODUCTS\nMilk    DAIRY\nApples    FRUIT\nShelf - Single    "
                             "FURNITURE\nBASKET    BUY",
                             Hex(0x1E5C93), Color::White(), 0.62f / 0.37f),
            0.55f);
  else if (n == "StockRack") Rack(o, racks++);
  for (GameObject* c : std::vector<GameObject*>(o->Children())) Dress(c, racks);
}

std::string PriceWithCurrency(const GameObject& label, const std::string& text) {
  float value = 0;
  if (label.Name != "PriceTag" || !Kestrovanil::PembBackend::TryParseFloat(text, value)) return text;
  return Kestrovanil::Wallet::Label(Kestrovanil::Wallet::FromDollars(value));
}

}  // namespace

void DressStore(GameObject* world) {
  RenderSettings::SetFloorHeight(kFloorTop);
  SkyColors sky;
  sky.Shown = true;
  RenderSettings::SetSky(sky);
  // The lamps add to the daylight: a softer sun keeps the pale floor from washing out.
  if (GameObject* sun = world->Find("Sun"))
    if (auto* light = sun->GetComponent<Light>()) light->Intensity = 0.8f;
  int racks = 0;
  Dress(world, racks);
  // The street: a kerb between the pavement and the road, and the road's centre line.
  GameObject* street = GameObject::Create("Street", world);
  Texture(Kit::Cube("Kerb", street, Hex(0x9C978D), {22, 0.07f, -12.05f}, {80, 0.14f, 0.18f}), Surface::Paint, 0.5f);
  for (int i = 0; i < 16; ++i)
    NoShadow(Kit::Cube("RoadLine", street, Hex(0xEDE8D8), {-16.f + 5.f * float(i), 0.025f, -14}, {2, 0.01f, 0.12f}));
  // The store room has its own lamps.
  if (GameObject* room = world->Find("StoreRoom"))
    for (float z : {-5.f, 1.5f})
      Lamp(Kit::Cube("CeilingLamp", room, Hex(0xFFF6D8), {33.5f, 3.17f, z}, {1.2f, 0.05f, 0.3f}));
}

void ShowPriceCurrency() { WorldLabels::SetFormatter(PriceWithCurrency); }

void SignFaces::Start() {
  start_ = Owner()->LocalRotation();
  LateUpdate();
}

void SignFaces::LateUpdate() {
  // The closed plate faces along z, the open one along x: the one nearer the first facing shows.
  const Vector3 f = (start_.Inverse() * Owner()->LocalRotation()) * Vector3{0, 0, 1};
  const bool closed = std::fabs(f.z) >= std::fabs(f.x);
  if (MeshRenderer* r = Closed.Get(); r && r->Enabled() != closed) r->SetEnabled(closed);
  if (MeshRenderer* r = Open.Get(); r && r->Enabled() == closed) r->SetEnabled(!closed);
}

void BoxLabel::LateUpdate() {
  const PembBox* box = Box.Get();
  const GameObject* first = box && !box->Items.empty() ? box->Items[0].Get() : nullptr;
  if (first != shown_.Get()) Refresh();
  // The box's units are packed as it is made, before its first frame; after
  // that its first unit can only go, and shown_ goes with it: nothing to watch.
  Sleep();
}

void BoxLabel::Refresh() {
  const PembBox* box = Box.Get();
  GameObject* first = box && !box->Items.empty() ? box->Items[0].Get() : nullptr;
  shown_ = first;
  for (auto [renderer, aspect] : {std::pair{Face.Get(), Aspect}, std::pair{End.Get(), EndAspect}}) {
    if (!renderer) continue;
    renderer->Owner()->SetActive(first != nullptr);
    if (!first) continue;
    for (Material& m : renderer->Materials) {
      m.SetMainColor(Color::White());
      m.WithTexture(ProductLabel(first->Name, ProductColour(first->Name), aspect));
    }
  }
}

}  // namespace Scenes
