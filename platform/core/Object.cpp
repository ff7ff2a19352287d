#include "platform/core/Object.h"

#include <mutex>
#include <new>
#include <vector>

namespace Engine::TokenPool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define SHOPFRONT_PLAIN_TOKENS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHOPFRONT_PLAIN_TOKENS 1
#endif
#endif

#ifndef SHOPFRONT_PLAIN_TOKENS
struct Free {
  Free* Next;
};
constexpr size_t kPerSlab = 2048;

// Each thread keeps the blocks it freed; a block may come back on another
// thread than the one that took it, which only moves it to that thread's list.
thread_local Free* t_free = nullptr;

Free* NewSlab() {
  static std::mutex lock;
  // Never freed: a Ref in static storage may drop its token after everything else.
  static auto* slabs = new std::vector<void*>;
  void* slab = ::operator new(kPerSlab * Size, std::align_val_t(16));
  {
    std::lock_guard<std::mutex> hold(lock);
    slabs->push_back(slab);
  }
  auto* bytes = static_cast<unsigned char*>(slab);
  Free* head = nullptr;
  for (size_t i = kPerSlab; i-- > 0;) head = new (bytes + i * Size) Free{head};
  return head;
}
#endif

}  // namespace

#ifdef SHOPFRONT_PLAIN_TOKENS
// Under the address checker every token is its own allocation, so a use after
// its end is still caught.
void* Take() { return ::operator new(Size); }
void Give(void* block) { ::operator delete(block); }
#else
void* Take() {
  if (!t_free) t_free = NewSlab();
  Free* f = t_free;
  t_free = f->Next;
  return f;
}
void Give(void* block) { t_free = new (block) Free{t_free}; }
#endif

}  // namespace Engine::TokenPool
