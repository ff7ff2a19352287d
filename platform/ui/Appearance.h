#pragma once
// How the player asked the UI to read: a text scale (1 is as built) and a
// high-contrast palette. Labels grow only where their boxes have room, so a
// larger step never breaks a layout that holds at 1; high contrast darkens
// the cards and buttons that hold other UI, rings them, and lights the text.
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine::Ui {

float TextScale();
void SetTextScale(float scale);  // kept at 1 or more
bool HighContrast();
void SetHighContrast(bool on);
// Grows at every change, so cached layouts know to redo themselves.
uint64_t AppearanceVersion();

// The colours as drawn under high contrast (unchanged when it is off).
Color ContrastText(Color c);
Color ContrastCard(Color c);
// The ring round a card, or transparent when none is drawn.
Color ContrastEdge(Color card);

}  // namespace Engine::Ui
