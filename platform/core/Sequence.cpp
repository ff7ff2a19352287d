/*
 * Links nested sequences and records what a suspended one is waiting for. Awaiting a child makes
 * it the record's Leaf, a wait stores its wake time or condition there, and finishing hands
 * control back to the parent.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Runtime.h"
#include "platform/core/SequenceRecord.h"

namespace Engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.Parent) {
    auto parent = Handle::from_address(p.Parent.address());
    if (p.Record) p.Record->Leaf = parent;
    // Returning the handle resumes the parent directly, without nesting resume calls on the stack.
    return parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.Record = parent.promise().Record;
  child.Parent = parent;
  if (child.Record) child.Record->Leaf = handle_;
  return handle_;
}

void Sequence::await_resume() {
  // An exception stored by the child surfaces here, inside the parent's co_await.
  if (handle_ && handle_.promise().Error) std::rethrow_exception(handle_.promise().Error);
}

void SequenceWait::await_suspend(Sequence::Handle h) {
  SequenceRecord* r = h.promise().Record;
  if (!r) return;
  const auto& clock = Runtime::Current().GetClock();
  r->Leaf = h;
  r->Kind = Kind;
  r->SuspendFrame = clock.Frame;
  if (Kind == WaitKind::ScaledSeconds) r->WakeAt = clock.Time + Seconds;
  if (Kind == WaitKind::RealSeconds) r->WakeAt = clock.Real + Seconds;
  if (Kind == WaitKind::Until) r->Until = std::move(Condition);
}

}  // namespace Engine
