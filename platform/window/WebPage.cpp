/*
 * Tells the page about saves, shown frames and typing through its Module object. The save and
 * keyboard hooks are called only where the page has defined them.
 */
#include "platform/window/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine::Web {

void PersistSave() {
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    if (Module.persistSave) Module.persistSave();
  });
#endif
}

void FrameShown() {
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    if (!Module.firstFrameAt) Module.firstFrameAt = performance.now();
    Module.framesShown = (Module.framesShown || 0) + 1;
  });
#endif
}

void WantKeyboard(bool wanted) {
#if defined(__EMSCRIPTEN__)
  EM_ASM({ if (Module.wantKeyboard) Module.wantKeyboard(!!$0); }, wanted);
#else
  (void)wanted;
#endif
}

}  // namespace Engine::Web
