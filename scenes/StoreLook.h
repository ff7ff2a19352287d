#pragma once
// The store's look: textures on its surfaces, labelled packs and boxes, the
// lamps, the front windows, contact shade along the walls, the door sign's
// faces, the computer's screen and the price tags' currency. Only looks:
// nothing here changes what the game does.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/window/Textures.h"

class PembBox;
namespace Engine {
class MeshRenderer;
}

namespace Scenes {

// Every material of the object's renderer takes the surface (tiles per metre; 0 fits each face).
void Texture(Engine::GameObject* shape, Engine::Surface surface, float tilesPerMetre = 0);
// A pack's label: the product's colour with its name on a light band.
int ProductLabel(const std::string& product, Engine::Color colour, float aspect);
// Dark ink on light colours, white on dark ones.
Engine::Color InkFor(Engine::Color background);

// The colour of the store's floor tiles, which FootShade matches.
inline constexpr unsigned kFloorTileColour = 0xB5AC9B;
// Shade on the floor round the foot of a piece standing on it (`footprint`
// across x and z, centred under its origin): floor tiles a little darker
// toward the foot, a hair above the floor.
void FootShade(Engine::GameObject* piece, Engine::Vector3 footprint);
// Shade round the bottom of a box, wherever it rests.
void BoxShade(Engine::GameObject* box, Engine::Vector3 size);

// Dresses the main scene after it is built: surfaces, lamps, windows, contact shade, sign faces,
// screen, racks.
void DressStore(Engine::GameObject* world);
// Price tags in the store show their currency.
void ShowPriceCurrency();

// Shows the product of a box on its label once the box has been filled.
class BoxLabel final : public Engine::Behaviour<BoxLabel> {
 public:
  Engine::Ref<PembBox> Box;
  // The label on the front and back, and the one on the ends, with their widths over heights.
  Engine::Ref<Engine::MeshRenderer> Face, End;
  float Aspect = 2, EndAspect = 2;

  void Start() override { Refresh(); }
  void LateUpdate() override;

 private:
  void Refresh();
  Engine::Ref<Engine::GameObject> shown_;
};

// The door sign is two plates at a right angle: only the one turned to face
// the way the sign faced at first shows, so the other's letters never cross
// it (seen from aside, both would). It swaps half way through a turn.
class SignFaces final : public Engine::Behaviour<SignFaces> {
 public:
  Engine::Ref<Engine::MeshRenderer> Closed, Open;

  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Quaternion start_;
};

}  // namespace Scenes
