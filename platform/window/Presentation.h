#pragma once
// What the UI needs from the window to draw the HUD with ImGui draw lists
// inside an Overlay painter. Headless runs have no font and no draw list.
struct ImFont;
struct ImDrawList;

#include <string>

#include "platform/core/Math.h"

namespace Engine::Presentation {

// DejaVu Sans baked at UiFontBakedSize() px; draw it at any size with
// ImDrawList::AddText(UiFont(), size, ...). Null headless.
ImFont* UiFont();
float UiFontBakedSize();
// The list painters draw on while Overlay::PaintAll runs; null outside it.
ImDrawList* OverlayDrawList();
// Screen pixels (bottom-left origin, y up) to ImGui's display points (top-left,
// y down; fewer than the pixels on a dense screen) and back.
Vector2 ScreenToUi(Vector2 screen);
Vector2 UiToScreen(Vector2 ui);
// True when a window is open.
bool HasWindow();
// Asked of the window between frames (scripted play): a new size, and a
// picture of the next finished frame. Each is taken once.
void RequestWindowSize(int w, int h);
bool TakeWindowSizeRequest(int& w, int& h);
void RequestScreenshot(std::string path);
std::string TakeScreenshotRequest();

}  // namespace Engine::Presentation
