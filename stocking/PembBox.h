#pragma once
// A product box (units in ordered slots) or a furniture box (one hidden piece).
#include <string>
#include <vector>

#include "core/Link.h"
#include "platform/core/GameObject.h"

class PembController;
class Dumpset;
namespace Engine {
class MeshRenderer;
class LegacyAnimation;
}  // namespace Engine

class PembBox;

// Whoever carries boxes (the player): told which box it holds, and null once
// the box is put down again; it keeps the hold state.
class BoxCarrier {
 public:
  virtual ~BoxCarrier() = default;
  virtual void Carry(PembBox* box) = 0;
};

class PembBox : public Engine::Behaviour<PembBox> {
 public:
  // Set by the scene on the box templates, so every copy has them.
  Engine::Ref<PembController> _Controller;
  Engine::Ref<Dumpset> _Dumpset;
  std::vector<Engine::Ref<Engine::GameObject>> Slots;
  Engine::Ref<Engine::GameObject> InteractedOBJ;
  Engine::Ref<Engine::GameObject> GhostOBJ;
  Engine::Ref<Engine::GameObject> InterractiveBox;
  Engine::Ref<Engine::GameObject> RenderObject;
  Engine::Ref<Engine::GameObject> ExplosionEffect;
  std::vector<Engine::Ref<Engine::GameObject>> Items;
  bool BoxInUse = false;
  bool BoxBigInislized = false;
  bool PlaceOBJECT = false;
  bool IsTranscripted = true;
  bool IsDestroyed = true;
  std::string ItemName;
  std::string IconItem;  // sprite name; the record's icon name
  std::vector<Engine::Ref<Engine::MeshRenderer>> Renders;
  Engine::Ref<Engine::LegacyAnimation> _Anim;
  Engine::Vector3 OriginalScale;
  Engine::Vector3 PosAfterMoveTo;
  Engine::Vector3 VelocityInteract;
  Engine::Vector3 RotationAxis;
  Engine::Vector3 PosToMoveInsideBig;
  // Tells apart boxes whose records would otherwise be equal; kept in the record's eighth field.
  std::string RecordTag;
  int IsUsed = 0;
  float PriceItem = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // record upkeep
  // The boxes on active objects, kept as they come and go (never by a walk of the scene).
  static const std::vector<PembBox*>& Live();
  // Live boxes of the item `itemName`.
  static int CountOf(const std::string& itemName);
  // Its record's fields (count, names, use) were changed from outside: a box at
  // rest is asleep, and looks at them again in the coming frame.
  void RecordChanged();
  // Writes the box's first record now rather than when it has settled, so a
  // new box is saved in the frame it appears (a delivery is stored until then).
  void RecordNow();
  void OnTriggerStay(Engine::Collider& other) override;  // the bin throws full boxes back

  // Picked up into `Holder` (the carrier above it is told), or put down again.
  void IsOnUses(bool mode, Engine::GameObject* Holder);
  void SetPosLocated(Engine::Vector3 Location, float FixedPositionY);
  void SetHide();
  void StartHoldBoxBig(Engine::Vector3 Pos, bool IsActive);
  void SpawnBigObject();
  void ActivateBigOutline(bool Status);
  void SetOutline(bool Status);
  void DisactivateChild();
  void CleanObject();
  Engine::Sequence LoadingAction();
  Engine::Sequence ClearTime();
  // The box's record as it last formatted it.
  const std::string& IDInformation() const { return idInformation_; }
  // Slots that hold a unit.
  int FilledSlots() const;
  // Units inside (a product box) or the ordinal among furniture boxes of its
  // item; what the record holds.
  int CountItems() const { return count_; }
  // A new or restored box's count.
  void SetCount(int count);
  // A fill moves `n` units out: the record and the count go down in one step,
  // saved in this frame.
  void TakeUnits(int n);

 private:
  // What IDInformation was last formatted from: a box at rest formats nothing.
  struct RecordInputs {
    std::string Name, Item, Icon, Tag;
    int Used = 0, Count = 0;
    Engine::Vector3 Pos, Rot;
    bool Valid = false;
  } formatted_;
  Link<BoxCarrier> carrier_;  // who picked the box up
  uint64_t seenTransform_ = 0;  // the transform version pos_ and rot_ were read at
  Engine::Vector3 pos_, rot_;
  // The record: its text, whether it is in the list yet, the pose last saved,
  // and the wait before the first save.
  std::string idInformation_;
  bool isAdded_ = false;
  Engine::Vector3 positionMe_, rotationMe_;
  float timeToCheck_ = 0.2f;
  int count_ = 0;
  int liveSlot_ = -1;  // its place in the live list
  void RefreshIDInformation(Engine::Vector3 pos, Engine::Vector3 rot);
  void AddRecord(Engine::Vector3 pos, Engine::Vector3 rot);
};
