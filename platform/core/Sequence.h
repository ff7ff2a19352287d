#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Engine::Sequence Blink() {
//     co_await Engine::WaitSeconds(0.5f);   // scaled time, frozen at time scale 0
//     co_await Engine::WaitRealSeconds(1);  // real time
//     co_await Engine::NextFrame();
//     co_await Engine::EndOfFrame();
//     co_await Engine::WaitUntil([&] { return ready; });
//     co_await OtherSequence();             // runs nested, resumes when it ends
//   }
//   StartSequence(Blink());
//
// A sequence runs at once up to its first wait. It stops when its owner is
// destroyed or its object deactivated, or when stopped by handle.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser toolchain's library still keeps coroutines under experimental;
// its compiler finds the traits there.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct SequenceRecord;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceRecord* Record = nullptr;
    std::coroutine_handle<> Parent;
    std::exception_ptr Error;
    Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { Destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Destroy(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return bool(handle_); }

  // Awaiting a sequence runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };

struct SequenceWait {
  WaitKind Kind;
  double Seconds = 0;
  std::function<bool()> Condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

inline SequenceWait NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline SequenceWait EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline SequenceWait WaitSeconds(double s) { return {WaitKind::ScaledSeconds, s, {}}; }
inline SequenceWait WaitRealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline SequenceWait WaitUntil(std::function<bool()> c) { return {WaitKind::Until, 0, std::move(c)}; }

// Names a running sequence, so that it can be stopped. Zero is none.
struct SequenceHandle {
  uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace Engine
