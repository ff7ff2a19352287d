#pragma once
// Identity and safe references for everything that lives in a scene.
// A Ref reads as null once its target is destroyed, so nothing dangles.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct LifeToken {
  Object* Target = nullptr;
};

namespace TokenPool {
// Blocks of at most Size bytes, kept for reuse rather than handed back to the
// heap: a store of ten thousand boxes makes and drops a million tokens, and
// the heap's tidying of that many small blocks at a quit outweighs the rest.
inline constexpr size_t Size = 32;
void* Take();
void Give(void* block);

template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(size_t n) {
    if (n == 1 && sizeof(T) <= Size && alignof(T) <= 16) return static_cast<T*>(Take());
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (n == 1 && sizeof(T) <= Size && alignof(T) <= 16) Give(p);
    else ::operator delete(p);
  }
  template <class U>
  bool operator==(const Allocator<U>&) const { return true; }
};
}  // namespace TokenPool

class Object {
 public:
  Object() : token_(std::allocate_shared<LifeToken>(TokenPool::Allocator<LifeToken>{}, LifeToken{this})) {}
  // A copy is a new object with an identity of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->Target = nullptr; }

  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  // True from the moment Destroy is asked for until the object is gone.
  bool IsDestroying() const { return destroying_; }

 protected:
  void MarkDestroying() { destroying_ = true; }
  friend class Runtime;

 private:
  std::shared_ptr<LifeToken> token_;
  bool destroying_ = false;
};

class RefBase;

// While a tree is copied, every Ref copied along with it is noted here, so that
// references into the copied tree can be pointed at the copy afterwards.
class CloneContext {
 public:
  static CloneContext* Current;
  std::vector<RefBase*> Copied;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : token_(o ? o->Token() : nullptr) {}
  RefBase(const RefBase& o) : token_(o.token_) {
    if (CloneContext::Current) CloneContext::Current->Copied.push_back(this);
  }
  RefBase(RefBase&&) noexcept = default;
  RefBase& operator=(const RefBase&) = default;
  RefBase& operator=(RefBase&&) noexcept = default;

  Object* Target() const { return token_ ? token_->Target : nullptr; }
  void Retarget(const Object* o) { token_ = o ? o->Token() : nullptr; }
  void Reset() { token_.reset(); }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  Ref& operator=(T* p) { Retarget(p); return *this; }
  Ref& operator=(std::nullptr_t) { Reset(); return *this; }

  T* Get() const { return static_cast<T*>(Target()); }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Target() != nullptr; }
};

}  // namespace Engine
