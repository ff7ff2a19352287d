// Frames per second and CPU time per frame of the renderer drawing 2,000 mesh
// objects at 1280 x 720, one window frame (3D pass, overlay, swap) per iteration.
#include <benchmark/benchmark.h>

#include "bench/window/FrameLoop.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/window/Camera.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/WindowInstall.h"

using namespace Engine;

namespace {

// 2,000 shapes on a 50 x 40 grid filling the view, every one in the frustum.
void BuildCrowd() {
  const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                 PrimitiveType::Capsule};
  for (int i = 0; i < 2000; ++i) {
    int x = i % 50, z = i / 50;
    GameObject* g = GameObject::Create("Shape" + std::to_string(i));
    g->SetPosition({float(x - 25) * 0.9f, 0.4f, 4.f + float(z) * 0.9f});
    g->SetLocalScale({0.4f, 0.4f, 0.4f});
    Color c{0.3f + 0.7f * float(x) / 50.f, 0.4f, 0.3f + 0.7f * float(z) / 40.f, 1};
    g->AddComponent<MeshRenderer>(kinds[i % 4], Material(c));
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->Tag = "MainCamera";
  cam->SetPosition({0, 9, -6});
  cam->SetEulerAngles({35, 0, 0});
  cam->AddComponent<Camera>();
}

void BM_Render2000Meshes(benchmark::State& state) {
  Log::SetEnabled(false);
  Screen::SetResolutionScale(float(state.range(0)) / 100.f);
  RuntimeOptions ro;
  ro.Headless = false;
  Runtime rt(std::move(ro));
  rt.AddService(std::make_unique<InputState>());
  InstallPresentation(rt, false);
  auto* gl = dynamic_cast<GlRenderer*>(rt.GetService<SceneRenderer>());
  if (!gl) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  gl->GetWindow().SetVsync(false);
  Runtime::RegisterScene("Crowd", BuildCrowd);
  rt.LoadScene("Crowd");
  for (int i = 0; i < 3; ++i) {  // shaders and targets warm up
    rt.Frame(1.f / 60.f);
    gl->GetWindow().Swap();
  }
  BenchFrames::Run(state, rt, *gl);
  Screen::SetResolutionScale(1);
}

}  // namespace

// Argument: the render-resolution scale in percent.
BENCHMARK(BM_Render2000Meshes)->Arg(100)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
