#pragma once
// Bookkeeping of one running sequence (internal to the runtime).
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace Engine {

class Component;

struct SequenceRecord {
  uint64_t Id = 0;
  Component* Owner = nullptr;
  std::shared_ptr<LifeToken> OwnerToken;  // the owner is gone when this reads null
  Sequence::Handle Root;
  Sequence::Handle Leaf;  // the innermost nested sequence, the one to resume
  WaitKind Kind = WaitKind::None;
  double WakeAt = 0;
  uint64_t SuspendFrame = 0;
  std::function<bool()> Until;
  bool Running = false;
  bool Finished = false;
};

}  // namespace Engine
