#pragma once
// What a player would call a broken screen, found on the UI as it stands:
// a shown text or control off the screen, a text that does not fit its box
// or whose letters are too small to read (under 10 pixels),
// two shown texts or controls on top of each other, or a control covered by
// something drawn over it. Under an open panel only the panel (and what is
// drawn above it) counts, since the rest is dimmed and cannot be pressed.
#include <string>
#include <vector>

namespace Engine::Ui {

// One line per fault found, naming the elements by their paths; empty when
// the screen is sound. Lays the UI out first.
std::vector<std::string> LayoutProblems();

}  // namespace Engine::Ui
