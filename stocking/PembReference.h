#pragma once
// A placed piece of furniture: its store record, its ghost while moved, and
// the obstacle customers walk around.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class PembController;
namespace Engine {
class MeshRenderer;
}

class PembReference : public Engine::Behaviour<PembReference> {
 public:
  Engine::Ref<PembController> _Controller;  // set by the scene on the piece's template
  Engine::Ref<Engine::GameObject> Interactable;  // model copied to make the ghost
  Engine::Ref<Engine::GameObject> MovingGhost;
  Engine::Vector3 RotationTo;
  bool IsTranscripted = true;
  std::vector<Engine::Ref<Engine::MeshRenderer>> Renders;
  Engine::Vector3 PositionMe, RotationMe;
  std::string IDIInformation;
  std::string ItemName;
  std::string IconItem;  // sprite name; furniture without one is never recorded
  float TimeToCheck = 0.2f;
  bool IsAdded = false;
  int CountItems = 0;
  int IsUsed = 0;

  void Awake() override;   // first-run furniture records
  void OnEnable() override;
  void OnDisable() override;
  // The placed pieces on active objects, kept as they come and go.
  static const std::vector<PembReference*>& Live();
  // Live pieces with the icon `icon`: a new piece's ordinal among its kind.
  static int CountOf(const std::string& icon);
  void Start() override;   // navigation obstacle
  void Update() override;  // heading upkeep
  void LateUpdate() override;  // record upkeep
  // Writes the piece's first record now (a delivered piece is saved in the frame it appears).
  void RecordNow();
  void SetPositionGhost(Engine::Vector3 POS, bool Action);
  void DropIt();
};
