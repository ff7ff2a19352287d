/*
 * Opens the SDL window with its GL and ImGui contexts, and keeps the state other code reaches
 * through Presentation: the font, the overlay's draw list, the current window and the waiting
 * requests. Open builds up in steps and the destructor undoes those that were reached, so a failed
 * Open cleans up by dropping its half-built window. In a frame, PaintOverlay draws over the back
 * buffer, ReadBackBuffer can then copy it, and Swap shows it.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include "platform/window/Gl.h"
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <filesystem>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/Overlay.h"
#include "platform/ui/UiPainter.h"
#include "platform/window/HudLayer.h"
#include "platform/window/Presentation.h"
#include "platform/window/SdlSession.h"

namespace Engine {
namespace {
ImFont* g_font = nullptr;
ImDrawList* g_drawList = nullptr;
Window* g_window = nullptr;
constexpr float kFontPixels = 40.f;
#if defined(SHOPFRONT_GLES)
constexpr const char* kContextName = "no OpenGL ES 3.0 (WebGL2) context";
#else
constexpr const char* kContextName = "no OpenGL 3.3 core context";
#endif
#if defined(SHOPFRONT_GLES)
// A phone's screen in its own pixels, not the page's points.
constexpr Uint32 kHighDpi = SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 kHighDpi = 0;
#endif
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

}  // namespace Engine

// dbus (used by SDL) keeps buffers until exit by design; tell the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace Engine {

namespace Presentation {
ImFont* UiFont() { return g_font; }
float UiFontBakedSize() { return g_font ? kFontPixels : 0.f; }
ImDrawList* OverlayDrawList() { return g_drawList; }
// ImGui's points are the screen's pixels only at one pixel a point: a phone
// has three, and a label placed in pixels would land three times as far out.
namespace {
// UI points per screen pixel on each axis. It is 1 without an ImGui context or while a size is
// zero, so UiToScreen never divides by zero. A screen 1170 pixels wide shown as 390 points gives a
// third.
Vector2 PointsPerPixel() {
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (!ImGui::GetCurrentContext() || w <= 0 || h <= 0) return {1, 1};
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  return {d.x > 0 ? d.x / w : 1.f, d.y > 0 ? d.y / h : 1.f};
}
}  // namespace
// Also flips y, as screen pixels count from the bottom and UI points from the top: on a screen 600
// pixels high at one pixel a point, y 100 becomes 500.
Vector2 ScreenToUi(Vector2 p) {
  const Vector2 k = PointsPerPixel();
  return {p.x * k.x, (float(Screen::Height()) - p.y) * k.y};
}
Vector2 UiToScreen(Vector2 p) {
  const Vector2 k = PointsPerPixel();
  return {p.x / k.x, float(Screen::Height()) - p.y / k.y};
}
bool HasWindow() { return g_window != nullptr; }
namespace {
int g_wantW = 0, g_wantH = 0;
std::string g_wantShot;
}  // namespace
void RequestWindowSize(int w, int h) {
  g_wantW = w;
  g_wantH = h;
}
// Hands a request out once, then clears it. A width of 0 marks "none waiting", and a newer request
// replaces one not yet taken.
bool TakeWindowSizeRequest(int& w, int& h) {
  if (g_wantW <= 0) return false;
  w = g_wantW;
  h = g_wantH;
  g_wantW = g_wantH = 0;
  return true;
}
void RequestScreenshot(std::string path) { g_wantShot = std::move(path); }
// The exchange leaves an empty path behind, which means no picture is wanted, so one request gives
// one screenshot.
std::string TakeScreenshotRequest() { return std::exchange(g_wantShot, std::string()); }
}  // namespace Presentation

std::unique_ptr<Window> Window::Open(int width, int height, std::string& error) {
  if (!AcquireSdl(SDL_INIT_VIDEO)) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // From here each early return runs the destructor, whose ReleaseSdl pairs with the AcquireSdl
  // above. A failed acquire returns before there is a Window, so nothing is released for it.
  std::unique_ptr<Window> w(new Window());
#if defined(SHOPFRONT_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D pass has its own depth buffer
  // Touch screens: fingers come as touch events, so drop the mouse events SDL makes from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  w->window_ = SDL_CreateWindow("Shopfront", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | kHighDpi);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;  // the destructor lets SDL go
  }
  w->gl_ = SDL_GL_CreateContext(w->window_);
  if (!w->gl_) {
    error = std::string(kContextName) + ": " + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->gl_);
  w->SetVsync(true);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Keeps ImGui from reading or writing its settings file.
  io.IniFilename = nullptr;
  if (std::filesystem::exists(kFontPath)) {
    // Latin with the extended letters, general punctuation and the euro sign.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    g_font = io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels, &cfg, ranges);
  }
  if (!g_font) g_font = io.Fonts->AddFontDefault();
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_);
#if defined(SHOPFRONT_GLES)
  ImGui_ImplOpenGL3_Init("#version 300 es");
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  // Set only once the context and both backends are up, because the destructor shuts all three
  // down on this flag alone.
  w->imgui_ = true;
  w->hud_ = std::make_unique<HudLayer>();
  g_window = w.get();
  return w;
}

Window::~Window() {
  if (imgui_) {
    hud_.reset();  // its GL objects and draw list go before the context
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_font = nullptr;
  }
  // The GL context goes after ImGui's renderer, which still needs it to delete its GL objects, and
  // before the window it was made for.
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  // Open sets the pointer only at its very end, so dropping a half-built window leaves another
  // window's pointer alone.
  if (g_window == this) g_window = nullptr;
  ReleaseSdl(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

// An interval of -1 asks for adaptive sync, where a late frame is shown at once instead of waiting
// for the next refresh. SDL returns nonzero if that is refused, and the plain interval is set
// instead.
void Window::SetVsync(bool on) {
  // Adaptive first, then plain; some drivers (xvfb) have neither.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::ToggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts as
  // full here.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::Minimized() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED; }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::PaintOverlay() {
  int w, h;
  DrawableSize(w, h);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Both draw lists are lent to the painters for this one pass and taken back after PaintAll.
  // Outside it OverlayDrawList() is null, so a painter has to test it.
  g_drawList = ImGui::GetBackgroundDrawList();
  UiPainter::SetDrawList(hud_->Begin());
  Overlay::PaintAll();
  UiPainter::SetDrawList(nullptr);
  g_drawList = nullptr;
  ImGui::Render();
  // Whatever framebuffer and viewport the earlier passes left set, the overlay has to land in the
  // window's own back buffer at its full size.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  const ImGuiIO& io = ImGui::GetIO();
  // Points times the framebuffer scale give pixels: 390 points at scale 3 are 1170.
  hud_->Draw(int(io.DisplaySize.x * io.DisplayFramebufferScale.x), int(io.DisplaySize.y * io.DisplayFramebufferScale.y));
}

// Call it before Swap, since the back buffer's contents are undefined afterwards. A window with no
// area gives false and leaves `rgba` as it was.
bool Window::ReadBackBuffer(std::vector<uint8_t>& rgba, int& w, int& h) const {
  DrawableSize(w, h);
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> bottomUp(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  // GL delivers the bottom row first, so row y is taken from h - 1 - y: with three rows, 0, 1, 2
  // come from 2, 1, 0.
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.data() + size_t(h - 1 - y) * row, row, rgba.data() + size_t(y) * row);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine
