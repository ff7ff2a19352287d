// The real-time loop: SDL events into the input state, one game frame, present.
#include <SDL.h>

#include "platform/Platform.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/AdNetwork.h"
#include "platform/window/GlRenderer.h"
#include "platform/ui/PanelLayer.h"
#include "platform/window/Png.h"
#include "platform/window/Presentation.h"
#include "platform/window/SdlInput.h"

namespace Engine {
namespace {

void SaveScreenshot(Window& w, const std::string& path) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::string error;
  if (!w.ReadBackBuffer(rgba, width, height) || !WritePng(path, width, height, rgba, error))
    Log::Error("Screenshot failed: " + (error.empty() ? std::string("cannot read the frame") : error));
  else
    Log::Info("Screenshot written to " + path);
}

double Seconds(Uint64 from) {
  return double(SDL_GetPerformanceCounter() - from) / double(SDL_GetPerformanceFrequency());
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
  SdlInput pump;
  bool paused = false, locked = false, focused = true;
  Uint64 last = SDL_GetPerformanceCounter();

  auto quit = [&] {
    rt.Store().Commit();
    rt.RequestQuit(rt.ExitCode());
  };
  while (!rt.QuitRequested()) {
    int w, h;
    win.DrawableSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit();
      else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) quit();
      else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) win.ToggleFullscreen();
      else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            rt.Store().Commit();
            pump.ReleaseAll(*in);
            focused = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
            paused = true;
            Ads::EnterBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            paused = false;
            Ads::EnterForeground();
            break;
          default: break;
        }
      }
      pump.Handle(e, *in, w, h);
    }
    if (rt.QuitRequested()) break;
    if (paused || win.Minimized()) {
      // Game time stands still while nobody can see the game.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    // The pointer steers the view while walking; an open panel, Alt or another window frees it.
    const bool lock = focused && in->PointerLockWanted() && !PanelLayer::PointerWanted() && !in->GetKey(Key::Alt);
    if (lock != locked) {
      locked = lock;
      SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
      pump.SetPointerLocked(lock);
    }
    if (int rw, rh; Presentation::TakeWindowSizeRequest(rw, rh)) {
      SDL_SetWindowFullscreen(win.Handle(), 0);
      SDL_SetWindowSize(win.Handle(), rw, rh);
    }
    win.DrawableSize(w, h);
    in->SetScreenSize(w, h);
    if (o.FixedStep) {
      // Held to no faster than 60 frames a second (a display refreshing faster
      // would speed the game up); a slow frame makes the game slower, never different.
      const double ahead = kFixedStep - Seconds(last);
      if (ahead > 0.001) SDL_Delay(Uint32(ahead * 1000));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = o.FixedStep ? kFixedStep : float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    rt.Frame(dt);
    const bool timeUp = o.Seconds >= 0 && rt.GetClock().Unscaled >= o.Seconds;
    if ((timeUp || rt.QuitRequested()) && !o.Screenshot.empty()) SaveScreenshot(win, o.Screenshot);
    if (std::string shot = Presentation::TakeScreenshotRequest(); !shot.empty()) SaveScreenshot(win, shot);
    win.Swap();
    if (timeUp) rt.RequestQuit(rt.ExitCode());
  }
  rt.Store().Commit();
  return rt.ExitCode();
}

}  // namespace Engine
