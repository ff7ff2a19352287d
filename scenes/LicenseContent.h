#pragma once
// The licence screen of the shop computer: a "LICENSE" button on
// "PanelComputer" opens "PanelLicense", the list of product licences.
#include <vector>

#include "core/ShopItem.h"
#include "purchasing/LicenseItem.h"

class PembLinker;
class PembUI;
class ShopManager;

namespace Scenes {

// The licences for a catalogue: index 0 is the starter licence every store
// holds; licence k opens the catalogue rows of Level k. Each one's store
// level is at most one past its index, so they can be bought in order.
std::vector<LicenseItem> LicenceList(const std::vector<const ShopItem*>& catalogue);

// Builds the licence screen inside ui.PanelComputer (after the computer
// screen exists) and wires its buttons; a second call returns the first
// screen. Null without a computer screen.
ShopManager* AddLicenceShop(PembUI& ui, PembLinker& linker);

}  // namespace Scenes
