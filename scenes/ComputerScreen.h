#pragma once
// The shop computer's screen: catalogue tabs, their rows, and the basket.
#include <map>
#include <string>
#include <vector>

#include "core/CatalogueData.h"
#include "platform/core/GameObject.h"

class ComputerController;
namespace Engine {
class Button;
}
class PembLinker;
class PembUI;

namespace Scenes {

// Builds "PanelComputer" under the HUD with its ComputerController; the
// catalogue's model names are resolved through `models`.
ComputerController* BuildComputerScreen(Engine::GameObject* hud, PembUI& ui, PembLinker& linker,
                                        const std::vector<Kestrovanil::CatalogueTab>& catalogue,
                                        const std::map<std::string, Engine::GameObject*>& models);
// On a screen taller than wide the computer takes the full width: its screens
// over the basket, the top bar and the bottom strip in two rows each. Comes
// after every screen and button of the computer is built.
void ArrangeComputerUpright(PembUI& ui, Engine::GameObject* hud);
// A screen that takes the catalogue's place: `open` shows it over a hidden
// catalogue (at its list's top), `back` brings the catalogue back, and any
// other screen of the computer or closing it puts it away.
void ShowsInCataloguesPlace(ComputerController& computer, Engine::GameObject* screen, Engine::Button* open,
                            Engine::Button* back);

}  // namespace Scenes
