/*
 * Connects a component to the current runtime, which carries out enabling, sleeping and sequences.
 * Enabling and sleeping tolerate a missing runtime, while the sequence calls need one to exist.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Done before the early return, so the change is recorded even without a runtime.
  BumpHierarchyVersion(owner_);
  if (!owner_ || !Runtime::Exists()) return;
  auto& rt = Runtime::Current();
  // Switching on under an inactive object only sets the flag; switching off is passed on whether
  // or not the object is active.
  if (on && owner_->ActiveInHierarchy()) rt.EnableComponent(this);
  if (!on) rt.DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy() && !owner_->IsTemplate();
}

SequenceHandle Component::StartSequence(Sequence s) { return Runtime::Current().StartSequence(this, std::move(s)); }
void Component::StopSequence(SequenceHandle h) { Runtime::Current().StopSequence(h); }
void Component::StopAllSequences() { Runtime::Current().StopSequencesOf(this); }

void Component::Sleep(bool untilMoved) {
  if (owner_ && Runtime::Exists()) Runtime::Current().SleepComponent(this, untilMoved);
}
void Component::Wake() {
  if (sleeping_ && Runtime::Exists()) Runtime::Current().WakeComponent(this);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the raw name is used. The buffer comes from malloc, hence the free below,
  // which accepts null.
  std::string name = status == 0 && d ? d : mangled;
  std::free(d);
  // Namespaces are noise in dumps: "Engine::BoxCollider" reads as "BoxCollider".
  auto pos = name.rfind("::");
  return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace Engine
