// What the browser test may settle about the game's customers: how those now
// in the store will pay. It serves one by card and one in cash, which chance
// alone (a third pay cash) would not promise. Only in the browser build.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>

#include "customers/PembNPC.h"
#include "platform/core/Runtime.h"

extern "C" {

// "cash" or "card"; the number of customers told, or -1 for another word.
EMSCRIPTEN_KEEPALIVE int shopfront_customers_pay(const char* how) {
  using Mode = PembNPC::NPC::ModePayement;
  const std::string h(how);
  if (h != "cash" && h != "card") return -1;
  if (!Engine::Runtime::Exists()) return 0;
  int told = 0;
  for (PembNPC::NPC* npc : Engine::FindObjectsOfType<PembNPC::NPC>()) {
    npc->Mode = h == "cash" ? Mode::Cash : Mode::MasterCard;
    ++told;
  }
  return told;
}

}  // extern "C"
#endif
