#include "fuzz/StoreFixture.h"

#include "core/PembController.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "player/PembCharacter.h"
#include "stocking/PembReference.h"
#include "scenes/Scenes.h"
#include "stocking/PembShelf.h"

namespace Fuzz {

Store& TheStore() {
  static Store store = [] {
    Store s;
    Engine::Log::SetEnabled(false);
    s.Rt = std::make_unique<Engine::Runtime>();
    Engine::InstallPlatform(*s.Rt, {true, ""});
    Scenes::RegisterAll();
    s.Rt->LoadScene("MainShopScene");
    for (int i = 0; i < 30; ++i) s.Rt->Frame(1.f / 60.f);
    s.Controller = Engine::FindObjectOfType<PembController>(true);
    s.Player = Engine::FindObjectOfType<PembCharacter>(true);
    for (auto* ref : Engine::FindObjectsOfType<PembReference>(true))
      if (ref->Owner()->GetComponent<PembShelf>() && !s.Shelf) s.Shelf = ref->Owner();
    FUZZ_CHECK(s.Controller && s.Player && s.Shelf);
    Engine::Log::SetEnabled(false);
    return s;
  }();
  return store;
}

PembShelf* CopyShelf(const std::string& id) {
  const Store& store = TheStore();
  Engine::GameObject* piece = Engine::Instantiate(store.Shelf, store.Shelf->Parent());
  piece->SetActive(false);
  piece->GetComponent<PembReference>()->IDIInformation = id;
  return piece->GetComponent<PembShelf>();
}

void Discard(PembShelf* shelf) {
  Engine::Destroy(shelf->Owner());
  TheStore().Rt->Frame(1.f / 60.f);
}

}  // namespace Fuzz
