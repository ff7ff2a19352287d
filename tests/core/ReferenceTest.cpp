// Safe references, deep copies and world poses.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/HeadlessWorld.h"

namespace {

// Builds small object trees and checks what references, copies, world poses, lookups and
// destruction make of them. A test loads a scene, changes the tree, and calls Step where an effect
// waits for the end of a frame. Slotted is the probe put on objects: it points at things inside
// and outside its own tree and counts its wake-ups, which shows what a copy shares with its source
// and when it came alive. Whether something destroyed is gone is asked of a Ref or a lookup, not
// of the raw pointer.
class Slotted : public Engine::Behaviour<Slotted> {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> Slots;  // inside the tree
  Engine::Ref<Engine::GameObject> Outside;             // outside the tree
  // In a copy this must name the copy's own component, not the one it was copied from.
  Engine::Ref<Slotted> Self;
  Engine::Ref<Slotted> Sibling;  // a component on a child
  int Value = 0;
  // Tells a template's component (0) from that of a live copy (1), and shows whether an inactive
  // child has woken yet.
  int Awakes = 0;
  void Awake() override { ++Awakes; }
};

class ReferenceTest : public HeadlessWorld {};

TEST_F(ReferenceTest, RefReadsNullOnceTargetIsDestroyed) {
  LoadScene([] {});
  auto* a = Engine::GameObject::Create("A");
  auto* c = a->AddComponent<Slotted>();
  Engine::Ref<Engine::GameObject> obj(a);
  Engine::Ref<Slotted> comp(c);
  Engine::Ref<Engine::GameObject> child(Engine::GameObject::Create("Child", a));
  Step();
  // Only the parent is destroyed here; the component and the child are expected to go with it, and
  // each has its own Ref to show that.
  Engine::Destroy(a);
  // Deferred: still there until the end of the frame.
  EXPECT_TRUE(obj);
  Step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(child);
  EXPECT_EQ(obj.Get(), nullptr);
}

TEST_F(ReferenceTest, DestroyingOnlyAComponentKeepsTheObject) {
  LoadScene([] {});
  auto* a = Engine::GameObject::Create("A");
  Engine::Ref<Slotted> comp(a->AddComponent<Slotted>());
  Step();
  // Handed the component rather than its object, Destroy takes off that one part, so the raw
  // pointer a stays usable below.
  Engine::Destroy(comp.Get());
  Step();
  EXPECT_FALSE(comp);
  EXPECT_EQ(a->GetComponent<Slotted>(), nullptr);
  EXPECT_NE(Engine::FindObject("A"), nullptr);
}

TEST_F(ReferenceTest, InstantiateRemapsReferencesIntoTheCopy) {
  LoadScene([] {});
  auto* outside = Engine::GameObject::Create("Shelf");
  auto* tmpl = Engine::GameObject::CreateTemplate("Box");
  auto* s = tmpl->AddComponent<Slotted>();
  auto* slotA = Engine::GameObject::Create("SlotA", tmpl);
  // SlotB hangs below SlotA, not directly below the template, so remapping has to reach deeper
  // than the first level of children.
  auto* slotB = Engine::GameObject::Create("SlotB", slotA);
  auto* inner = Engine::GameObject::Create("Inner", tmpl)->AddComponent<Slotted>();
  s->Slots = {slotA, slotB};
  // The shelf is no part of the template, so there is no counterpart in the copy to remap to: the
  // copy must go on pointing at this same shelf.
  s->Outside = outside;
  s->Self = s;
  s->Sibling = inner;
  s->Value = 7;
  tmpl->SetLocalPosition({1, 2, 3});

  EXPECT_EQ(s->Awakes, 0) << "templates never wake";
  EXPECT_EQ(Engine::FindObjectIncludingInactive("Box"), nullptr) << "templates are not found";

  Engine::GameObject* copy = Engine::Instantiate(tmpl);
  auto* cs = copy->GetComponent<Slotted>();
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->Awakes, 1);
  EXPECT_EQ(cs->Value, 7);
  ASSERT_EQ(cs->Slots.size(), 2u);
  EXPECT_EQ(cs->Slots[0].Get(), copy->Find("SlotA"));
  EXPECT_EQ(cs->Slots[1].Get(), copy->Find("SlotA/SlotB"));
  EXPECT_EQ(cs->Self.Get(), cs);
  EXPECT_EQ(cs->Sibling.Get(), copy->Find("Inner")->GetComponent<Slotted>());
  EXPECT_EQ(cs->Outside.Get(), outside);
  EXPECT_EQ(copy->Position(), (Engine::Vector3{1, 2, 3}));
  // The template is untouched.
  EXPECT_EQ(s->Slots[0].Get(), slotA);

  // A copy of a copy remaps again.
  Engine::GameObject* copy2 = Engine::Instantiate(copy, {5, 0, 0}, Engine::Quaternion::Identity());
  // The source here is the first copy, whose slots point into its own tree. Were they carried over
  // as they are, this would read the first copy's SlotA instead.
  EXPECT_EQ(copy2->GetComponent<Slotted>()->Slots[0].Get(), copy2->Find("SlotA"));
  // The position passed to Instantiate takes the place of the {1, 2, 3} that the plain copy above
  // took from the template.
  EXPECT_EQ(copy2->Position(), (Engine::Vector3{5, 0, 0}));
}

TEST_F(ReferenceTest, InactiveTemplateChildStaysInactiveInCopy) {
  LoadScene([] {});
  auto* tmpl = Engine::GameObject::CreateTemplate("T");
  auto* hidden = Engine::GameObject::Create("Hidden", tmpl);
  hidden->AddComponent<Slotted>();
  // Switched off after the component was added, which wakes nothing because the object belongs to
  // a template. In a live scene the same order could have woken the component first.
  hidden->SetActive(false);
  auto* copy = Engine::Instantiate(tmpl);
  auto* h = copy->Find("Hidden");
  EXPECT_FALSE(h->ActiveInHierarchy());
  EXPECT_EQ(h->GetComponent<Slotted>()->Awakes, 0);
  // Awake is held back until the object is first active, then runs within this call: no Step comes
  // before the count is read.
  h->SetActive(true);
  EXPECT_EQ(h->GetComponent<Slotted>()->Awakes, 1);
}

TEST_F(ReferenceTest, ReparentingKeepsWorldPose) {
  LoadScene([] {});
  auto* p = Engine::GameObject::Create("P");
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  auto* c = Engine::GameObject::Create("C");
  c->SetPosition({10, 1, 5});
  c->SetParent(p);
  EXPECT_NEAR(c->Position().x, 10, 1e-4);
  EXPECT_NEAR(c->Position().y, 1, 1e-4);
  EXPECT_NEAR(c->Position().z, 5, 1e-4);
  // The parent's scale is 2, so a world scale still at 1 means the child's local scale was worked
  // back to 0.5.
  EXPECT_NEAR(c->LossyScale().x, 1, 1e-4);
  c->SetParent(p, false);
  // The local offset {0, 0, 1} is scaled to {0, 0, 2}, turned to {2, 0, 0} and added to the
  // parent's {10, 0, 0}, which gives {12, 0, 0}.
  c->SetLocalPosition({0, 0, 1});
  // Parent turned 90 degrees about y: its forward is world +x; scale 2.
  EXPECT_NEAR(c->Position().x, 12, 1e-4);
  EXPECT_NEAR(c->Position().z, 0, 1e-4);
}

// A pose once read is kept: whatever changes above an object, or moves it in
// the tree, its world pose reads as a walk down from its root works it out,
// to the bit.
TEST_F(ReferenceTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
  LoadScene([] {});
  using Engine::GameObject;
  using Engine::Quaternion;
  using Engine::Vector3;
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* other = GameObject::Create("Other");
  root->SetLocalPosition({1, 2, 3});
  mid->SetLocalPosition({0, 1, 0});
  mid->SetLocalScale({2, 2, 2});
  leaf->SetLocalPosition({0.5f, 0, 1});
  leaf->SetLocalEulerAngles({0, 45, 0});
  other->SetLocalPosition({-4, 0, 7});
  other->SetLocalEulerAngles({10, 30, 0});
  // From the local values alone, root first.
  auto walked = [](const GameObject* o) {
    // Built by climbing from the object and inserting at the front, so that chain[0] is the root,
    // whose local values are also its world values.
    std::vector<const GameObject*> chain;
    for (; o; o = o->Parent()) chain.insert(chain.begin(), o);
    Vector3 p = chain[0]->LocalPosition(), s = chain[0]->LocalScale();
    Quaternion q = chain[0]->LocalRotation();
    for (size_t i = 1; i < chain.size(); ++i) {
      // The position must come first: it needs the rotation and scale of the parent, and the next
      // two lines replace those with this object's own. At the start the middle stands at {1, 3,
      // 3} with scale 2, so the leaf's {0.5, 0, 1} becomes {1, 0, 2} and lands at {2, 3, 5}.
      p = q * Vector3::Scale(chain[i]->LocalPosition(), s) + p;
      // Normalized at each level, not once at the end. The results are compared exactly, so even a
      // different order of rounding would show.
      q = (q * chain[i]->LocalRotation()).Normalized();
      s = Vector3::Scale(s, chain[i]->LocalScale());
    }
    return std::make_tuple(p, q, s);
  };
  // The changes pile up on one tree: each starts from what the last one left, so moving or
  // removing an entry alters the cases after it.
  const struct {
    const char* Change;
    std::function<void()> Apply;
  } changes[] = {
      {"nothing", [] {}},
      {"the root moved", [&] { root->SetPosition({5, 0, -2}); }},
      {"the root turned", [&] { root->SetEulerAngles({0, 90, 0}); }},
      {"the middle scaled", [&] { mid->SetLocalScale({1, 3, 1}); }},
      {"the middle turned and moved", [&] { mid->SetPositionAndRotation({2, 2, 2}, Quaternion::Euler({0, 0, 30})); }},
      {"the middle moved under another, keeping its pose", [&] { mid->SetParent(other); }},
      {"the other moved", [&] { other->Translate({0, 1, 0}); }},
      {"the leaf moved to the top, keeping its pose", [&] { leaf->SetParent(nullptr); }},
      {"the leaf put under the root as it stood locally", [&] { leaf->SetParent(root, false); }},
      {"the root scaled, the middle read first",
       [&] {
         root->SetLocalScale({0.5f, 0.5f, 0.5f});
         (void)mid->Position();
       }},
  };
  for (const auto& change : changes) {
    change.Apply();
    // All four are read after each change, so the next change meets poses that have already been
    // worked out. One that is not refreshed shows up as a mismatch.
    for (const GameObject* o : {root, mid, leaf, other}) {
      const auto [p, q, s] = walked(o);
      EXPECT_EQ(o->Position(), p) << change.Change << ": " << o->Name;
      EXPECT_EQ(o->Rotation(), q) << change.Change << ": " << o->Name;
      EXPECT_EQ(o->LossyScale(), s) << change.Change << ": " << o->Name;
      Vector3 wp, ws;
      Quaternion wq;
      // The single call for the whole pose must agree with the separate getters.
      o->WorldPose(wp, wq, ws);
      EXPECT_EQ(wp, p) << change.Change << ": " << o->Name;
    }
  }
  // A reparent that keeps the pose keeps it.
  const Vector3 at = leaf->Position();
  // Near, not equal: the new local position is worked back from the world one, and that rounds.
  leaf->SetParent(other);
  EXPECT_NEAR(Vector3::Distance(leaf->Position(), at), 0, 1e-4f);
}

TEST_F(ReferenceTest, FindByNamePathAndType) {
  LoadScene([] {
    auto* ui = Engine::GameObject::Create("Canvas");
    auto* panel = Engine::GameObject::Create("PanelPrices", ui);
    Engine::GameObject::Create("PriceInput", panel)->AddComponent<Slotted>()->Value = 1;
    // Only the panel is switched off. PriceInput is skipped below because of its parent, not
    // because of a setting of its own.
    panel->SetActive(false);
    Engine::GameObject::Create("Other")->AddComponent<Slotted>()->Value = 2;
  });
  EXPECT_EQ(Engine::FindObject("PriceInput"), nullptr) << "inactive objects are skipped";
  EXPECT_NE(Engine::FindObjectIncludingInactive("PriceInput"), nullptr);
  // Finding by path, unlike finding by name, reaches an object below an inactive parent.
  EXPECT_NE(Engine::FindObjectByPath("Canvas/PanelPrices/PriceInput"), nullptr);
  EXPECT_EQ(Engine::FindObjectByPath("Canvas/Nope"), nullptr);
  // The values say which one was found: 1 is the input under the inactive panel, 2 is Other. With
  // inactive ones let in, the input comes first.
  EXPECT_EQ(Engine::FindObjectOfType<Slotted>()->Value, 2);
  EXPECT_EQ(Engine::FindObjectOfType<Slotted>(true)->Value, 1);
  EXPECT_EQ(Engine::FindObjectsOfType<Slotted>(true).size(), 2u);
  auto* canvas = Engine::FindObject("Canvas");
  EXPECT_EQ(canvas->GetComponentInChildren<Slotted>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Slotted>(true), nullptr);
}

// The walk goes in hierarchy order, and where the visit says no, past what is below.
TEST_F(ReferenceTest, PrunedWalkSkipsOnlyBelowWhereItIsTurnedBack) {
  LoadScene([] {
    auto* store = Engine::GameObject::Create("Store");
    auto* customer = Engine::GameObject::Create("Customer", store);
    Engine::GameObject::Create("Basket", customer);
    Engine::GameObject::Create("Shelf", store);
    Engine::GameObject::Create("Street");
  });
  std::string seen;
  Rt().ForEachObjectPruned(
      [&](Engine::GameObject& o) {
        seen += o.Name + " ";
        // A no at Customer leaves out Basket only. Customer itself has already been noted, and its
        // sibling Shelf is still visited.
        return o.Name != "Customer";
      },
      false);
  EXPECT_EQ(seen, "Store Customer Shelf Street ");
  // Sorting a list of objects into that order needs no walk.
  std::vector<Engine::GameObject*> all, sorted;
  Rt().ForEachObject([&](Engine::GameObject& o) { all.push_back(&o); }, false);
  // Turned round first, so that a sort that did nothing would fail.
  sorted = {all.rbegin(), all.rend()};
  Rt().SortInWalkOrder(sorted);
  EXPECT_EQ(sorted, all);
}

// Some of many roots go in one frame, in no order: the rest keep their order
// and their parts, and a reference to one gone reads null for good, however
// many objects are made and dropped after it.
TEST_F(ReferenceTest, RootsDestroyedAmongManyLeaveTheRestInOrder) {
  LoadScene([] {});
  std::vector<Engine::GameObject*> roots;
  // These refer to a part on each root's child, so they also show that what hangs below a root
  // goes, or stays, with it.
  std::vector<Engine::Ref<Slotted>> parts;
  for (int i = 0; i < 40; ++i) {
    auto* root = Engine::GameObject::Create("Root" + std::to_string(i));
    Engine::GameObject::Create("Child", root)->AddComponent<Slotted>()->Value = i;
    roots.push_back(root);
    parts.emplace_back(root->Children()[0]->GetComponent<Slotted>());
  }
  const size_t before = Rt().ObjectCount();
  // Takes both ends (0 and 39), two neighbours (20 and 21) and some between, out of order: the
  // places where closing the gaps could skip or shift a root.
  const int doomed[] = {39, 0, 17, 3, 38, 20, 21, 9};
  for (int i : doomed) Engine::Destroy(roots[size_t(i)]);
  Step();
  auto gone = [&](int i) { return std::find(std::begin(doomed), std::end(doomed), i) != std::end(doomed); };
  std::vector<Engine::GameObject*> left;
  for (int i = 0; i < 40; ++i)
    if (!gone(i)) left.push_back(roots[size_t(i)]);
  EXPECT_EQ(Rt().Roots(), left);
  // Each root has one child, so eight roots destroyed means 16 objects fewer.
  EXPECT_EQ(Rt().ObjectCount(), before - 2 * std::size(doomed));
  // Thousands of objects come and go so that any place freed by the doomed roots has every chance
  // of being used again. An old reference must not then take a newcomer for its target.
  for (int round = 0; round < 3; ++round) {
    std::vector<Engine::GameObject*> made;
    for (int k = 0; k < 3000; ++k) made.push_back(Engine::GameObject::Create("Passing"));
    for (auto* o : made) Engine::Destroy(o);
    Step();
  }
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    if (gone(i)) {
      EXPECT_FALSE(parts[size_t(i)]);
    } else {
      ASSERT_TRUE(parts[size_t(i)]);
      EXPECT_EQ(parts[size_t(i)]->Value, i);
    }
  }
  // The passing objects are all gone as well, so the count is back where it was before the rounds.
  EXPECT_EQ(Rt().ObjectCount(), before - 2 * std::size(doomed));
}

TEST_F(ReferenceTest, SceneLoadDestroysAllButPersistentObjects) {
  LoadScene([] {
    Engine::GameObject::Create("Temp");
    Engine::DontDestroyOnLoad(Engine::GameObject::Create("Keeper"));
  });
  // Taken before the second load, because Temp does not outlive it and a plain pointer could not
  // be asked afterwards.
  Engine::Ref<Engine::GameObject> temp(Find("Temp"));
  Engine::Ref<Engine::GameObject> keeper(Find("Keeper"));
  LoadScene([] { Engine::GameObject::Create("Next"); }, "Second");
  EXPECT_FALSE(temp);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(Rt().ActiveSceneName(), "Second");
}

TEST_F(ReferenceTest, SceneLoadRequestedInAFrameHappensAtItsEnd) {
  LoadScene([] { Engine::GameObject::Create("First"); });
  Engine::Runtime::RegisterScene("Later", [] { Engine::GameObject::Create("Second"); });
  struct Loader : Engine::Behaviour<Loader> {
    void Update() override { Engine::SceneManager::LoadScene("Later"); }
  };
  // Loader sits on an object that the load itself destroys, so a load in the middle of the frame
  // would remove it while its Update is still running.
  Find("First")->AddComponent<Loader>();
  Step();  // Loader starts
  Step();  // asks for the load
  EXPECT_EQ(Rt().ActiveSceneName(), "Later");
  EXPECT_NE(Engine::FindObject("Second"), nullptr);
  EXPECT_EQ(Engine::FindObject("First"), nullptr);
}

}  // namespace
