/*
 * Keeps the scene's object tree: active states, sibling order, name lookups and lazily worked out
 * world poses. Creation, adoption, cloning and destruction are handed to the current Runtime,
 * while local transforms and child links stay on the objects. A transform change goes through
 * Touch, which stamps a version, marks the cached poses below as stale and records the object for
 * move tracking; the pose is rebuilt from the parent's when next read. Counters shared by all
 * objects let callers compare versions instead of walking the tree.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace Engine {
namespace {
uint64_t g_transformClock = 1;
// A count, so several trackers can overlap; moves are recorded while it is above zero.
int g_trackMoves = 0;
// An object's movedSlot_ means something only while its movedEpoch_ equals this, so raising it
// forgets all recorded slots at once.
uint64_t g_movedEpoch = 1;
std::vector<GameObject*> g_moved;
uint64_t g_hierarchyClock = 1;
uint64_t g_siblingOrder = 1;
}  // namespace

uint64_t HierarchyVersion() { return g_hierarchyClock; }
uint64_t SiblingOrderVersion() { return g_siblingOrder; }
namespace {
const GameObject* RootOf(const GameObject* o) {
  while (o->Parent()) o = o->Parent();
  return o;
}
}  // namespace

// Stamps the root, so a cache built on one tree survives changes in another. A null object raises
// only the global clock; changes of active state pass shape as false and leave the shape version
// alone.
void BumpHierarchyVersion(const GameObject* changed, bool shape) {
  ++g_hierarchyClock;
  if (!changed) return;
  auto* root = const_cast<GameObject*>(RootOf(changed));
  root->treeVersion_ = g_hierarchyClock;
  if (shape) root->shapeVersion_ = g_hierarchyClock;
}

uint64_t TreeVersion(const GameObject& obj) { return RootOf(&obj)->treeVersion_; }
uint64_t TreeShapeVersion(const GameObject& obj) { return RootOf(&obj)->shapeVersion_; }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Runtime::Current().NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return Runtime::Current().NewObject(std::move(name), nullptr, true);
}

GameObject::~GameObject() {
  // An object dying between its move and the next TakeMoved leaves a null in the list, so readers
  // must skip nulls. A list already taken is not touched here.
  if (movedEpoch_ == g_movedEpoch && movedSlot_ < g_moved.size() && g_moved[movedSlot_] == this)
    g_moved[movedSlot_] = nullptr;
}

bool GameObject::IsPersistent() const {
  const GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r->persistent_;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) BumpHierarchyVersion(this, false);
  if (changed && !template_ && Runtime::Exists()) {
    if (now) Runtime::Current().OnActivated(this);
    else Runtime::Current().OnDeactivated(this);
  }
  // Index loop: callbacks may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::GetChild(int i) const {
  return i >= 0 && i < int(children_.size()) ? children_[size_t(i)] : nullptr;
}

int GameObject::SiblingIndex() const {
  if (!parent_) {
    auto& roots = Runtime::Current().Roots();
    return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
  }
  auto& c = parent_->children_;
  return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void GameObject::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& c = parent_->children_;
  BumpHierarchyVersion(this);
  ++g_siblingOrder;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  // Clamped after the removal, so the index counts the other siblings: with A, B, C, moving A to 5
  // clamps to 2 and gives B, C, A.
  i = std::clamp(i, 0, int(c.size()));
  c.insert(c.begin() + i, this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
  // Parenting to itself or to a descendant would close a loop, and the walks up to the root would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose must be read before Adopt, while the old parent still defines it.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  Runtime::Current().Adopt(this, parent);
  if (keepWorldPose) {
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 2 under a parent of scale 4 becomes local 0.5. A parent axis of zero cannot be
    // divided out, so that axis keeps the world value.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    SetRotation(wr);
    SetPosition(wp);
  }
  // Needed even when the local values are kept, since the same values under a new parent give
  // another world pose.
  Touch();
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// An empty path gives the object itself. Each step takes the first live child of that name and
// never backtracks: with two children "Top", "Top/Flap" fails if only the second has "Flap".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (!ch->IsDestroying() && ch->Name == head) { next = ch; break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

// Depth first, so a match deep under an earlier child wins over a direct child that comes later.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto* ch : children_) {
    if (ch->IsDestroying()) continue;
    if (ch->Name == name) return ch;
    if (GameObject* g = ch->FindDeep(name)) return g;
  }
  return nullptr;
}

GameObject* GameObject::Root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

std::string GameObject::Path() const {
  std::string p = Name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->Name + "/" + p;
  return p;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// ---- transform

void GameObject::Touch() {
  version_ = ++g_transformClock;
  MarkPoseStale();
  if (moveSleepers_ > 0) Runtime::Current().WakeMovers(this);
  // The epoch test lists an object once per batch however often it moves. Children carried along
  // are not listed.
  if (g_trackMoves > 0 && movedEpoch_ != g_movedEpoch) {
    movedEpoch_ = g_movedEpoch;
    movedSlot_ = g_moved.size();
    g_moved.push_back(this);
  }
}

void GameObject::TrackMoves(bool on) {
  g_trackMoves += on ? 1 : -1;
  if (g_trackMoves <= 0) {
    g_trackMoves = 0;
    g_moved.clear();
    ++g_movedEpoch;
  }
}

void GameObject::TakeMoved(std::vector<GameObject*>& out) {
  out.clear();
  out.swap(g_moved);  // both keep their room: no allocation once the scene runs
  ++g_movedEpoch;
}

uint64_t GameObject::TransformClock() { return g_transformClock; }

// The clock only rises, so a later move of any ancestor shows: own version 5 under a parent at 9
// reads 9.
uint64_t GameObject::TransformVersion() const {
  uint64_t v = version_;
  for (const GameObject* o = parent_; o; o = o->parent_) v = std::max(v, o->version_);
  return v;
}

void GameObject::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  const WorldPoseCache& p = Pose();
  position = p.Position;
  rotation = p.Rotation;
  scale = p.Scale;
}

// Root first, each level from its parent's pose: the sums a walk down from the
// root would do, in its order, so a pose reads the same kept or worked out.
void GameObject::RefreshPose() const {
  if (!parent_) {
    pose_ = {localPos_, localRot_, localScale_};
  } else {
    const WorldPoseCache& up = parent_->Pose();
    // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 1 * 2 + 10 = 12.
    pose_.Position = up.Rotation * Vector3::Scale(localPos_, up.Scale) + up.Position;
    pose_.Rotation = (up.Rotation * localRot_).Normalized();
    pose_.Scale = Vector3::Scale(up.Scale, localScale_);
  }
  poseStale_ = false;
}

void GameObject::MarkPoseStale() {
  // Holds because a pose is refreshed only after its parent's; a fresh child under a stale parent
  // would be missed here.
  if (poseStale_) return;  // so is everything below
  poseStale_ = true;
  for (GameObject* ch : children_) ch->MarkPoseStale();
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
  Vector3 pos, scale;
  Quaternion rot;
  WorldPose(pos, rot, scale);
  return rot * Vector3::Scale(local, scale) + pos;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
  // Undoes the steps of TransformPoint in reverse: world x = 12 under that parent gives (12 - 10)
  // / 2 = 1. An axis of zero scale yields 0.
  Vector3 d = Rotation().Inverse() * (world - Position());
  Vector3 s = LossyScale();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void GameObject::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void GameObject::SetRotation(Quaternion q) {
  SetLocalRotationNormalized(parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized());
}

void GameObject::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

// The turn is multiplied on the right, so it is about the object's own axes.
void GameObject::Rotate(Vector3 e) { SetLocalRotation(localRot_ * Quaternion::Euler(e)); }

// ---- components

void GameObject::Attach(std::unique_ptr<Component> c) {
  BumpHierarchyVersion(this);
  Component* raw = c.get();
  // The owner is set before the runtime hears of the component.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  Runtime::Current().OnComponentAttached(raw);
}

void Destroy(GameObject* obj) {
  if (obj) Runtime::Current().RequestDestroy(obj);
}
void Destroy(Component* c) {
  if (c) Runtime::Current().RequestDestroy(c);
}
void Destroy(GameObject* obj, float seconds) {
  if (obj) Runtime::Current().RequestDestroy(obj, seconds);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return Runtime::Current().CloneTree(original, parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, GameObject* parent) {
  return Runtime::Current().CloneTree(original, parent, &position, &rotation);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (obj) Runtime::Current().MarkPersistent(obj);
}

}  // namespace Engine
