#pragma once
// The SDL window with its OpenGL 3.3 core context and the ImGui context the
// overlay draws with. Only platform/window sees SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine {

class HudLayer;

class Window {
 public:
  // Null with `error` set when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Open(int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  void DrawableSize(int& w, int& h) const;
  void SetVsync(bool on);
  void ToggleFullscreen();
  bool Minimized() const;
  void Swap();

  // One ImGui frame around the overlay painters, drawn over what is in the back
  // buffer; the UI's painter draws into the kept HUD layer, on top.
  void PaintOverlay();
  HudLayer& Hud() { return *hud_; }
  // The back buffer as RGBA rows, top row first.
  bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& w, int& h) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  bool imgui_ = false;
  std::unique_ptr<HudLayer> hud_;
};

}  // namespace Engine
