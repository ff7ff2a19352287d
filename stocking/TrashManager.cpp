/*
 * Notes the Box-tagged object touching the trigger and keeps it after it leaves.
 */
#include "stocking/TrashManager.h"

#include "platform/physics/Collider.h"

void TrashManager::OnTriggerStay(Engine::Collider& other) {
  if (other.Owner()->Tag == "Box") obj = other.Owner();
}
