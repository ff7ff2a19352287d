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

// The parent counts only for a live object; with asTemplate set it is ignored.
GameObject* Root(const std::string& name, GameObject* parent, bool asTemplate) {
  return asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name, parent);
}

// ---------------------------------------------------------------- product units

// Each product keeps its own shape; its labelled part is "Body". Sizes are
// before the shelf's scale; every unit of a kind shares the kind's meshes.
enum class Pack { Carton, Bag, Tin, Jar, Bottle, Tub, Wheel, Pizza, Fruit, Melon, Bunch };

struct UnitLook {
  Pack Kind;
  Vector3 Size;
  unsigned Color, Trim;
};

UnitLook LookFor(const std::string& name) {
  static const std::map<std::string, UnitLook> looks = {
      {"Cereal", {Pack::Carton, {0.13f, 0.22f, 0.06f}, 0xE8A33D, 0}},
      {"Pasta", {Pack::Bag, {0.12f, 0.18f, 0.06f}, 0xF2D16B, 0xE0BE55}},
      {"Canned Beans", {Pack::Tin, {0.09f, 0.12f, 0.09f}, 0xC0463A, 0xB8BEC6}},
      {"Cookies", {Pack::Carton, {0.14f, 0.08f, 0.10f}, 0x7A4A2A, 0}},
      {"Coffee", {Pack::Jar, {0.10f, 0.16f, 0.10f}, 0x3B2A22, 0xC0463A}},
      {"Rice", {Pack::Bag, {0.12f, 0.16f, 0.07f}, 0xF4F1E6, 0xDCD6C2}},
      {"Apples", {Pack::Fruit, {0.10f, 0.10f, 0.10f}, 0xD8322E, 0x4E8A2E}},
      {"Bananas", {Pack::Bunch, {0.16f, 0.07f, 0.10f}, 0xF3D03E, 0x5A3A1E}},
      {"Oranges", {Pack::Fruit, {0.10f, 0.10f, 0.10f}, 0xF08A1C, 0}},
      {"Watermelon", {Pack::Melon, {0.22f, 0.18f, 0.18f}, 0x4E9A45, 0x24592A}},
      {"Milk", {Pack::Bottle, {0.08f, 0.20f, 0.08f}, 0xF7F7F7, 0x2F6FD6}},
      {"Yogurt", {Pack::Tub, {0.08f, 0.09f, 0.08f}, 0xB9D8F2, 0xE8EEF3}},
      {"Cheese", {Pack::Wheel, {0.14f, 0.07f, 0.14f}, 0xF5C542, 0xE3A92B}},
      {"Ice Cream", {Pack::Tub, {0.11f, 0.10f, 0.11f}, 0xF2A7C3, 0xF7F2EA}},
      {"Frozen Pizza", {Pack::Pizza, {0.20f, 0.03f, 0.20f}, 0xB5462F, 0xE2B36A}},
  };
  auto it = looks.find(name);
  return it != looks.end() ? it->second : UnitLook{Pack::Carton, {0.12f, 0.12f, 0.12f}, 0x8888AA, 0};
}

// A part of a model: a shape of the unit-cube family, `size` in metres, standing on `base`.
GameObject* Part(const std::string& name, GameObject* parent, PrimitiveType mesh, unsigned colour, Vector3 size,
                 float base, Vector3 offset = {}) {
  return Shape(name, parent, mesh, Hex(colour), offset + Vector3{0, base + size.y / 2, 0}, size);
}

// The product's label over a part, its picture spread over the part's front.
void Label(GameObject* part, const std::string& name, Color colour) {
  const Vector3 s = part->LocalScale();
  Material& m = part->GetComponent<MeshRenderer>()->GetMaterial();
  m.SetMainColor(Color::White());
  m.WithTexture(ProductLabel(name, colour, s.x / s.y));
}

// A round part: `width` and `height` fractions of the pack's size, from `base` (a fraction) up.
GameObject* Round(const char* part, GameObject* unit, PrimitiveType mesh, unsigned colour, Vector3 s, float width,
                  float height, float base) {
  return Part(part, unit, mesh, colour, {s.x * width, s.y * height, s.z * width}, s.y * base);
}

void BuildPack(GameObject* unit, const std::string& name, const UnitLook& look, Vector3 s) {
  const Color colour = Hex(look.Color);
  // A round pack's label is a band round it, a little proud of its side.
  auto band = [&](float width, float height, float base) {
    Label(Round("Body", unit, PrimitiveType::Can, look.Color, s, width, height, base), name, colour);
  };
  switch (look.Kind) {
    case Pack::Carton:
      Label(Part("Body", unit, PrimitiveType::BevelCube, look.Color, s, 0), name, colour);
      break;
    case Pack::Bag:
      Label(Part("Body", unit, PrimitiveType::Bag, look.Color, {s.x, s.y * 0.94f, s.z}, 0), name, colour);
      Part("Seam", unit, PrimitiveType::BevelCube, look.Trim, {s.x * 0.9f, s.y * 0.07f, s.z * 0.3f}, s.y * 0.9f);
      break;
    case Pack::Tin:
      Round("Tin", unit, PrimitiveType::Can, look.Trim, s, 1, 1, 0);
      band(1.03f, 0.72f, 0.14f);
      break;
    case Pack::Jar:
      Round("Glass", unit, PrimitiveType::Jar, look.Color, s, 1, 0.88f, 0);
      Round("Lid", unit, PrimitiveType::Disc, look.Trim, s, 0.84f, 0.14f, 0.86f);
      band(1.02f, 0.4f, 0.18f);
      break;
    case Pack::Bottle:
      Round("Bottle", unit, PrimitiveType::Bottle, look.Color, s, 1, 0.95f, 0);
      Round("Cap", unit, PrimitiveType::Disc, look.Trim, s, 0.38f, 0.07f, 0.93f);
      band(1.03f, 0.3f, 0.12f);
      break;
    case Pack::Tub:
      Label(Round("Body", unit, PrimitiveType::Cup, look.Color, s, 1, 0.9f, 0), name, colour);
      Round("Lid", unit, PrimitiveType::Disc, look.Trim, s, 1.04f, 0.12f, 0.88f);
      break;
    case Pack::Wheel:
      Round("Rind", unit, PrimitiveType::Disc, look.Trim, s, 1, 1, 0);
      band(1.02f, 0.6f, 0.2f);
      break;
    case Pack::Pizza:
      Label(Part("Body", unit, PrimitiveType::BevelCube, look.Color, {s.x, s.y * 0.45f, s.z}, 0), name, colour);
      Round("Crust", unit, PrimitiveType::Disc, look.Trim, s, 0.88f, 0.4f, 0.45f);
      Round("Sauce", unit, PrimitiveType::Disc, 0xC23B22, s, 0.74f, 0.2f, 0.78f);
      break;
    case Pack::Fruit: {
      // Peel catches the light unevenly; an apple wears its stem and a leaf.
      Texture(Part("Body", unit, PrimitiveType::Ball, look.Color, s, 0), Surface::Paint);
      if (look.Trim == 0) break;
      Part("Stem", unit, PrimitiveType::BevelCube, 0x5A3A1E, {s.x * 0.08f, s.y * 0.25f, s.z * 0.08f}, s.y * 0.9f);
      Part("Leaf", unit, PrimitiveType::Ball, look.Trim, {s.x * 0.28f, s.y * 0.06f, s.z * 0.14f}, s.y * 0.98f,
           {s.x * 0.13f, 0, 0})
          ->SetLocalEulerAngles({0, 30, 20});
      break;
    }
    case Pack::Melon:
      Texture(Part("Body", unit, PrimitiveType::Ball, look.Color, s, 0), Surface::Paint);
      // Dark stripes from end to end: thin shells turned round the long axis.
      for (float angle : {0.f, 60.f, 120.f})
        Part("Stripe", unit, PrimitiveType::Ball, look.Trim, {s.x * 1.01f, s.y * 1.01f, s.z * 0.22f}, -s.y * 0.005f)
            ->SetLocalEulerAngles({angle, 0, 0});
      break;
    case Pack::Bunch: {
      // Three fingers side by side, joined at a stalk.
      const Vector3 finger{s.x * 0.92f, s.y * 0.8f, s.z * 0.34f};
      for (int i = 0; i < 3; ++i) {
        GameObject* f = Part(i == 0 ? "Body" : "Finger", unit, PrimitiveType::Banana, look.Color, finger,
                             i == 1 ? s.y * 0.18f : 0, {0, 0, (float(i) - 1.f) * s.z * 0.31f});
        f->SetLocalEulerAngles({0, (float(i) - 1.f) * 8.f, 0});
      }
      Part("Stalk", unit, PrimitiveType::BevelCube, look.Trim, {s.x * 0.12f, s.y * 0.3f, s.z * 0.5f}, s.y * 0.55f,
           {-s.x * 0.46f, 0, 0});
      break;
    }
  }
}

GameObject* BuildUnit(const std::string& name) {
  const UnitLook look = LookFor(name);
  // Six units stand side by side on a row once scaled up for the shelf.
  const Vector3 s = look.Size * 0.6f;
  GameObject* unit = GameObject::CreateTemplate(name);
  unit->Tag = "Product";
  // Tapped on the counter, a unit is scanned; every copy keeps the handler.
  unit->AddComponent<ClickOrTapToExplode>();
  BuildPack(unit, name, look, s);
  Kit::Solid(unit, s, {0, s.y * 0.5f, 0});
  return unit;
}

// ---------------------------------------------------------------- furniture

struct RowLayout {
  std::string ShelfName;
  // One row is built for each entry, at that height above the piece's base, lowest first.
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
  Texture(Shape("Board", row, PrimitiveType::BevelCube, board, {0, -0.015f, 0}, {layout.Width, 0.03f, 0.42f}),
          layout.Finish);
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
  GameObject* bg = Shape("PriceBG", row, PrimitiveType::BevelCube, Hex(0x2F3A4A), {0, -0.02f, 0.235f},
                         {0.18f, 0.06f, 0.01f});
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
  // Adds a glass front and gives a body without wooden rows a painted finish instead of metal.
  bool Cold;
};

// Null means the model has no shelf layout. The pointer leads into a static table, so it stays
// valid and must not be deleted.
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
  // Takes the same size as the piece's own solid and also stands on its base, so the space tried
  // out while placing is the space the piece will fill.
  GameObject* ghost = GameObject::CreateTemplate(model + " Ghost");
  ghost->Layer = kGhostLayer;  // the aiming ray looks through it
  Cube("Volume", ghost, {0.3f, 0.9f, 0.4f, 0.45f}, {0, size.y / 2, 0}, size);
  Kit::Solid(ghost, size, {0, size.y / 2, 0});
  return ghost;
}

// A cold cabinet's light: a strip that glows, lighting nothing but itself.
void Glow(GameObject* strip, float amount) {
  Material& m = strip->GetComponent<MeshRenderer>()->GetMaterial();
  m.EnableKeyword("_EMISSION");
  m.SetColor("_EmissionColor", {amount, amount, amount * 1.05f, 1});
  strip->GetComponent<MeshRenderer>()->CastShadows = false;
}

// Trim that tells the pieces apart: a shelf's top and its ticket strips, a
// fridge's lit header, door frames and handles, a freezer's rim and front.
void DressFurniture(GameObject* piece, const FurnitureLayout& layout, bool chest) {
  const Vector3 s = layout.Size;
  const Color body = Hex(layout.Body);
  auto bevel = [&](const char* name, Color c, Vector3 pos, Vector3 size) {
    return Shape(name, piece, PrimitiveType::BevelCube, c, pos, size);
  };
  if (chest) {
    // A low chest: a solid front, a rim round the glass lid, a light under it.
    Texture(bevel("Front", body, {0, s.y / 2, s.z / 2 - 0.02f}, {s.x, s.y, 0.04f}), Surface::Paint);
    for (float z : {-1.f, 1.f}) bevel("Rim", Hex(0xB9C4CE), {0, s.y, z * (s.z / 2 - 0.02f)}, {s.x, 0.04f, 0.05f});
    for (float x : {-1.f, 1.f}) bevel("Rim", Hex(0xB9C4CE), {x * (s.x / 2 - 0.02f), s.y, 0}, {0.05f, 0.04f, s.z});
    Glow(bevel("FreezerLight", Color::White(), {0, s.y - 0.05f, -s.z / 2 + 0.06f}, {s.x - 0.12f, 0.02f, 0.03f}), 0.9f);
    bevel("Grille", Hex(0x55606B), {0, 0.16f, s.z / 2 + 0.005f}, {s.x * 0.5f, 0.08f, 0.01f});
    return;
  }
  if (layout.Cold) {
    // An upright fridge: a lit header with the light strip under it, two glass doors.
    bevel("Header", Hex(0x2F6FD6), {0, s.y + 0.06f, 0}, {s.x, 0.12f, s.z});
    Glow(bevel("FridgeLight", Color::White(), {0, s.y - 0.03f, s.z / 2 - 0.06f}, {s.x - 0.1f, 0.02f, 0.03f}), 1.f);
    for (float x : {-1.f, 0.f, 1.f})
      bevel("DoorFrame", Hex(0xB9C4CE), {x * (s.x / 2 - 0.015f), s.y / 2, s.z / 2 + 0.01f}, {0.03f, s.y, 0.03f});
    for (float x : {-1.f, 1.f})
      Shape("Handle", piece, PrimitiveType::Pill, Hex(0x8C96A0), {x * 0.06f, s.y * 0.55f, s.z / 2 + 0.04f},
            {0.025f, 0.32f, 0.025f});
    return;
  }
  // A dry shelf or a fruit stand: a top cap and a kick plate in the body's colour.
  Texture(bevel("TopCap", body, {0, s.y + 0.02f, 0}, {s.x + 0.02f, 0.04f, s.z + 0.02f}), layout.Rows.Finish);
  bevel("Kick", Hex(0x2C333D), {0, 0.05f, s.z / 2 + 0.005f}, {s.x - 0.06f, 0.08f, 0.01f});
}

}  // namespace

// Reads the table the units are built from, so a box's label and the units inside it share one
// colour.
Color ProductColour(const std::string& model) { return Hex(LookFor(model).Color); }

GameObject* BuildFurniture(const std::string& model, GameObject* parent, bool asTemplate) {
  GameObject* piece = Root(model, parent, asTemplate);
  piece->Layer = Layers::Furniture;
  auto* ref = piece->AddComponent<PembReference>();
  if (model == "SideCashier") {
    const Vector3 size{1.6f, 1.0f, 0.7f};
    Texture(Shape("Counter", piece, PrimitiveType::BevelCube, Hex(0x4A5568), {0, 0.5f, 0}, size), Surface::Metal);
    Texture(Shape("Top", piece, PrimitiveType::BevelCube, Hex(0xE2C9A0), {0, 1.01f, 0}, {1.64f, 0.04f, 0.74f}),
            Surface::Wood);
    Shape("Register", piece, PrimitiveType::BevelCube, Hex(0x222831), {0.5f, 1.15f, 0}, {0.3f, 0.22f, 0.3f});
    Kit::Solid(piece, size, {0, 0.5f, 0});
    ref->Interactable = BuildGhost(model, size);
    FitSideCashier(piece);
    FootShade(piece, size);
    return piece;
  }
  const FurnitureLayout* layout = LayoutFor(model);
  if (!layout) return piece;
  const Vector3 s = layout->Size;
  const Color body = Hex(layout->Body), board = Hex(layout->Board);
  const Surface finish = layout->Rows.Finish == Surface::Wood ? Surface::Wood : layout->Cold ? Surface::Paint : Surface::Metal;
  auto bevel = [&](const char* name, Color c, Vector3 pos, Vector3 size) {
    return Shape(name, piece, PrimitiveType::BevelCube, c, pos, size);
  };
  Texture(bevel("Back", body, {0, s.y / 2, -s.z / 2 + 0.02f}, {s.x, s.y, 0.04f}), finish);
  for (float x : {-1.f, 1.f}) Texture(bevel("Side", body, {x * (s.x / 2 - 0.02f), s.y / 2, 0}, {0.04f, s.y, s.z}), finish);
  Texture(bevel("Base", body, {0, 0.05f, 0}, {s.x, 0.1f, s.z}), finish);
  const bool chest = layout->Cold && layout->Rows.ShelfName == "Freezer";
  // A fridge's glass is its front; a chest freezer's is its lid.
  if (chest) Cube("Glass", piece, {0.75f, 0.9f, 1.f, 0.25f}, {0, s.y, 0.02f}, {s.x - 0.08f, 0.02f, s.z - 0.08f});
  else if (layout->Cold) Cube("Glass", piece, {0.75f, 0.9f, 1.f, 0.25f}, {0, s.y / 2, s.z / 2}, {s.x, s.y, 0.02f});
  auto* shelfData = piece->AddComponent<PembShelf>();
  int r = 1;
  for (float h : layout->Rows.Heights) shelfData->Shelfs.push_back(BuildRow(piece, "Row" + std::to_string(r++), layout->Rows, h, board));
  GameObject* point = GameObject::Create("PointTarget", piece);
  point->SetLocalPosition({0, 0, s.z / 2 + 0.6f});
  shelfData->PointTarget = point;
  Kit::Solid(piece, s, {0, s.y / 2, 0});
  ref->Interactable = BuildGhost(model, s);
  // Trim after every part the game knows by its place among the children.
  DressFurniture(piece, *layout, chest);
  FootShade(piece, s);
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
  BoxShade(model, size);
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
    // The hinge lies on the box's top edge and the leaf reaches inward from it, so turning the
    // hinge swings the whole leaf about that edge. For a width of 0.62 the right hinge is at 0.31
    // and its leaf covers 0 to 0.31, meeting the left one in the middle.
    GameObject* hinge = GameObject::Create(name, box->Find("Model"));
    hinge->SetLocalPosition({side * size.x / 2, size.y, 0});
    Texture(Cube("Leaf", hinge, Hex(color), {-side * size.x / 4, 0.005f, 0}, {size.x / 2, 0.01f, size.z}), surface);
    // The clips find the hinge by its name, so the two sides need different ones. Close starts at
    // the angle where Open ends; change both together or the flap will jump.
    anim->AddRotation("Open", name, {0, 0, 0}, {0, 0, side * 110.f});
    anim->AddRotation("Close", name, {0, 0, side * 110.f}, {0, 0, 0});
  }
}

void AddSlots(GameObject* box, Vector3 size, int cols, int rows) {
  auto* b = box->GetComponent<PembBox>();
  GameObject* slots = GameObject::Create("Slots", box);
  // Counts on across the rows, so names and the Slots list run along x first, then z. A 4 by 3 box
  // gets Slot0 to Slot11, with the first at x -0.2325.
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
  // The marker and the burst are each made once and shared by all three box templates.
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
  // Slightly wider than the crate, so each slat stands out 1 cm at both ends.
  for (float z : {-0.15f, 0.0f, 0.15f})
    Texture(Cube("Slat", t.BoxWooden->Find("Model"), Hex(0x7A5230), {0, 0.16f, z}, {0.62f, 0.05f, 0.03f}), Surface::Wood);
  AddFlaps(t.BoxWooden, crate, 0x8A5C31, Surface::Wood);
  AddSlots(t.BoxWooden, crate, 3, 3);

  const Vector3 big{0.95f, 0.8f, 0.95f};
  // This exact name puts the box on the furniture layer in BoxBase; the other two share a name and
  // land on the product layer.
  t.BoxLarg = BoxBase("BigBox", big, 0xB48A55, marker, burst, Surface::Cardboard);
  Cube("Tape", t.BoxLarg->Find("Model"), Hex(0xE6D3A3), {0, big.y + 0.002f, 0}, {0.16f, 0.004f, big.z});
  GameObject* canvas = GameObject::Create("Canvas", t.BoxLarg);
  // 1 cm in front of the box, which keeps the icon ahead of the label standing out 3 mm.
  canvas->SetLocalPosition({0, big.y / 2, big.z / 2 + 0.01f});
  GameObject::Create("Icon", canvas)->AddComponent<Image>();

  for (const auto& tab : catalogue)
    for (const auto& item : tab.Items) {
      // A model listed more than once is built only the first time, so the flags of its first
      // entry decide whether it becomes furniture or a unit.
      if (t.Models.count(item.ModelName)) continue;
      GameObject* m = item.IsBigBox || item.ShouldPlaceInside || item.AddToBasket
                          ? BuildFurniture(item.ModelName, nullptr, true)
                          : BuildUnit(item.ModelName);
      t.Models[item.ModelName] = m;
    }
  return t;
}

}  // namespace Scenes
