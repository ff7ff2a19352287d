#pragma once
// The base of every behaviour attached to a scene object.
//
// Call order (see docs/architecture.md): Awake when the object is first active,
// OnEnable, Start before the first Update, then each frame FixedUpdate (0..n
// times at 50 Hz), Update, sequences, LateUpdate, end-of-frame sequences;
// OnDisable and OnDestroy at the end.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace Engine {

class GameObject;
class Collider;

// What a component tells about itself in a scene dump.
class DumpFields {
 public:
  virtual ~DumpFields() = default;
  virtual void Text(std::string_view key, std::string_view value) = 0;
  virtual void Number(std::string_view key, double value) = 0;
  virtual void Flag(std::string_view key, bool value) = 0;
};

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the field values, never the runtime state.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override;

  GameObject* Owner() const { return owner_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  // Runs the sequence at once up to its first wait.
  SequenceHandle StartSequence(Sequence s);
  void StopSequence(SequenceHandle h);
  void StopAllSequences();

  // Stops the per-frame calls until Wake(): a component with nothing to do then
  // costs the frame loop nothing. With `untilMoved`, its object's next own move
  // (a transform set on it, a new parent) wakes it too.
  void Sleep(bool untilMoved = false);
  void Wake();
  bool Sleeping() const { return sleeping_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts, delivered at the physics step to both objects' components.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // A pointer press on the object in the world (not over UI).
  virtual void OnTap() {}

  virtual void Describe(DumpFields&) const {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Readable type name, for dumps and logs.
  std::string TypeName() const;

  // Which per-frame calls the concrete type has: the frame loop visits only those.
  enum Phase : uint8_t { PhaseFixed = 1, PhaseUpdate = 2, PhaseLate = 4 };
  virtual uint8_t TickPhases() const { return PhaseFixed | PhaseUpdate | PhaseLate; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered and OnDisable still owed
  bool startQueued_ = false;
  uint8_t phases_ = 0;
  bool sleeping_ = false;
  bool listed_ = false;      // in the runtime's ticking list (a sleeper leaves it at the frame's end)
  bool wakeOnMove_ = false;
  uint64_t tickOrder_ = 0;   // its place in the ticking list
};

// Base for concrete components: supplies the copy used by Instantiate.
//   class PembBox : public Engine::Behaviour<PembBox> { ... };
//   class BoxCollider : public Engine::Behaviour<BoxCollider, Collider> { ... };
template <class Self, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  // A call inherited from Component itself does nothing, so it is left out.
  uint8_t TickPhases() const override {
    using Noop = void (Component::*)();
    return uint8_t((std::is_same_v<decltype(&Self::FixedUpdate), Noop> ? 0 : Component::PhaseFixed) |
                   (std::is_same_v<decltype(&Self::Update), Noop> ? 0 : Component::PhaseUpdate) |
                   (std::is_same_v<decltype(&Self::LateUpdate), Noop> ? 0 : Component::PhaseLate));
  }
};

}  // namespace Engine
