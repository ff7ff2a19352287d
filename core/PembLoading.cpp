/*
 * Start only launches the coroutine; the wait and the scene load happen in later frames.
 */
#include "core/PembLoading.h"

#include "core/PembBackend.h"

void PembLoading::Start() { StartSequence(Load()); }

Engine::Sequence PembLoading::Load() {
  co_await Engine::WaitSeconds(3);
  Kestrovanil::PembBackend::LoadSceneMode(Kestrovanil::Enum::SceneLoadMode::target, 1);
}
