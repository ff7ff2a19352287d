#pragma once
// A pointer to engine-side state that copies never share: a copy starts empty.
// Components hold their physics handles in one, so Instantiate gives the copy
// fresh runtime state while the field values are copied as usual.
namespace Engine {

template <class T>
class FreshPtr {
 public:
  FreshPtr() = default;
  FreshPtr(const FreshPtr&) {}
  FreshPtr& operator=(const FreshPtr&) { return *this; }
  FreshPtr& operator=(T* p) { p_ = p; return *this; }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace Engine
