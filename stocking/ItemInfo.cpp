/*
 * Gives a unit a collider if it has none and, when it enters the trigger named ScanTrigger, plays
 * that trigger's sound and makes sure the unit has a rigidbody.
 */
#include "stocking/ItemInfo.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/window/AudioSource.h"

void ItemInfo::Start() {
  if (!Owner()->GetComponent<Engine::Collider>()) Owner()->AddComponent<Engine::BoxCollider>();
}

void ItemInfo::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner()->Name != "ScanTrigger") return;
  // The scanner carries its own beep.
  if (auto* audio = other.Owner()->GetComponent<Engine::AudioSource>()) audio->Play();
  // A second scan finds the body already there and adds none.
  if (!Owner()->GetComponent<Engine::Rigidbody>()) Owner()->AddComponent<Engine::Rigidbody>();
}
