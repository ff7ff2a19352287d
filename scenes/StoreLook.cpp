#include "scenes/StoreLook.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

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

}  // namespace

void FootShade(GameObject* piece, Vector3 footprint) {
  // Opaque floor tiles (their pattern follows the world, so it lines up with
  // the floor's) join the batch of planes: no draw call and no blending more,
  // where a dark translucent blob would cost one of each per piece. Planes, so
  // no edge of their own catches the light; small steps, so none reads as a rug.
  const Color floor = Hex(kFloorTileColour);
  struct Step {
    float Margin, Shade;
  };
  float top = 0.002f;
  for (Step st : {Step{0.22f, 0.95f}, Step{0.12f, 0.9f}, Step{0.05f, 0.84f}}) {
    const Color c{floor.r * st.Shade, floor.g * st.Shade, floor.b * st.Shade, 1};
    // The plane mesh is 10 m a side.
    GameObject* patch = Kit::Shape("FootShade", piece, PrimitiveType::Plane, c, {0, top, 0},
                                   {(footprint.x + 2 * st.Margin) / 10, 1, (footprint.z + 2 * st.Margin) / 10});
    Texture(patch, Surface::FloorTiles, 0.4f);
    NoShadow(patch);
    top += 0.001f;
  }
}

void BoxShade(GameObject* box, Vector3 size) {
  // A box moves, tips and sits on shelves as well as the floor: a faint dark
  // rim just above its bottom goes with it and reads right on any of them.
  NoShadow(Kit::Cube("BoxShade", box, {0, 0, 0, 0.22f}, {0, 0.002f, 0}, {size.x + 0.06f, 0.002f, size.z + 0.06f}));
}

namespace {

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

// A part of a scaled object given in world sizes and offsets.
GameObject* Part(const std::string& name, GameObject* parent, Color c, Vector3 offset, Vector3 size) {
  const Vector3 s = parent->LocalScale();
  return Kit::Cube(name, parent, c, {offset.x / s.x, offset.y / s.y, offset.z / s.z},
                   {size.x / s.x, size.y / s.y, size.z / s.z});
}

// The shop's name over the door, in upright strips about as wide as tall laid
// over its board: one picture squeezed across the board blurs from the road.
void ShopSign(GameObject* board, const char* name) {
  const Vector3 s = board->LocalScale();
  const float aspect = s.x / s.y;
  const int parts = std::max(1, int(std::lround(aspect)));
  for (int i = 0; i < parts; ++i) {
    // A hair larger than the board, so its faces are never level with the board's.
    GameObject* strip = Part("SignPart", board, Color::White(),
                             {s.x * ((float(i) + 0.5f) / float(parts) - 0.5f), 0, 0},
                             {s.x / float(parts), s.y + 0.004f, s.z + 0.01f});
    Picture(strip, Textures::SignPart(name, Hex(0x1F6FB2), Hex(0xFFF6D5), aspect, i, parts), 0.15f);
    NoShadow(strip);  // the board casts it
  }
}

void Lamp(GameObject* lamp) {
  NoShadow(lamp);
  if (auto* r = lamp->GetComponent<MeshRenderer>()) {
    // Brighter than anything the lights make, so the panel reads as the source.
    r->GetMaterial().EnableKeyword("_EMISSION");
    r->GetMaterial().SetColor("_EmissionColor", {1.5f, 1.45f, 1.3f, 1});
  }
  // A metal rim round the panel, flush with the ceiling.
  const Vector3 s = lamp->LocalScale();
  GameObject* rim = Part("LampRim", lamp, Hex(0xB9BEC6), {0, 0.012f, 0}, {s.x + 0.1f, 0.03f, s.z + 0.1f});
  Texture(rim, Surface::Metal);
  NoShadow(rim);
  GameObject* bulb = GameObject::Create("LampLight", lamp);
  // Hung a little below the lamp, so the ceiling round it is lit as well.
  bulb->SetPosition(lamp->Position() + Vector3{0, -0.6f, 0});
  auto* light = bulb->AddComponent<Light>();
  light->Type = LightType::Point;
  light->LightColor = {1, 0.94f, 0.82f, 1};
  light->Intensity = 0.8f;
  light->Range = 10;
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
  else if (n == "Sign" && o->Parent() && o->Parent()->Name == "Walls") ShopSign(o, "GROCERY");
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

// Windows in a wall running along x (world x spans): the wall's box stays whole
// as its collider, only its face is rebuilt round the openings, each glazed in a frame.
void Windows(GameObject* wall, std::initializer_list<std::pair<float, float>> spans) {
  auto* face = wall ? wall->GetComponent<MeshRenderer>() : nullptr;
  if (!face) return;
  face->SetEnabled(false);
  const Color paint = face->GetMaterial().MainColor(), frame = Hex(0x3C4350);
  const Vector3 c = wall->Position(), s = wall->LocalScale();
  const float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
  constexpr float kSill = 0.95f, kHead = 2.45f, kBar = 0.06f;
  auto box = [&](const char* name, Color col, float a, float b, float lo, float hi, float depth) {
    return Part(name, wall, col, {(a + b) / 2 - c.x, (lo + hi) / 2 - c.y, 0}, {b - a, hi - lo, depth});
  };
  auto wallFace = [&](float a, float b, float lo, float hi) {
    Texture(box("WallFace", paint, a, b, lo, hi, s.z), Surface::Paint, 0.5f);
  };
  wallFace(x0, x1, y0, y0 + kSill);
  wallFace(x0, x1, y0 + kHead, y1);
  float from = x0;
  for (auto [a, b] : spans) {
    wallFace(from, a, y0 + kSill, y0 + kHead);
    from = b;
    const float lo = y0 + kSill, hi = y0 + kHead, mid = (a + b) / 2, depth = s.z + 0.04f;
    for (GameObject* bar : {box("WindowFrame", frame, a, b, lo, lo + kBar, depth + 0.06f),
                            box("WindowFrame", frame, a, b, hi - kBar, hi, depth),
                            box("WindowFrame", frame, a, a + kBar, lo, hi, depth),
                            box("WindowFrame", frame, b - kBar, b, lo, hi, depth),
                            box("WindowFrame", frame, mid - kBar / 3, mid + kBar / 3, lo, hi, 0.05f)})
      Texture(bar, Surface::Metal);
    // The sun comes through: the pane casts no shadow.
    NoShadow(box("WindowGlass", {0.7f, 0.85f, 0.95f, 0.3f}, a + kBar, b - kBar, lo + kBar, hi - kBar, 0.01f));
  }
  wallFace(from, x1, y0 + kSill, y0 + kHead);
}

// Contact shade where a wall meets the floor and the ceiling, on its `inward`
// side: faint dark strips instead of a screen-space pass, nearly free on a
// software renderer.
void ContactShade(GameObject* parent, Vector3 from, Vector3 to, Vector3 inward) {
  const Color shade{0, 0, 0, 0.18f};
  const Vector3 mid = (from + to) * 0.5f;
  const float length = std::fabs(to.x - from.x) + std::fabs(to.z - from.z);
  const bool alongX = std::fabs(to.x - from.x) > std::fabs(to.z - from.z);
  auto sized = [alongX](float along, float up, float across) {
    return alongX ? Vector3{along, up, across} : Vector3{across, up, along};
  };
  constexpr float kWide = 0.35f, kTall = 0.3f, kHalfWall = 0.1f, kCeiling = 3.2f;
  const Vector3 onFloor = mid + inward * (kHalfWall + kWide / 2), onWall = mid + inward * (kHalfWall + 0.004f);
  NoShadow(Kit::Cube("ContactShade", parent, shade, {onFloor.x, kFloorTop + 0.003f, onFloor.z},
                     sized(length, 0.004f, kWide)));
  NoShadow(Kit::Cube("ContactShade", parent, shade, {onWall.x, kCeiling - kTall / 2, onWall.z},
                     sized(length, kTall, 0.004f)));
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
  // Windows in the front wall beside the door: daylight and the street show through.
  Windows(world->Find("Store/Walls/wallFrontLeft"), {{16.7f, 19.9f}});
  Windows(world->Find("Store/Walls/wallFrontRight"), {{23.6f, 26.6f}, {26.8f, 29.8f}});
  // The sales floor's corners, where walls meet the floor and the ceiling. The
  // walls closing off an expansion take theirs with them when it is bought.
  GameObject* shade = GameObject::Create("ContactShades", world);
  const Vector3 north{0, 0, 1}, south{0, 0, -1}, east{1, 0, 0}, west{-1, 0, 0};
  ContactShade(shade, {16, 0, -8}, {20.5f, 0, -8}, north);
  ContactShade(shade, {23, 0, -8}, {37, 0, -8}, north);
  ContactShade(shade, {37, 0, -8}, {37, 0, 4}, west);
  ContactShade(shade, {30, 0, 4}, {37, 0, 4}, south);
  for (Vector3 side : {east, west}) {
    ContactShade(shade, {30, 0, -8}, {30, 0, -1}, side);
    ContactShade(shade, {30, 0, 1}, {30, 0, 4}, side);
  }
  if (GameObject* box = world->Find("Store/BoxOne")) ContactShade(box, {16, 0, -8}, {16, 0, 4}, east);
  if (GameObject* box = world->Find("Store/BoxTwo")) ContactShade(box, {16, 0, 4}, {30, 0, 4}, south);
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
