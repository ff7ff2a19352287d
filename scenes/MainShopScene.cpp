#include "scenes/MainShopScene.h"

#include <cmath>
#include <cstdlib>

#include "ads/AdPlacements.h"
#include "core/CatalogueData.h"
#include "core/ComputerButtons.h"
#include "core/Layers.h"
#include "core/PembAudioManager.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembMods.h"
#include "core/PembTransform.h"
#include "core/PembUI.h"
#include "customers/CashRegister.h"
#include "customers/EntranceDoorway.h"
#include "customers/PembNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshArea.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/AudioClips.h"
#include "platform/window/AudioSource.h"
#include "platform/window/Camera.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "player/ComputerTerminal.h"
#include "player/Door.h"
#include "player/HudKeys.h"
#include "player/MoveImages.h"
#include "player/PembCharacter.h"
#include "player/Rotate.h"
#include "purchasing/ComputerController.h"
#include "purchasing/DeliveryItems.h"
#include "scenes/CheckoutContent.h"
#include "scenes/ComputerScreen.h"
#include "scenes/CustomerContent.h"
#include "scenes/AdContent.h"
#include "scenes/Content.h"
#include "scenes/GarbageContent.h"
#include "scenes/GoalsContent.h"
#include "scenes/LicenseContent.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsContent.h"
#include "scenes/StoreHud.h"
#include "scenes/StockScreen.h"
#include "scenes/StoreLook.h"
#include "scenes/StoreModels.h"
#include "scenes/StoreWiring.h"
#include "scenes/ReportContent.h"
#include "scenes/UpkeepContent.h"
#include "stocking/Dumpset.h"
#include "stocking/PembBox.h"
#include "stocking/TrashManager.h"
#include "upkeep/DayManager.h"
#include "upkeep/PembAudio.h"
#include "upkeep/PembCustomColor.h"

namespace Scenes {
using namespace Engine;
using Kit::Cube;
using Kit::Hex;

namespace {

// The store's outline (metres): sales floor x 16..30, z -8..4; store room x 30..37;
// expansion one x 8..16 behind BoxOne, expansion two z 4..10 behind BoxTwo;
// the entrance in the front wall (z -8) at x 20.5..23; the road at z -16..-12.
constexpr float kFloorTop = 0.15f;

void BuildGround(GameObject* world) {
  GameObject* ground = Cube("Ground", world, Hex(0x7FA35B), {22, -0.05f, -2}, {80, 0.1f, 60});
  Kit::Solid(ground, {1, 1, 1});
  // Only the store, its expansions, the pavement and the road are walked on.
  GameObject* area = GameObject::Create("NavArea", world);
  auto* nav = area->AddComponent<NavMeshArea>();
  nav->Center = {22.5f, 2, -2.5f};
  nav->Size = {37, 8, 31};
  GameObject* road = Cube("road", world, Hex(0x3A3D42), {22, 0.01f, -14}, {80, 0.02f, 4});
  Kit::Solid(road, {1, 1, 1});
  for (int i = 0; i < 16; ++i)
    Cube("roadMarking", road, Hex(0xF2F2E8), {-0.47f + 0.0625f * float(i), 0.6f, 0}, {0.025f, 1, 0.03f});
  Kit::Solid(Cube("Sidewalk", world, Hex(0xB8B4AC), {22, 0.05f, -10}, {80, 0.1f, 4}), {1, 1, 1});
}

void BuildStore(GameObject* world, PembCustomColor& paint, PembController& controller) {
  GameObject* store = GameObject::Create("Store", world);
  const Color floorTile = Hex(kFloorTileColour), outside = Hex(0xE8E2D6);
  GameObject* floor = Cube("StoreFloor", store, floorTile, {26.5f, kFloorTop / 2, -2}, {21, kFloorTop, 12});
  Kit::Solid(floor, {1, 1, 1});

  GameObject* walls = GameObject::Create("Walls", store);
  // Each wall carries a band in the store's colour at skirting height (the player repaints it).
  auto painted = [&](const std::string& name, float x0, float z0, float x1, float z1) {
    GameObject* w = Kit::Wall(name, walls, outside, x0, z0, x1, z1);
    // One material, the paint: a second opaque one on the same box would fight it for the surface.
    GameObject* band = Cube("PaintBand", w, outside, {0, -0.5f + 0.35f / 3.2f, 0}, {1.02f, 0.7f / 3.2f, 1.1f});
    paint.Renders.push_back(band->GetComponent<MeshRenderer>());
    return w;
  };
  // Front wall with the entrance gap.
  painted("wallFrontLeft", 16, -8, 20.5f, -8);
  painted("wallFrontRight", 23, -8, 37, -8);
  Cube("wallFrontLintel", walls, outside, {21.75f, 2.9f, -8}, {2.5f, 0.6f, 0.2f});
  painted("wallBack", 16, 4, 16.01f, 4);  // corner post; the back is BoxTwo until bought
  painted("wallEast", 37, -8, 37, 4);
  painted("wallStoreRoomBack", 30, 4, 37, 4);
  // The store room's partition, with a doorway at z -1..1.
  painted("wallStoreRoomLeft", 30, -8, 30, -1);
  painted("wallStoreRoomRight", 30, 1, 30, 4);
  Cube("Sign", walls, Hex(0x1F6FB2), {21.75f, 3.6f, -8.15f}, {4.5f, 0.8f, 0.1f});

  // Expansion one (x 8..16): outer walls, and BoxOne closing it off.
  GameObject* exp1 = GameObject::Create("ExpansionOne", store);
  Kit::Solid(Cube("ExpansionFloorOne", exp1, floorTile, {12, kFloorTop / 2, -2}, {8, kFloorTop, 12}), {1, 1, 1});
  Kit::Wall("wallExpansionOneWest", exp1, outside, 8, -8, 8, 4);
  Kit::Wall("wallExpansionOneFront", exp1, outside, 8, -8, 16, -8);
  Kit::Wall("wallExpansionOneBack", exp1, outside, 8, 4, 16, 4);
  Cube("CeilingExpansionOne", exp1, Hex(0xF1EEE8), {12, 3.25f, -2}, {8, 0.1f, 12});
  GameObject* boxOne = GameObject::Create("BoxOne", store);
  // The walls that close off an expansion carve the walkable floor rather than
  // being baked into it, so the way in opens the moment one is bought.
  Kit::Wall("wallBoxOne", boxOne, Hex(0xC9B79C), 16, -8, 16, 4)->AddComponent<NavMeshObstacle>();
  controller.BoxOne = boxOne;
  // Expansion two (z 4..10 behind the sales floor).
  GameObject* exp2 = GameObject::Create("ExpansionTwo", store);
  Kit::Solid(Cube("ExpansionFloorTwo", exp2, floorTile, {23, kFloorTop / 2, 7}, {14, kFloorTop, 6}), {1, 1, 1});
  Kit::Wall("wallExpansionTwoBack", exp2, outside, 16, 10, 30, 10);
  Kit::Wall("wallExpansionTwoWest", exp2, outside, 16, 4, 16, 10);
  Kit::Wall("wallExpansionTwoEast", exp2, outside, 30, 4, 30, 10);
  Cube("CeilingExpansionTwo", exp2, Hex(0xF1EEE8), {23, 3.25f, 7}, {14, 0.1f, 6});
  GameObject* boxTwo = GameObject::Create("BoxTwo", store);
  Kit::Wall("wallBoxTwo", boxTwo, Hex(0xC9B79C), 16, 4, 30, 4)->AddComponent<NavMeshObstacle>();
  controller.BoxTwo = boxTwo;

  GameObject* ceiling = Cube("Ceiling", store, Hex(0xF1EEE8), {26.5f, 3.25f, -2}, {21, 0.1f, 12});
  (void)ceiling;
  // Lamps along the ceiling line.
  for (int i = 0; i < 3; ++i)
    Cube("CeilingLamp", store, Hex(0xFFF6D8), {19.f + 4.5f * float(i), 3.17f, -2}, {1.6f, 0.05f, 0.3f});
}

void BuildStoreRoom(GameObject* world) {
  GameObject* room = GameObject::Create("StoreRoom", world);
  GameObject* desk = Kit::Shape("ComputerDesk", room, PrimitiveType::BevelCube, Hex(0x6E5038),
                                {33.5f, kFloorTop + 0.4f, -7.3f}, {1.6f, 0.8f, 0.7f});
  Kit::Solid(desk, {1, 1, 1});
  GameObject* pc = GameObject::Create("InteractComputer", room);
  pc->Layer = Layers::Fixture;
  pc->AddComponent<ComputerTerminal>();
  pc->SetPosition({33.5f, kFloorTop + 0.8f, -7.35f});
  Kit::Shape("Monitor", pc, PrimitiveType::BevelCube, Hex(0x1B1E24), {0, 0.3f, 0}, {0.7f, 0.45f, 0.05f});
  Cube("Screen", pc, Hex(0x3FA7F5), {0, 0.3f, 0.03f}, {0.62f, 0.37f, 0.01f});
  Kit::Solid(pc, {0.7f, 0.6f, 0.3f}, {0, 0.3f, 0});
  // Its stand, keyboard, mouse and the tower beside it.
  const Color dark = Hex(0x2A2E35);
  Kit::Shape("MonitorNeck", pc, PrimitiveType::BevelCube, dark, {0, 0.06f, -0.04f}, {0.06f, 0.12f, 0.04f});
  Kit::Shape("MonitorFoot", pc, PrimitiveType::Disc, dark, {0, 0.01f, -0.02f}, {0.26f, 0.02f, 0.16f});
  Kit::Shape("Keyboard", pc, PrimitiveType::BevelCube, dark, {0, 0.012f, 0.2f}, {0.46f, 0.024f, 0.15f});
  Kit::Shape("Keys", pc, PrimitiveType::BevelCube, Hex(0x9AA3AD), {0, 0.026f, 0.2f}, {0.42f, 0.006f, 0.11f});
  Kit::Shape("Mouse", pc, PrimitiveType::Ball, dark, {0.33f, 0.015f, 0.2f}, {0.06f, 0.03f, 0.1f});
  Kit::Shape("Tower", pc, PrimitiveType::BevelCube, dark, {0.6f, 0.23f, -0.02f}, {0.18f, 0.46f, 0.4f});
  for (int i = 0; i < 3; ++i)
    Cube("StockRack", room, Hex(0x8C939E), {36.4f, kFloorTop + 1.f, -4.f + 2.2f * float(i)}, {0.5f, 2, 1.8f});
}

Dumpset* BuildTrash(GameObject* world) {
  GameObject* bin = GameObject::Create("TrashBin", world);
  bin->SetPosition({35.2f, kFloorTop, 2.6f});
  const Color green = Hex(0x2F7D4A);
  GameObject* body = Kit::Shape("Dumpster_body", bin, PrimitiveType::BevelCube, green, {0, 0.55f, 0}, {1.4f, 1.1f, 1.0f});
  Cube("BinInside", bin, Hex(0x1C2B22), {0, 1.08f, 0}, {1.3f, 0.02f, 0.9f});
  auto* lid = bin->AddComponent<Dumpset>();
  lid->Body = body;
  for (int side : {-1, 1}) {
    GameObject* hinge = GameObject::Create(side < 0 ? "LidLeft" : "LidRight", bin);
    hinge->SetLocalPosition({side * 0.7f, 1.12f, 0});
    Kit::Shape("Lid", hinge, PrimitiveType::BevelCube, Hex(0x256B3D), {-side * 0.35f, 0, 0}, {0.7f, 0.04f, 1.0f});
    auto* anim = hinge->AddComponent<Animator>();
    anim->AddState(0, "Closed", 1.f);
    anim->AddState(0, "OpenLid", 0.4f, false);
    anim->AddState(0, "CloseLid01", 0.4f, false);
    lid->BodyCap.push_back(anim);
  }
  // Full boxes are thrown back out of this volume; empty ones are destroyed.
  GameObject* destroyer = GameObject::Create("BoxDestroyer", bin);
  Kit::Trigger(destroyer, {1.3f, 0.9f, 0.9f}, {0, 0.6f, 0});
  // The same volume for the view, which looks through the sensing one.
  Kit::Trigger(destroyer, {1.3f, 0.9f, 0.9f}, {0, 0.6f, 0})->ExcludeLayers = AllLayers;
  destroyer->AddComponent<TrashManager>();
  // Where the player stands to open the lid.
  GameObject* zone = GameObject::Create("TriggerTrash", bin);
  Kit::Trigger(zone, {3.2f, 2.2f, 3.0f}, {0, 1.1f, 0});
  Kit::Solid(bin, {1.4f, 0.4f, 1.0f}, {0, 0.2f, 0});
  return lid;
}

PembAudioManager* BuildSounds(GameObject* world) {
  GameObject* fx = GameObject::Create("Sounds", world);
  GameObject* audioObj = GameObject::Create("PembAudioManager", world);
  auto* audio = audioObj->AddComponent<PembAudioManager>();
  audio->BoxLanded = Kit::Sound("StoneImpactFround", fx, Clips::FurnitureThud, 0.7f);
  audio->BoxTrashed = Kit::Sound("etfx_explosion_laserTrash", fx, Clips::TrashZap);
  Kit::Sound("etfx_explosion_scan", fx, Clips::ScanBeep);
  audio->BoxOpen = Kit::Sound("BoxOpenSound", fx, Clips::BoxOpen);
  for (int i = 0; i < 2; ++i) {
    audio->SoundCash.push_back(Kit::Sound("SoundCash" + std::to_string(i), audioObj, Clips::PaymentChime, 0.8f));
    audio->SoundEarn.push_back(Kit::Sound("SoundEarn" + std::to_string(i), audioObj, Clips::PaymentChime));
    audio->SoundItemPut.push_back(Kit::Sound("SoundItemPut" + std::to_string(i), audioObj, Clips::ItemPut, 0.7f));
    audio->SoundBigBox.push_back(Kit::Sound("SoundBigBox" + std::to_string(i), audioObj, Clips::FurnitureThud));
  }
  audio->SoundLevelUp.push_back(Kit::Sound("SoundLevelUp", audioObj, Clips::LevelUp));
  audio->SoundGoal.push_back(Kit::Sound("SoundGoal", audioObj, Clips::GoalReached, 0.8f));
  return audio;
}

GameObject* Point(const std::string& name, GameObject* parent, Vector3 pos) {
  GameObject* p = GameObject::Create(name, parent);
  p->SetPosition(pos);
  return p;
}

void BuildPoints(GameObject* world, PembTransform& points) {
  GameObject* root = GameObject::Create("Points", world);
  for (int i = 0; i < 5; ++i) {
    // Small deliveries wait at the kerb: in the doorway they shut the way for shoppers and the player.
    points.ListSmallBox.push_back(Point("SmallBoxPoint" + std::to_string(i), root, {19.2f + 0.8f * float(i), 0.2f, -11.2f}));
    points.ListBigBox.push_back(Point("BigBoxPoint" + std::to_string(i), root, {24.5f + 1.3f * float(i), 0.2f, -10.2f}));
    points.ListInsideRoom.push_back(Point("InsideRoomPoint" + std::to_string(i), root,
                                          {31.5f + 1.1f * float(i % 3), kFloorTop, -5.5f + 2.5f * float(i / 3)}));
  }
  // Where the player steps out from behind the counter, clear of "CashierTrigger":
  // at its entrance end, since the line of customers waiting runs up the store
  // from the other end and would pen the player in between itself and the wall.
  points.CheckOutPos = Point("CheckOutPos", root, {16.9f, kFloorTop, -7.2f});
  points.TargetOutCash = Point("TargetOutCash", root, {21.7f, kFloorTop, -11});
  points.LookPointCash = Point("LookPointCash", root, {17.6f, 1.2f, -5.2f});
}

// The player: a capsule walking on the floor, the camera just above it.
void BuildPlayer(GameObject* world) {
  GameObject* player = GameObject::Create("Player", world);
  player->SetPosition({21.7f, kFloorTop + 0.02f, -6.6f});
  player->SetEulerAngles({0, 0, 0});
  auto* capsule = player->AddComponent<CharacterController>();
  // The eye is inside the capsule's top, so the view ray never finds the player itself.
  capsule->Height = 1.9f;
  capsule->Radius = 0.32f;
  capsule->StepOffset = 0.3f;
  capsule->Center = {0, 0.95f, 0};
  auto* character = player->AddComponent<PembCharacter>();
  character->_Controller = capsule;
  character->SkipMask = Engine::LayerBit(kGhostLayer);
  character->ViewSkipMask = Engine::LayerBit(kCustomerVolumeLayer);
  character->PasserSkipMask = Engine::LayerBit(Layers::Shopper);
  player->AddComponent<HudKeys>();
  GameObject* cam = GameObject::Create("CameraTransform", player);
  cam->Tag = "MainCamera";
  cam->SetLocalPosition({0, 1.68f, 0});
  cam->SetLocalEulerAngles({8, 0, 0});
  cam->AddComponent<Camera>();
  character->CameraTransform = cam;
  GameObject* holder = GameObject::Create("HolderBox", cam);
  holder->SetLocalPosition({0, -0.45f, 0.8f});
  character->HolderBox = holder;
  GameObject* eraser = GameObject::Create("Eraser", cam);
  Cube("EraserTool", eraser, Hex(0xE85D75), {0.25f, -0.3f, 0.6f}, {0.12f, 0.12f, 0.3f});
  eraser->SetActive(false);
  character->Eraser = eraser;
}

// A door leaf hinged at `hinge`, reaching `width` along x (negative: toward -x).
// A glazed leaf is a frame round a pane, so the store shows through it from the road.
GameObject* DoorLeaf(const std::string& name, GameObject* parent, Vector3 hinge, float width, bool carve = true,
                     bool glazed = false) {
  GameObject* door = GameObject::Create(name, parent);
  door->Layer = Layers::Fixture;
  door->SetPosition(hinge);
  const Vector3 size{std::fabs(width), 2.3f, 0.06f};
  const Color frame = Hex(0x3C4350), glass{0.7f, 0.85f, 0.95f, 0.35f};
  if (!glazed) {
    Kit::Shape("Frame", door, PrimitiveType::BevelCube, frame, {width / 2, 1.15f, 0}, size);
    Cube("Glass", door, glass, {width / 2, 1.25f, 0.035f}, {size.x * 0.8f, 1.7f, 0.01f});
  } else {
    const float side = width > 0 ? 1.f : -1.f, stile = 0.1f, kick = 0.3f, rail = 0.12f;
    Kit::Shape("Frame", door, PrimitiveType::BevelCube, frame, {width / 2, kick / 2, 0}, {size.x, kick, size.z});
    const float paneLow = kick, paneHigh = size.y - rail;
    Cube("Glass", door, glass, {width / 2, (paneLow + paneHigh) / 2, 0}, {size.x - 2 * stile, paneHigh - paneLow, 0.01f});
    Kit::Shape("Frame", door, PrimitiveType::BevelCube, frame, {width / 2, size.y - rail / 2, 0}, {size.x, rail, size.z});
    for (float x : {side * stile / 2, width - side * stile / 2})
      Kit::Shape("Frame", door, PrimitiveType::BevelCube, frame, {x, size.y / 2, 0}, {stile, size.y, size.z});
  }
  Kit::Solid(door, size, {width / 2, 1.15f, 0});
  // Kept out of the baked floor. The store-room door carves it, so customers
  // keep out of the store room; an entrance leaf carves only while open, so a
  // shut entrance never traps a customer inside or outside.
  auto* obstacle = door->AddComponent<NavMeshObstacle>();
  obstacle->Carving = true;
  if (!carve) door->AddComponent<EntranceDoorway>()->Obstacle = obstacle;
  door->AddComponent<Kestrovanil::Helper::Door>();
  return door;
}

void BuildEntrance(GameObject* world) {
  GameObject* entrance = GameObject::Create("Entrance", world);
  DoorLeaf("door+EntranceLeft", entrance, {20.5f, kFloorTop, -8}, 1.25f, false, true);
  DoorLeaf("doorEntranceRight", entrance, {23, kFloorTop, -8}, -1.25f, false, true);
  DoorLeaf("doorStoreRoom", entrance, {30, kFloorTop, 1}, 1.95f)->SetEulerAngles({0, 90, 0});
  // The open/closed sign hangs inside the entrance: red "closed" panel first,
  // the green "open" panel at a right angle comes round when it is turned.
  GameObject* sign = GameObject::Create("DoorSign", entrance);
  sign->Layer = Layers::Fixture;
  sign->AddComponent<Kestrovanil::Helper::Door>();
  sign->SetPosition({21.75f, 2.45f, -7.7f});
  Cube("CloseStatus", sign, Hex(0xD83A34), {0, 0, 0}, {0.7f, 0.32f, 0.04f});
  Cube("OpenStatus", sign, Hex(0x2FB15A), {0, 0, 0}, {0.04f, 0.32f, 0.7f});
  Kit::Solid(sign, {0.72f, 0.34f, 0.72f});
  AudioSource* open = Kit::Sound("openDoorSound", entrance, Clips::DoorOpen);
  AudioSource* close = Kit::Sound("doorCloseSound", entrance, Clips::DoorClose);
  AudioSource* metal = Kit::Sound("Crafting Metallic item 5", entrance, Clips::MetalSign);
  for (auto* swing : entrance->GetComponentsInChildren<Kestrovanil::Helper::Door>(true)) {
    swing->OpenSound = swing->Owner() == sign ? metal : open;
    swing->CloseSound = swing->Owner() == sign ? metal : close;
  }
}

// Small spinning boxes that fly in from the road to the drop points when a
// delivery arrives.
void BuildDeliveryMarkers(GameObject* world, DeliveryItems& delivery) {
  GameObject* from = Point("MarkersFrom", world, {21.5f, 2.2f, -15});
  GameObject* to = Point("MarkersTo", world, {21.5f, 1.1f, -11.2f});
  GameObject* markers = GameObject::Create("DeliveryMarkers", world);
  markers->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    GameObject* m = Cube("Marker" + std::to_string(i), markers, Hex(0xFFC247), {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    m->AddComponent<Rotate>();
  }
  auto* mover = markers->AddComponent<MoveImages>();
  mover->Starting = from;
  mover->destinationPoint = to;
  mover->moveSpeed = 5;
  mover->delayBetweenMovements = 0.35f;
  delivery.ArrivalEffect = markers;
}

}  // namespace

void BuildMainShopScene(const std::vector<Kestrovanil::CatalogueTab>& catalogue) {
  RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.55f, 1});
  GameObject* world = GameObject::Create("World");
  GameObject* sun = GameObject::Create("Sun", world);
  sun->SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();

  StoreTemplates templates = BuildStoreTemplates(catalogue);

  GameObject* ctrl = GameObject::Create("StoreController");
  auto* controller = ctrl->AddComponent<PembController>();
  // The engine log stays off in play unless a developer asks for it.
  controller->isDebug = std::getenv("SHOPFRONT_DEBUG") != nullptr;
  auto* ui = ctrl->AddComponent<PembUI>();
  auto* linker = ctrl->AddComponent<PembLinker>();
  auto* points = ctrl->AddComponent<PembTransform>();
  auto* mods = ctrl->AddComponent<PembMods>();
  ctrl->AddComponent<DeliveryItems>()->Store = controller;
  mods->BoxSmall = templates.BoxSmall;
  mods->BoxWooden = templates.BoxWooden;
  mods->BoxLarg = templates.BoxLarg;

  auto* paint = world->AddComponent<PembCustomColor>();
  BuildGround(world);
  BuildStore(world, *paint, *controller);
  BuildStoreRoom(world);
  Dumpset* trash = BuildTrash(world);
  // Every box copied from these templates knows its controller and the bin from the start.
  for (GameObject* t : {templates.BoxSmall, templates.BoxWooden, templates.BoxLarg})
    if (auto* box = t ? t->GetComponent<PembBox>() : nullptr) {
      box->_Controller = controller;
      box->_Dumpset = trash;
    }
  PembAudioManager* effects = BuildSounds(world);
  // The music is the store controller's first child, where its music button finds it.
  // The effect player clicks every button here, so the settings' audio does not;
  // it clicks with the settings' click, whose volume follows the SOUND toggle.
  GameObject* settingsAudio = AddPembAudio(world, ctrl, false);
  effects->ClickSound = settingsAudio->GetComponent<PembAudio>()->SoundClick;
  ctrl->Find("MusicBg")->SetSiblingIndex(0);
  BuildPoints(world, *points);
  BuildEntrance(world);
  BuildPlayer(world);
  PembNPC* spawner = AddCustomers(world);
  CashRegister* counter = AddCheckout(world, *world->Find("Player")->GetComponent<PembCharacter>(), spawner);
  DressStore(world);
  ShowPriceCurrency();
  ShowEmptyMarksFar();

  GameObject* hud = BuildStoreHud(*controller, *linker, *ui, catalogue, templates.Models);
  // The computer's other screens and the store's services; the licence screen
  // finds the upgrades button, so it comes after.
  UpkeepContent upkeep = BuildUpkeepContent(*ui, *linker, *paint);
  AddLicenceShop(*ui, *linker);
  AddStockScreen(*ui);
  AddGarbageServices(hud);
  if (upkeep.Day) BuildDayReport(hud, *upkeep.Day, *ui);
  // Advertisements: the new day's interstitial, the banner strip, the rewards.
  if (upkeep.Day) upkeep.Day->OfferInterstitial = [] { AdPlacements::OfferInterstitial(); };
  AddStoreAds(*controller, *linker, *ui, hud);
  BuildDeliveryMarkers(world, *ctrl->GetComponent<DeliveryItems>());
  WireStore(world, *controller, hud);
  AddGoals(*controller, *ui, hud);
  ArrangeComputerUpright(*ui, hud);
  AddCheckoutPanels(*counter, hud);

  // The starter pieces: on a first launch they write the store's two
  // starting records; the store itself is then rebuilt from the records.
  GameObject* seeds = GameObject::Create("StarterFurniture");
  BuildFurniture("Shelf - Single", seeds, false);
  BuildFurniture("Fruit - Single", seeds, false);
  WireFurniture(seeds, *controller);
  Engine::Destroy(seeds);
}

void BuildMainShopScene() { BuildMainShopScene(LoadContentOrLog().Catalogue); }

}  // namespace Scenes
