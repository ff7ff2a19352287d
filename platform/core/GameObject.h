#pragma once
// Scene objects: a node of the scene tree with a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

// Bumped whenever the scene's structure changes: an object made, moved in the
// tree, shown, hidden or destroyed, a component added, enabled or disabled.
// Caches of the scene (the UI's walk order) rebuild on it.
uint64_t HierarchyVersion();
class GameObject;
// Bumps it for a change at `changed` (null: somewhere), which also stamps the
// tree `changed` is in: a cache of one tree (a canvas) keeps across the rest.
// `shape` false: an object only shown or hidden.
void BumpHierarchyVersion(const GameObject* changed = nullptr, bool shape = true);
// The version at the last change in the tree `obj` is in.
uint64_t TreeVersion(const GameObject& obj);
// The same, leaving out objects shown or hidden: the tree's shape.
uint64_t TreeShapeVersion(const GameObject& obj);
// Bumped when an object takes another place among its siblings
// (SetSiblingIndex). Objects join at the end and a reparent touches the
// transform, so with transform versions this tells a cache of scene order
// when to sort again.
uint64_t SiblingOrderVersion();

class GameObject final : public Object {
 public:
  // Creates a live object in the current scene (or under `parent`).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Creates a template: never updated, never found, only copied by Instantiate.
  static GameObject* CreateTemplate(std::string name);

  std::string Name;
  std::string Tag = "Untagged";
  int Layer = 0;

  // ---- active state
  void SetActive(bool on);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  bool IsTemplate() const { return template_; }
  bool IsPersistent() const;  // survives scene changes

  // ---- hierarchy
  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  int ChildCount() const { return int(children_.size()); }
  GameObject* GetChild(int i) const;  // null when out of range
  int SiblingIndex() const;
  void SetSiblingIndex(int i);
  // Keeps the world pose by default, like moving an object in an editor.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  // A direct child by name, or a path of names "a/b/c" below this object.
  GameObject* Find(std::string_view path) const;
  // The first descendant of that name, depth first.
  GameObject* FindDeep(std::string_view name) const;
  GameObject* Root();
  std::string Path() const;  // "Root/Child/Leaf"
  bool IsChildOf(const GameObject* ancestor) const;

  // ---- transform (local values relative to the parent)
  Vector3 LocalPosition() const { return localPos_; }
  Quaternion LocalRotation() const { return localRot_; }
  Vector3 LocalScale() const { return localScale_; }
  // Setting what is already there is no move: nothing downstream redoes its work.
  void SetLocalPosition(Vector3 p) { if (!(p == localPos_)) { localPos_ = p; Touch(); } }
  void SetLocalRotation(Quaternion q) { SetLocalRotationNormalized(q.Normalized()); }
  void SetLocalScale(Vector3 s) { if (!(s == localScale_)) { localScale_ = s; Touch(); } }
  Vector3 LocalEulerAngles() const { return localRot_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // The world pose is kept once worked out, until this object or one above it
  // moves (or it is reparented); a move marks what is below as stale.
  Vector3 Position() const { return Pose().Position; }
  Quaternion Rotation() const { return Pose().Rotation; }
  Vector3 LossyScale() const { return Pose().Scale; }
  void WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());
  void Rotate(Vector3 eulerDegrees);  // in local space
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }  // in world space
  // Bumped whenever this object's or an ancestor's transform changes;
  // physics uses it to follow objects moved by code.
  uint64_t TransformVersion() const;
  // Advances whenever any object's transform changes.
  static uint64_t TransformClock();
  // While a follower (the physics) tracks moves, every object whose own transform
  // changes is listed once until the next TakeMoved(); its descendants moved with
  // it. Objects destroyed meanwhile read as null. Calls nest.
  static void TrackMoves(bool on);
  static void TakeMoved(std::vector<GameObject*>& out);
  // Colliders and navigation obstacles the physics keeps for this object: a walk
  // over moved objects looks at the components only where there are some.
  int PhysicsParts = 0;
  // Agents and obstacles the navigation keeps for it, so a destroyed object is
  // searched for them only where there are some.
  int NavParts = 0;
  uint64_t PhysicsWalk = 0;  // the physics' last walk over what moved that met it
  // Its own and its descendants' PhysicsParts, as of the tree's version
  // PhysicsBelowKey: the walk skips a customer's limbs and clothes.
  int PhysicsBelow = 0;
  uint64_t PhysicsBelowKey = ~uint64_t(0);

  // ---- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  ~GameObject() override;

 private:
  friend class Runtime;
  friend void BumpHierarchyVersion(const GameObject*, bool);
  friend uint64_t TreeVersion(const GameObject&);
  friend uint64_t TreeShapeVersion(const GameObject&);
  GameObject() = default;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    GetComponents(out);
    for (auto* ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  struct WorldPoseCache {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale = Vector3::One();
  };
  const WorldPoseCache& Pose() const {
    if (poseStale_) RefreshPose();
    return pose_;
  }
  void RefreshPose() const;
  void MarkPoseStale();
  void Attach(std::unique_ptr<Component> c);
  void Touch();
  void SetLocalRotationNormalized(Quaternion q) { if (!(q == localRot_)) { localRot_ = q; Touch(); } }
  void RefreshActive(bool parentActive);

  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vector3 localPos_;
  Quaternion localRot_;
  Vector3 localScale_ = Vector3::One();
  uint64_t version_ = 1;
  // Stale here means stale everywhere below: working a pose out works out the
  // parents' first.
  mutable WorldPoseCache pose_;
  mutable bool poseStale_ = true;
  uint64_t movedEpoch_ = 0;  // the list of moves this object is in, and where
  size_t movedSlot_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool template_ = false;
  bool persistent_ = false;
  // On a root: the last change in its tree, and the last one not a show or hide.
  uint64_t treeVersion_ = 0, shapeVersion_ = 0;
  int moveSleepers_ = 0;         // components asleep until it moves
};

// Deferred to the end of the frame. Destroying an object destroys its subtree.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* obj, float seconds);
// Deep copy of a tree with its components and their field values. References
// into the copied tree point into the copy; references outside stay as they were.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
// Keeps the object's tree alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace Engine
