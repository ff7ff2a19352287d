#include "scenes/StoreModels.h"

#include "core/Layers.h"
#include "customers/ClickOrTapToExplode.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/MeshRenderer.h"
#include "scenes/CheckoutContent.h"
#include "scenes/SceneKit.h"
#include "scenes/StockScreen.h"
#include "scenes/StoreLook.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

namespace Scenes {
using namespace Engine;

const int kGhostLayer = Layers::Ghost;
using Kit::Cube;
using Kit::Hex;
using Kit::Shape;

namespace {

GameObject* Root(const std::string& name, GameObject* parent, bool asTemplate) {
  return asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name, parent);
}

// ---------------------------------------------------------------- product units

struct UnitLook {
  PrimitiveType Mesh;
  Vector3 Scale;
  unsigned Color;
};

UnitLook LookFor(const std::string& name) {
  static const std::map<std::string, UnitLook> looks = {
      {"Cereal", {PrimitiveType::Cube, {0.13f, 0.22f, 0.06f}, 0xE8A33D}},
      {"Pasta", {PrimitiveType::Cube, {0.12f, 0.18f, 0.05f}, 0xF2D16B}},
      {"Canned Beans", {PrimitiveType::Cylinder, {0.09f, 0.06f, 0.09f}, 0xC0463A}},
      {"Cookies", {PrimitiveType::Cube, {0.14f, 0.08f, 0.10f}, 0x7A4A2A}},
      {"Coffee", {PrimitiveType::Cylinder, {0.10f, 0.08f, 0.10f}, 0x3B2A22}},
      {"Rice", {PrimitiveType::Cube, {0.12f, 0.16f, 0.07f}, 0xF4F1E6}},
      {"Apples", {PrimitiveType::Sphere, {0.10f, 0.10f, 0.10f}, 0xD8322E}},
      {"Bananas", {PrimitiveType::Capsule, {0.06f, 0.08f, 0.06f}, 0xF3D03E}},
      {"Oranges", {PrimitiveType::Sphere, {0.10f, 0.10f, 0.10f}, 0xF08A1C}},
      {"Watermelon", {PrimitiveType::Sphere, {0.22f, 0.18f, 0.18f}, 0x3E8E3A}},
      {"Milk", {PrimitiveType::Cube, {0.08f, 0.20f, 0.08f}, 0xF7F7F7}},
      {"Yogurt", {PrimitiveType::Cylinder, {0.08f, 0.05f, 0.08f}, 0xB9D8F2}},
      {"Cheese", {PrimitiveType::Cube, {0.14f, 0.07f, 0.10f}, 0xF5C542}},
      {"Ice Cream", {PrimitiveType::Cylinder, {0.10f, 0.06f, 0.10f}, 0xF2A7C3}},
      {"Frozen Pizza", {PrimitiveType::Cube, {0.20f, 0.03f, 0.20f}, 0xB5462F}},
  };
  auto it = looks.find(name);
  return it != looks.end() ? it->second : UnitLook{PrimitiveType::Cube, {0.12f, 0.12f, 0.12f}, 0x8888AA};
}

GameObject* BuildUnit(const std::string& name) {
  UnitLook look = LookFor(name);
  // Six units stand side by side on a row once scaled up for the shelf.
  look.Scale = look.Scale * 0.6f;
  GameObject* unit = GameObject::CreateTemplate(name);
  unit->Tag = "Product";
  // Tapped on the counter, a unit is scanned; every copy keeps the handler.
  unit->AddComponent<ClickOrTapToExplode>();
  GameObject* body = Shape("Body", unit, look.Mesh, Hex(look.Color), {0, look.Scale.y * 0.5f, 0}, look.Scale);
  // Packs and tins carry their label; fruit is known by its shape and colour.
  if (look.Mesh == PrimitiveType::Cube || look.Mesh == PrimitiveType::Cylinder) {
    const float tall = look.Mesh == PrimitiveType::Cylinder ? 2 * look.Scale.y : look.Scale.y;
    Material& m = body->GetComponent<MeshRenderer>()->GetMaterial();
    m.SetMainColor(Color::White());
    m.WithTexture(ProductLabel(name, Hex(look.Color), look.Scale.x / tall));
  } else if (look.Mesh == PrimitiveType::Sphere) {
    // Peel and rind catch the light unevenly; apples and oranges wear a stem.
    Texture(body, Surface::Paint);
    if (name != "Watermelon")
      Cube("Stem", unit, Hex(0x5A3A1E), {0, look.Scale.y * 1.05f, 0}, {0.008f, look.Scale.y * 0.25f, 0.008f});
  }
  Kit::Solid(unit, look.Scale, {0, look.Scale.y * 0.5f, 0});
  return unit;
}

// ---------------------------------------------------------------- furniture

struct RowLayout {
  std::string ShelfName;
  std::vector<float> Heights;
  int Slots;
  float Width;
  Surface Finish;
};

// One row: a board with ordered slots, a highlight, its price tag and a trigger to aim at.
TriggerShelf* BuildRow(GameObject* piece, const std::string& name, const RowLayout& layout, float y, Color board) {
  GameObject* row = GameObject::Create(name, piece);
  row->SetLocalPosition({0, y, 0});
  auto* shelf = row->AddComponent<TriggerShelf>();
  shelf->ShelfName = layout.ShelfName;
  Texture(Cube("Board", row, board, {0, -0.015f, 0}, {layout.Width, 0.03f, 0.42f}), layout.Finish);
  const float step = layout.Width / float(layout.Slots);
  for (int i = 0; i < layout.Slots; ++i) {
    // Slot names are unique within the piece: they key the saved slot records.
    GameObject* slot = GameObject::Create(name + "Slot" + std::to_string(i + 1), row);
    slot->SetLocalPosition({-layout.Width / 2 + step * (float(i) + 0.5f), 0, 0.02f});
    shelf->SlotsMenu.push_back(slot);
  }
  GameObject* toggle = Cube("ToggleShelf", row, {0.35f, 0.85f, 1.f, 0.35f}, {0, 0.12f, 0}, {layout.Width, 0.24f, 0.44f});
  toggle->SetActive(false);
  shelf->ToggleShelf = toggle;
  GameObject* bg = Cube("PriceBG", row, Hex(0x2F3A4A), {0, -0.02f, 0.235f}, {0.18f, 0.06f, 0.01f});
  // Aimed at to change the row's price; nothing reacts to what it touches.
  Kit::Trigger(bg, {1, 1, 8})->ExcludeLayers = AllLayers;
  GameObject* tag = Cube("PriceTag", bg, Hex(0xFFF6D5), {0, 0, 0.6f}, {0.8f, 0.7f, 0.5f});
  auto* label = tag->AddComponent<Text>();
  label->FontSize = 14;
  shelf->Prices.push_back(label);
  // The row's volume stands out of the piece's front, so the view finds it
  // before the piece; the price tag stands out further still.
  Kit::Trigger(row, {layout.Width, 0.3f, 0.44f}, {0, 0.15f, 0.04f})->ExcludeLayers = AllLayers;
  AddRowGlance(*shelf);
  return shelf;
}

struct FurnitureLayout {
  Vector3 Size;  // before the placement scale
  unsigned Body, Board;
  RowLayout Rows;
  bool Cold;
};

const FurnitureLayout* LayoutFor(const std::string& model) {
  static const std::map<std::string, FurnitureLayout> layouts = {
      {"Shelf - Single",
       {{0.86f, 1.3f, 0.44f}, 0x6B7C93, 0xD9DEE6, {"Shelf", {0.18f, 0.55f, 0.92f}, 6, 0.8f, Surface::Metal}, false}},
      {"Fruit - Single",
       {{0.86f, 0.9f, 0.5f}, 0x8A5A34, 0xC89B63, {"Fruit", {0.3f, 0.62f}, 5, 0.8f, Surface::Wood}, false}},
      {"Fridge - Double",
       {{0.9f, 1.45f, 0.5f}, 0xE9EEF2, 0xBFD9EA, {"Fridge", {0.2f, 0.62f, 1.04f}, 5, 0.8f, Surface::Metal}, true}},
      {"Chest freezer",
       {{0.9f, 0.62f, 0.55f}, 0xDCE6EE, 0x9CC7E2, {"Freezer", {0.35f}, 6, 0.8f, Surface::Metal}, true}},
  };
  auto it = layouts.find(model);
  return it == layouts.end() ? nullptr : &it->second;
}

// A see-through stand-in of the piece, moved around while placing it.
GameObject* BuildGhost(const std::string& model, Vector3 size) {
  GameObject* ghost = GameObject::CreateTemplate(model + " Ghost");
  ghost->Layer = kGhostLayer;  // the aiming ray looks through it
  Cube("Volume", ghost, {0.3f, 0.9f, 0.4f, 0.45f}, {0, size.y / 2, 0}, size);
  Kit::Solid(ghost, size, {0, size.y / 2, 0});
  return ghost;
}

}  // namespace

Color ProductColour(const std::string& model) { return Hex(LookFor(model).Color); }

GameObject* BuildFurniture(const std::string& model, GameObject* parent, bool asTemplate) {
  GameObject* piece = Root(model, parent, asTemplate);
  piece->Layer = Layers::Furniture;
  auto* ref = piece->AddComponent<PembReference>();
  if (model == "SideCashier") {
    const Vector3 size{1.6f, 1.0f, 0.7f};
    Texture(Cube("Counter", piece, Hex(0x4A5568), {0, 0.5f, 0}, size), Surface::Metal);
    Texture(Cube("Top", piece, Hex(0xE2C9A0), {0, 1.01f, 0}, {1.64f, 0.04f, 0.74f}), Surface::Wood);
    Cube("Register", piece, Hex(0x222831), {0.5f, 1.15f, 0}, {0.3f, 0.22f, 0.3f});
    Kit::Solid(piece, size, {0, 0.5f, 0});
    ref->Interactable = BuildGhost(model, size);
    FitSideCashier(piece);
    return piece;
  }
  const FurnitureLayout* layout = LayoutFor(model);
  if (!layout) return piece;
  const Vector3 s = layout->Size;
  const Color body = Hex(layout->Body), board = Hex(layout->Board);
  const Surface finish = layout->Rows.Finish == Surface::Wood ? Surface::Wood : layout->Cold ? Surface::Paint : Surface::Metal;
  Texture(Cube("Back", piece, body, {0, s.y / 2, -s.z / 2 + 0.02f}, {s.x, s.y, 0.04f}), finish);
  for (float x : {-1.f, 1.f})
    Texture(Cube("Side", piece, body, {x * (s.x / 2 - 0.02f), s.y / 2, 0}, {0.04f, s.y, s.z}), finish);
  Texture(Cube("Base", piece, body, {0, 0.05f, 0}, {s.x, 0.1f, s.z}), finish);
  if (layout->Cold) Cube("Glass", piece, {0.75f, 0.9f, 1.f, 0.25f}, {0, s.y / 2, s.z / 2}, {s.x, s.y, 0.02f});
  auto* shelfData = piece->AddComponent<PembShelf>();
  int r = 1;
  for (float h : layout->Rows.Heights) shelfData->Shelfs.push_back(BuildRow(piece, "Row" + std::to_string(r++), layout->Rows, h, board));
  GameObject* point = GameObject::Create("PointTarget", piece);
  point->SetLocalPosition({0, 0, s.z / 2 + 0.6f});
  shelfData->PointTarget = point;
  Kit::Solid(piece, s, {0, s.y / 2, 0});
  ref->Interactable = BuildGhost(model, s);
  return piece;
}

namespace {

// ---------------------------------------------------------------- boxes

GameObject* BoxBase(const std::string& name, Vector3 size, unsigned color, GameObject* marker, GameObject* burst,
                    Surface surface) {
  GameObject* box = GameObject::CreateTemplate(name);
  box->Tag = "Box";
  // The player's view tells product boxes (6) from furniture boxes (12) by layer.
  box->Layer = name == "BigBox" ? Layers::FurnitureBox : Layers::ProductBox;
  GameObject* model = GameObject::Create("Model", box);
  Texture(Cube("Body", model, Hex(color), {0, size.y / 2, 0}, size), surface);
  // Labels on all four sides show what the box holds once it is filled.
  const Vector3 label{size.x * 0.6f, size.y * 0.5f, size.z + 0.006f};
  const Vector3 end{size.x + 0.006f, size.y * 0.5f, size.z * 0.6f};
  auto* tag = box->AddComponent<BoxLabel>();
  tag->Face = Cube("Label", model, Color::White(), {0, size.y * 0.48f, 0}, label)->GetComponent<MeshRenderer>();
  tag->End = Cube("EndLabel", model, Color::White(), {0, size.y * 0.48f, 0}, end)->GetComponent<MeshRenderer>();
  tag->Aspect = label.x / label.y;
  tag->EndAspect = end.z / end.y;
  Kit::Solid(box, size, {0, size.y / 2, 0});
  auto* rb = box->AddComponent<Rigidbody>();
  rb->Mass = 2;
  rb->EnclosesContents = true;  // packed units cost the physics step nothing
  auto* b = box->AddComponent<PembBox>();
  tag->Box = b;
  b->RenderObject = model;
  b->InterractiveBox = marker;
  b->ExplosionEffect = burst;
  auto* anim = box->AddComponent<LegacyAnimation>();
  anim->AddClip("Open", 0.4f);
  anim->AddClip("Close", 0.4f);
  return box;
}

void AddFlaps(GameObject* box, Vector3 size, unsigned color, Surface surface) {
  auto* anim = box->GetComponent<LegacyAnimation>();
  for (int side : {-1, 1}) {
    const std::string name = side < 0 ? "FlapL" : "FlapR";
    GameObject* hinge = GameObject::Create(name, box->Find("Model"));
    hinge->SetLocalPosition({side * size.x / 2, size.y, 0});
    Texture(Cube("Leaf", hinge, Hex(color), {-side * size.x / 4, 0.005f, 0}, {size.x / 2, 0.01f, size.z}), surface);
    anim->AddRotation("Open", name, {0, 0, 0}, {0, 0, side * 110.f});
    anim->AddRotation("Close", name, {0, 0, side * 110.f}, {0, 0, 0});
  }
}

void AddSlots(GameObject* box, Vector3 size, int cols, int rows) {
  auto* b = box->GetComponent<PembBox>();
  GameObject* slots = GameObject::Create("Slots", box);
  int i = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      GameObject* s = GameObject::Create("Slot" + std::to_string(i++), slots);
      s->SetLocalPosition({-size.x / 2 + size.x * (float(c) + 0.5f) / float(cols), size.y * 0.55f,
                           -size.z / 2 + size.z * (float(r) + 0.5f) / float(rows)});
      b->Slots.push_back(s);
    }
}

}  // namespace

StoreTemplates BuildStoreTemplates(const std::vector<Kestrovanil::CatalogueTab>& catalogue) {
  StoreTemplates t;
  GameObject* marker = GameObject::CreateTemplate("DropMarker");
  Shape("Ring", marker, PrimitiveType::Cylinder, {0.2f, 0.8f, 1.f, 0.45f}, {0, 0.01f, 0}, {0.7f, 0.01f, 0.7f});
  GameObject* burst = GameObject::CreateTemplate("DustBurst");
  Shape("Puff", burst, PrimitiveType::Sphere, {0.85f, 0.8f, 0.7f, 0.4f}, {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f});

  const Vector3 small{0.62f, 0.34f, 0.46f};
  t.BoxSmall = BoxBase("Interactive Box", small, 0xC89B5E, marker, burst, Surface::Cardboard);
  AddFlaps(t.BoxSmall, small, 0xB98A50, Surface::Cardboard);
  AddSlots(t.BoxSmall, small, 4, 3);

  const Vector3 crate{0.6f, 0.32f, 0.44f};
  t.BoxWooden = BoxBase("Interactive Box", crate, 0x9C6B3A, marker, burst, Surface::Wood);
  for (float z : {-0.15f, 0.0f, 0.15f})
    Texture(Cube("Slat", t.BoxWooden->Find("Model"), Hex(0x7A5230), {0, 0.16f, z}, {0.62f, 0.05f, 0.03f}), Surface::Wood);
  AddFlaps(t.BoxWooden, crate, 0x8A5C31, Surface::Wood);
  AddSlots(t.BoxWooden, crate, 3, 3);

  const Vector3 big{0.95f, 0.8f, 0.95f};
  t.BoxLarg = BoxBase("BigBox", big, 0xB48A55, marker, burst, Surface::Cardboard);
  Cube("Tape", t.BoxLarg->Find("Model"), Hex(0xE6D3A3), {0, big.y + 0.002f, 0}, {0.16f, 0.004f, big.z});
  GameObject* canvas = GameObject::Create("Canvas", t.BoxLarg);
  canvas->SetLocalPosition({0, big.y / 2, big.z / 2 + 0.01f});
  GameObject::Create("Icon", canvas)->AddComponent<Image>();

  for (const auto& tab : catalogue)
    for (const auto& item : tab.Items) {
      if (t.Models.count(item.ModelName)) continue;
      GameObject* m = item.IsBigBox || item.ShouldPlaceInside || item.AddToBasket
                          ? BuildFurniture(item.ModelName, nullptr, true)
                          : BuildUnit(item.ModelName);
      t.Models[item.ModelName] = m;
    }
  return t;
}

}  // namespace Scenes
