/*
 * Makes sure a unit has a collider, and answers the checkout's scan trigger with a sound and a
 * rigidbody.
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
  // The scanner is recognised by its exact object name; other triggers leave the unit as it is.
  if (other.Owner()->Name != "ScanTrigger") return;
  if (auto* fx = Engine::FindObjectIncludingInactive("etfx_explosion_scan"))
    if (auto* audio = fx->GetComponent<Engine::AudioSource>()) audio->Play();
  if (!Owner()->GetComponent<Engine::Rigidbody>()) Owner()->AddComponent<Engine::Rigidbody>();
}
