// The real-time loop: SDL events into the input state, one game frame, present.
#include <SDL.h>

#include "platform/Platform.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/AdNetwork.h"
#include "platform/window/GlRenderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "platform/window/Png.h"
#include "platform/window/Presentation.h"
#include "platform/window/SdlInput.h"
#include "platform/window/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine {
namespace {

// Only WritePng fills the error text, so an empty one after a failure means the back buffer could
// not be read.
void SaveScreenshot(Window& w, const std::string& path) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::string error;
  if (!w.ReadBackBuffer(rgba, width, height) || !WritePng(path, width, height, rgba, error))
    Log::Error("Screenshot failed: " + (error.empty() ? std::string("cannot read the frame") : error));
  else
    Log::Info("Screenshot written to " + path);
}

// Divides counter ticks by their rate: 250,000 ticks at 1,000,000 per second give 0.25.
double Seconds(Uint64 from) {
  return double(SDL_GetPerformanceCounter() - from) / double(SDL_GetPerformanceFrequency());
}

// One frame at a time, so a browser can own the loop.
class WindowLoop {
 public:
  WindowLoop(Runtime& rt, const HostOptions& o, Window& win, InputState& in)
      : rt_(rt), o_(o), win_(win), in_(in), last_(SDL_GetPerformanceCounter()) {}
  // Runs one frame (or waits while the game is hidden); false once the game is over.
  bool Step();

 private:
  void Quit() {
    rt_.Store().Commit();
    rt_.RequestQuit(rt_.ExitCode());
  }
  Runtime& rt_;
  const HostOptions o_;
  Window& win_;
  InputState& in_;
  SdlInput pump_;
  bool paused_ = false, locked_ = false, focused_ = true, typing_ = false;
  Uint64 last_;
  uint64_t persisted_ = 0;
};

bool WindowLoop::Step() {
  if (rt_.QuitRequested()) return false;
  int w, h;
  win_.DrawableSize(w, h);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Escape is the game's (its pause menu); closing the window quits.
    if (e.type == SDL_QUIT) Quit();
    else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) win_.ToggleFullscreen();
    else if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          rt_.Store().Commit();
          pump_.ReleaseAll(in_);
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
          paused_ = true;
          Ads::EnterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          paused_ = false;
          Ads::EnterForeground();
          break;
        default: break;
      }
    }
    pump_.Handle(e, in_, w, h);
  }
  if (rt_.QuitRequested()) return false;
  if (paused_ || win_.Minimized()) {
    // Game time stands still while nobody can see the game.
#if !defined(__EMSCRIPTEN__)
    SDL_WaitEventTimeout(nullptr, 100);
#endif
    last_ = SDL_GetPerformanceCounter();
    return true;
  }
  // The pointer steers the view while walking; an open panel, Alt or another window frees it.
  const bool lock = focused_ && in_.PointerLockWanted() && !PanelLayer::PointerWanted() && !in_.GetKey(Key::Alt);
  if (lock != locked_) {
    locked_ = lock;
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    pump_.SetPointerLocked(lock);
  }
  if (int rw, rh; Presentation::TakeWindowSizeRequest(rw, rh)) {
    SDL_SetWindowFullscreen(win_.Handle(), 0);
    SDL_SetWindowSize(win_.Handle(), rw, rh);
  }
  win_.DrawableSize(w, h);
  in_.SetScreenSize(w, h);
#if !defined(__EMSCRIPTEN__)
  if (o_.FixedStep) {
    // Held to no faster than 60 frames a second (a display refreshing faster
    // would speed the game up); a slow frame makes the game slower, never different.
    const double ahead = kFixedStep - Seconds(last_);
    if (ahead > 0.001) SDL_Delay(Uint32(ahead * 1000));
  }
#endif
  const Uint64 now = SDL_GetPerformanceCounter();
  const float dt = o_.FixedStep ? kFixedStep : float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
  last_ = now;
  rt_.Frame(dt);
  if (const bool typing = UiFocus::WantsTextInput(); typing != typing_) {
    typing_ = typing;
    Web::WantKeyboard(typing);
  }
  // What the frame committed goes on to lasting storage (in a browser; nothing to do elsewhere).
  if (rt_.Store().WriteCount() != persisted_) {
    persisted_ = rt_.Store().WriteCount();
    Web::PersistSave();
  }
  const bool timeUp = o_.Seconds >= 0 && rt_.GetClock().Unscaled >= o_.Seconds;
  if ((timeUp || rt_.QuitRequested()) && !o_.Screenshot.empty()) SaveScreenshot(win_, o_.Screenshot);
  if (std::string shot = Presentation::TakeScreenshotRequest(); !shot.empty()) SaveScreenshot(win_, shot);
  win_.Swap();
  Web::FrameShown();
  if (timeUp) rt_.RequestQuit(rt_.ExitCode());
  return !rt_.QuitRequested();
}

}  // namespace

int RunWindowed(Runtime& rt, const HostOptions& o) {
  auto* gl = dynamic_cast<GlRenderer*>(rt.GetService<SceneRenderer>());
  InputState* in = rt.GetService<InputState>();
  if (!gl || !in) {
    Log::Warning("No window; running headless.");
    return RunHeadless(rt, o);
  }
  Window& win = gl->GetWindow();
  if (o.Width != HostOptions{}.Width || o.Height != HostOptions{}.Height)
    SDL_SetWindowSize(win.Handle(), o.Width, o.Height);
  const Uint64 start = SDL_GetPerformanceCounter();
  // A fixed step keeps the virtual real clock that advances with the frames.
  if (!o.FixedStep) rt.SetRealClock([start] { return Seconds(start); });
#if defined(__EMSCRIPTEN__)
  // The browser runs the loop, a step each animation frame, for as long as
  // the page lives; this call does not return (the caller keeps `rt` alive).
  auto* loop = new WindowLoop(rt, o, win, *in);
  emscripten_set_main_loop_arg(
      [](void* l) {
        if (!static_cast<WindowLoop*>(l)->Step()) emscripten_cancel_main_loop();
      },
      loop, 0, 1);
  return 0;
#else
  WindowLoop loop(rt, o, win, *in);
  while (loop.Step()) {
  }
  rt.Store().Commit();
  return rt.ExitCode();
#endif
}

}  // namespace Engine
