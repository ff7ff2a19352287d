/*
 * Keeps a placed piece in the save and lets it be moved by way of a ghost. LateUpdate waits out
 * TimeToCheck, has RecordNow write the first record, and after that saves again when the pose
 * differs from the last one it saved. SetPositionGhost swaps the piece for a copy of its model,
 * and DropIt brings the piece back at the copy's pose, which LateUpdate then saves if it changed.
 */
#include "stocking/PembReference.h"

#include "platform/core/LiveList.h"

#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/StoreRecords.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/window/MeshRenderer.h"
#include "stocking/Ghost.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;

void PembReference::OnEnable() { Engine::LiveList<PembReference>::Of().Add(this); }

void PembReference::OnDisable() { Engine::LiveList<PembReference>::Of().Remove(this); }

const std::vector<PembReference*>& PembReference::Live() { return Engine::LiveList<PembReference>::Of().All(); }

int PembReference::CountOf(const std::string& icon) {
  int n = 0;
  for (const PembReference* r : Live()) n += r->IconItem == icon;
  return n;
}

void PembReference::Awake() {
  // The starter pieces write their records on a first launch.
  Kestrovanil::StoreRecords::AddFirstLaunchRecord(Owner()->Name);
}

// An obstacle already on the piece is kept as it is. Otherwise one is sized from a box collider,
// found on inactive children too; a piece without such a collider gets none.
void PembReference::Start() {
  if (Owner()->GetComponent<Engine::NavMeshObstacle>()) return;
  if (auto* box = Owner()->GetComponentInChildren<Engine::BoxCollider>(true)) {
    auto* ob = Owner()->AddComponent<Engine::NavMeshObstacle>();
    ob->Carving = true;
    ob->Center = box->Center;
    ob->Size = box->Size;
  }
}

void PembReference::Update() {
  // Stops while a ghost exists, so a turn given to RotationTo during the move is not overwritten
  // by the piece's old heading.
  if (!MovingGhost) RotationTo = {0, Owner()->EulerAngles().y, 0};
}

void PembReference::RecordNow() {
  if (IsAdded || IconItem.empty() || !_Controller) return;
  GameObject* self = Owner();
  const Engine::Vector3 pos = self->Position(), rot = self->EulerAngles();
  // A restored piece already carries the text it was loaded from and passes that on; only a new
  // piece composes its own.
  if (IDIInformation.empty())
    IDIInformation = self->Name + "/" + ItemName + "/" + IconItem + "/" + std::to_string(IsUsed) + "/" +
                     std::to_string(CountItems) + "/" + PembBackend::FormatVector3(pos) + "/" +
                     PembBackend::FormatVector3(rot);
  Kestrovanil::StoreRecords::AddDataObject(IDIInformation);
  // The rows load their data only after the furniture's own record has been added.
  if (auto* shelf = self->GetComponent<PembShelf>())
    for (auto& row : shelf->Shelfs)
      if (row) row->LoadShelfData();
  Kestrovanil::StoreRecords::SaveDataObject(self->Name, IconItem, ItemName, CountItems, IDIInformation, pos, rot);
  IsAdded = true;
}

void PembReference::LateUpdate() {
  if (TimeToCheck > 0) {
    TimeToCheck -= Engine::Time::DeltaTime();
    return;
  }
  if (IconItem.empty() || !_Controller) return;
  if (!IsAdded) return RecordNow();
  GameObject* self = Owner();
  const Engine::Vector3 pos = self->Position(), rot = self->EulerAngles();
  if (Engine::Vector3::ApproxEqual(pos, PositionMe) && Engine::Vector3::ApproxEqual(rot, RotationMe)) return;
  // The piece stays active between the call that makes the ghost and the next one, which hides it;
  // no pose is saved in between.
  if (MovingGhost) return;
  Kestrovanil::StoreRecords::SaveDataObject(self->Name, IconItem, ItemName, CountItems, IDIInformation, pos, rot);
  PositionMe = pos;
  RotationMe = rot;
}

// The first call only makes the ghost where the piece stands; later calls hide the piece and move
// the ghost. The height of POS is ignored in favour of a fixed one. Hiding also takes the piece
// out of Live, so CountOf leaves it out until DropIt.
void PembReference::SetPositionGhost(Engine::Vector3 POS, bool) {
  if (!MovingGhost) {
    if (!Interactable) return;
    MovingGhost = Engine::Instantiate(Interactable.Get(), Owner()->Position(), Engine::Quaternion::Euler(RotationTo));
    Renders.clear();
    for (auto* r : MovingGhost->GetComponentsInChildren<Engine::MeshRenderer>(true)) Renders.push_back(r);
    return;
  }
  MovingGhost->SetActive(true);
  Owner()->SetActive(false);
  MovingGhost->SetPosition({POS.x, 0.2420732f, POS.z});
  MovingGhost->SetEulerAngles(RotationTo);
  auto* col = MovingGhost->GetComponentInChildren<Engine::Collider>(true);
  if (!col) return;
  RefreshGhost(*col, Renders, IsTranscripted, _Controller.Get());
}

void PembReference::DropIt() {
  if (!MovingGhost) return;
  GameObject* ghost = MovingGhost.Get();
  ghost->SetParent(nullptr);
  Owner()->SetPosition(ghost->Position());
  Owner()->SetEulerAngles(ghost->EulerAngles());
  Owner()->SetActive(true);
  if (PembAudioManager* audio = _Controller ? _Controller->Audio.Get() : nullptr) audio->StartBigBox();
  Engine::Destroy(ghost);
  // With the reference cleared, Update follows the piece's heading again and the next
  // SetPositionGhost makes a new ghost.
  MovingGhost = nullptr;
}
