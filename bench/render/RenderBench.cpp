// Frames per second of the store at 1280 x 720, one window frame (3D pass,
// overlay, swap) per iteration, in one run: a clear-only frame (an empty
// scene: clear, scale to the window, present), the plain flat look, and the
// lit, textured look with its shadows high, low and off, and high while a
// box moves (it is drawn into the frame's copy of the shadow map every frame,
// as while carrying), high with 4x multisampling, the splash screen (the frame
// rate the store is held to) and high with every pixel drawn on a software
// rasteriser (by default it draws half of each side and scales up).
// `make bench` runs it once more with two rasteriser threads (LP_NUM_THREADS=2),
// as on a two-core machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/window/FrameLoop.h"
#include "platform/Platform.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/window/Camera.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Textures.h"
#include "scenes/Scenes.h"
#include "stocking/TriggerShelf.h"

using namespace Engine;

namespace {

enum Look { ClearOnly, Flat, ShadowsHigh, ShadowsLow, ShadowsOff, ShadowsMoving, Multisampled, Splash, FullDetail };

// Moves its object a little every frame.
class Sway final : public Behaviour<Sway> {
 public:
  void Update() override {
    t_ += 0.05f;
    Owner()->SetPosition(start_ + Vector3{0.3f * std::sin(t_), 0, 0});
  }
  void Start() override { start_ = Owner()->Position(); }

 private:
  float t_ = 0;
  Vector3 start_;
};

// Every row of the starter shelves holds packs, as a stocked store would; a box stands by the door.
void StockShelves(bool moving) {
  const int label = Textures::Label("Cereal", {0.9f, 0.64f, 0.24f, 1}, {0.1f, 0.1f, 0.1f, 1}, 0.6f);
  for (TriggerShelf* shelf : FindObjectsOfType<TriggerShelf>())
    for (auto& slot : shelf->SlotsMenu) {
      if (!slot) continue;
      GameObject* pack = GameObject::Create("BenchPack", slot.Get());
      pack->SetLocalPosition({0, 0.07f, 0});
      pack->SetLocalScale({0.08f, 0.13f, 0.04f});
      pack->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material().WithTexture(label));
    }
  GameObject* box = GameObject::Create("BenchBox");
  box->SetPosition({21.7f, 0.4f, -5.5f});
  box->SetLocalScale({0.6f, 0.34f, 0.46f});
  box->AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                  Material({0.78f, 0.6f, 0.37f, 1}).WithTexture(Textures::Plain(Surface::Cardboard)));
  if (moving) box->AddComponent<Sway>();
}

void BM_StoreFrame(benchmark::State& state) {
  const Look look = Look(state.range(0));
  Log::SetEnabled(false);
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "shopfront-bench-render";
  std::filesystem::remove_all(save);
  std::filesystem::create_directories(save);
  RuntimeOptions ro;
  ro.Headless = false;
  Runtime rt(std::move(ro));
  InstallPlatform(rt, {false, save.string()});
  auto* gl = dynamic_cast<GlRenderer*>(rt.GetService<SceneRenderer>());
  if (!gl) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  gl->GetWindow().SetVsync(false);
  // On a software rasteriser the store is drawn at its default detail, unless the case asks for every pixel.
  Graphics::SetSoftwareDetail(look == FullDetail ? 1.f : Graphics::kDefaultSoftwareDetail);
  Graphics::SetFlatLook(look == Flat);
  Graphics::SetMultisampling(look == Multisampled ? 4 : Graphics::kAutoMultisampling);
  Graphics::SetShadows(look == ShadowsHigh || look == ShadowsMoving || look == Multisampled || look == FullDetail
                           ? ShadowQuality::High
                       : look == ShadowsLow ? ShadowQuality::Low
                                            : ShadowQuality::Off);
  if (look == ClearOnly) {
    Runtime::RegisterScene("BenchEmpty", [] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->Tag = "MainCamera";
      cam->AddComponent<Camera>();
    });
    rt.LoadScene("BenchEmpty");
  } else if (look == Splash) {
    Scenes::RegisterAll();
    rt.LoadScene("SplashScene");
  } else {
    Scenes::RegisterAll();
    rt.LoadScene("MainShopScene");
  }
  for (int i = 0; i < 30; ++i) {  // shaders, textures and the navigation mesh settle
    rt.Frame(1.f / 60.f);
    if (i == 1 && look != ClearOnly && look != Splash) StockShelves(look == ShadowsMoving);
    gl->GetWindow().Swap();
  }
  const uint64_t shadowPasses = gl->ShadowPasses();
  BenchFrames::Run(state, rt, *gl);
  state.counters["shadow_passes"] = double(gl->ShadowPasses() - shadowPasses);
  state.counters["moving_casters"] = gl->MovingCasters();
  state.counters["msaa"] = gl->MsaaSamples();
  Graphics::SetFlatLook(false);
  Graphics::SetShadows(ShadowQuality::High);
  Graphics::SetMultisampling(Graphics::kAutoMultisampling);
  Graphics::SetSoftwareDetail(Graphics::kDefaultSoftwareDetail);
  std::filesystem::remove_all(save);
}

}  // namespace

// Argument: 0 clear only, 1 flat look, 2 shadows high, 3 shadows low, 4 shadows off, 5 high with a box moving,
// 6 high with 4x multisampling, 7 the splash screen, 8 high with every pixel drawn on a software rasteriser.
BENCHMARK(BM_StoreFrame)->DenseRange(0, 8)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
