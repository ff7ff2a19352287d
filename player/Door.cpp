/*
 * Swings a door or the store's sign between two poses and keeps its state in the object's name.
 * Start derives the swing angle from the scene's name, Interact calls CheckDoor, and that starts
 * the LoadingDoor sequence and renames the object. Start has to run before the first swing,
 * because the rename wipes out the name the angle comes from.
 */
#include "player/Door.h"

#include <algorithm>
#include <cctype>

#include "core/PembController.h"
#include "core/PembUI.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/AudioSource.h"

namespace Kestrovanil::Helper {
namespace {

void PlaySound(Engine::AudioSource* sound) {
  if (sound) sound->Play();
}

// Normalised linear blend of two rotations.
Engine::Quaternion Nlerp(Engine::Quaternion a, Engine::Quaternion b, float t) {
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative makes the blend take the shorter way round.
  if (Engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                            a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace

void Door::Start() {
  std::string lower = Owner()->Name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  TargetRotation = lower.find('+') != std::string::npos ? 90.f : -90.f;
  // This exact name overrides the plus-sign rule above.
  if (Owner()->Name == "DoorOpener") TargetRotation = 180.f;
}

void Door::CheckDoor() {
  // Any name other than "dooropen" counts as closed, including the one given by the scene, so the
  // first use opens.
  const bool opening = Owner()->Name != "dooropen";
  StartSequence(LoadingDoor(opening));
  Owner()->Name = opening ? "dooropen" : "doorclose";
}

void Door::Interact(PembController* store) {
  // Worked out before CheckDoor, which changes the name tested here.
  const bool opensTheStore =
      Owner()->Name != "dooropen" && Owner()->ChildCount() > 0 && Owner()->GetChild(0)->Name == "CloseStatus";
  CheckDoor();
  // The tutorial's step is opening the store with the sign, not any door on the way.
  if (store && opensTheStore) store->TutorialStepDone(9);
}

Engine::Sequence Door::LoadingDoor(bool Status) {
  Engine::GameObject* self = Owner();
  const Engine::Quaternion start = self->LocalRotation();
  Engine::Vector3 e = self->LocalEulerAngles();
  // Closing subtracts what opening added: with an angle of 90, a yaw of 0 goes to 90 and back to
  // 0.
  e.y += Status ? TargetRotation : -TargetRotation;
  const Engine::Quaternion end = Engine::Quaternion::Euler(e);
  if (self->ChildCount() > 0) {
    if (self->GetChild(0)->Name == "CloseStatus") {
      PlaySound((Status ? OpenSound : CloseSound).Get());
      if (Store) Store->SetStoreClosed(!Status);
    } else {
      PlaySound((Status ? OpenSound : CloseSound).Get());
    }
  }
  for (float elapsed = 0;;) {
    elapsed += Engine::Time::DeltaTime();
    // The last step sets the exact end pose instead of a blend. At 0.02 s a frame the swing takes
    // about 35 frames.
    if (elapsed >= 0.7f) {
      self->SetLocalRotation(end);
      co_return;
    }
    self->SetLocalRotation(Nlerp(start, end, std::clamp(elapsed / 0.7f, 0.f, 1.f)));
    co_await Engine::NextFrame();
  }
}

}  // namespace Kestrovanil::Helper
