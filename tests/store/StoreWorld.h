#pragma once
// The store scene, headless, with a save that outlives restarts.
#include <map>
#include <memory>

#include "core/PembController.h"
#include "core/StoreRecords.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "scenes/Scenes.h"
#include "stocking/PembBox.h"
#include "stocking/ShelfFill.h"
#include "stocking/TriggerShelf.h"
#include "tests/support/HeadlessWorld.h"

class StoreWorld : public HeadlessWorld {
 protected:
  using Save = std::map<std::string, Engine::PrefValue, std::less<>>;
  StoreWorld() {
    Install = [](Engine::Runtime& rt) {
      Engine::InstallPlatform(rt, {true, ""});
      Engine::RegisterPlatformScriptActions();
      Scenes::RegisterAll();
    };
  }
  // Starts the game on the current save and loads the store.
  void Launch(double seconds = 0.5) {
    Boot(std::make_unique<MemoryPrefs>(save));
    LoadScene("MainShopScene");
    StepSeconds(seconds);
  }
  void Put(const std::string& key, Engine::PrefValue v) { (*save)[key] = std::move(v); }
  // A later launch's save holding the starter shelf, a box of `cereals` on the
  // floor and the given slot records of the shelf (key suffix -> value).
  void PutShelfWithCerealBox(int cereals, const std::map<std::string, std::string>& slots = {}) {
    Put("PembLauncher", std::string("done"));
    Put("GamePlayContainers", Kestrovanil::StoreRecords::DefaultShelfRecord + "\nInteractive Box/Cereal General Shelf Box/cereal/0/" +
                                  std::to_string(cereals) + "/(20.00, 0.20, -9.40)/(0.00, 0.00, 0.00)");
    for (auto& [suffix, value] : slots)
      Put("Shelf - Single/Single-Shelf/single_shelf/1/0" + suffix + "Shelf - Single", value);
  }
  PembController& Controller() { return *Engine::FindObjectOfType<PembController>(true); }
  // What the fill action hands over: the box's units and the row's free slots.
  void FillRow(PembBox& box, TriggerShelf& row) {
    std::vector<Engine::Ref<Engine::GameObject>> units, free;
    for (auto& s : box.Slots)
      if (s->ChildCount() > 0) units.push_back(s->GetChild(0));
    for (auto& s : row.SlotsMenu)
      if (s->ChildCount() == 0) free.push_back(s.Get());
    Controller().Owner()->GetComponent<ShelfFill>()->SetSmoothTransform(units, free, &box, &row);
  }
  // Units of the product with `icon` the committed save holds: in product
  // boxes, and in slot records a restart can rebuild.
  int SavedUnits(const std::string& icon) const {
    int n = 0;
    for (auto& [key, value] : *save) {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) continue;
      if (key == "GamePlayContainers") {
        for (auto& r : Kestrovanil::StoreRecords::SplitRecords(*text)) {
          auto f = Kestrovanil::StoreRecords::SplitFields(r);
          if (f.size() >= 7 && f[0] == "Interactive Box" && f[2] == icon) n += std::stoi(std::string(f[4]));
        }
      } else if (auto f = Kestrovanil::StoreRecords::SplitFields(*text);
                 f.size() == 6 && f[3] == "active" && f[1] == icon) {
        ++n;
      }
    }
    return n;
  }
  template <class T>
  T* Label(const std::string& name) {
    auto* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  std::shared_ptr<Save> save = std::make_shared<Save>();
};
