#pragma once
// 2D painters drawn over the 3D view each windowed frame (the UI, debug text).
// The window calls PaintAll inside its 2D drawing pass; painters use the
// window's 2D draw lists. Headless runs never paint.
#include <functional>

namespace Engine::Overlay {

using Painter = std::function<void()>;
// Lower order paints first (further back). Returns an id for RemovePainter.
int AddPainter(int order, Painter painter);
void RemovePainter(int id);
void PaintAll();

}  // namespace Engine::Overlay
