#pragma once
// A reference to a component by an interface it implements, so a lower layer
// can hold a collaborator the scene hands it from a layer above. Like a Ref it
// reads as null once the component is gone, and a copied tree points it at the copy.
#include <cstddef>
#include <type_traits>

#include "platform/core/Component.h"

template <class I>
class Link {
 public:
  Link() = default;
  Link(std::nullptr_t) {}
  // From the component itself or from the interface it was found by.
  template <class C>
  Link(C* c) : ref_(AsComponent(c)) {}
  template <class C>
  Link& operator=(C* c) {
    ref_ = AsComponent(c);
    return *this;
  }
  Link& operator=(std::nullptr_t) {
    ref_ = nullptr;
    return *this;
  }

  I* Get() const { return dynamic_cast<I*>(ref_.Get()); }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  template <class C>
  static Engine::Component* AsComponent(C* c) {
    if constexpr (std::is_base_of_v<Engine::Component, C>) return c;
    else return dynamic_cast<Engine::Component*>(c);
  }
  Engine::Ref<Engine::Component> ref_;
};
