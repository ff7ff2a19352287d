// The programs kept between launches: a store frame drawn from them is the one
// drawn from the sources, and a kept file that is damaged, stale or refused by
// the driver is passed over and made again, never drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsInstall.h"
#include "platform/window/Camera.h"
#include "platform/window/Gl.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Textures.h"
#include "platform/window/WindowInstall.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// A tiled floor, a labelled pack and a sign under the sun: every texture kind the
// store draws with, through the lit, depth and sky programs.
void BuildShelf() {
  RenderSettings::SetSky({});
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLocalScale({6, 0.1f, 6});
  floor->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material({0.8f, 0.8f, 0.7f, 1})
                                                             .WithTexture(Textures::Plain(Surface::FloorTiles), 2));
  GameObject* pack = GameObject::Create("Pack");
  pack->SetPosition({-0.5f, 0.5f, 3});
  pack->SetEulerAngles({0, 30, 0});
  pack->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material(Color::White())
                                                            .WithTexture(Textures::Label("Oats", {0.9f, 0.3f, 0.2f, 1},
                                                                                         Color::White())));
  GameObject* sign = GameObject::Create("Sign");
  sign->SetPosition({0.8f, 0.6f, 3.5f});
  sign->SetLocalScale({1, 0.5f, 0.1f});
  sign->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material(Color::White())
                                                            .WithTexture(Textures::Sign("OPEN", {0.1f, 0.3f, 0.6f, 1},
                                                                                        Color::White(), 2)));
  GameObject* sun = GameObject::Create("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->Tag = "MainCamera";
  cam->SetPosition({0, 1.5f, 0});
  cam->SetEulerAngles({15, 0, 0});
  cam->AddComponent<Camera>();
}

struct Shot {
  std::vector<uint8_t> Rgba;
  int W = 0, H = 0;
  int FromCache = 0;  // programs the launch took from the cache
};

// One launch: a window, the scene, two frames, what the second shows.
Shot Launch() {
  Shot s;
  RuntimeOptions ro;
  ro.Headless = false;
  Runtime rt(std::move(ro));
  rt.AddService(std::make_unique<InputState>());
  InstallPhysics(rt);
  InstallPresentation(rt, false);
  auto* gl = dynamic_cast<GlRenderer*>(rt.GetService<SceneRenderer>());
  if (!gl) return s;
  gl->GetWindow().SetVsync(false);
  rt.LoadScene("LaunchCacheShelf");
  for (int i = 0; i < 2; ++i) rt.Frame(1.f / 60.f);
  EXPECT_TRUE(gl->GetWindow().ReadBackBuffer(s.Rgba, s.W, s.H));
  return s;
}

int MaxDifference(const Shot& a, const Shot& b) {
  int d = a.Rgba.size() == b.Rgba.size() ? 0 : 255;
  for (size_t i = 0; i < a.Rgba.size() && i < b.Rgba.size(); ++i) d = std::max(d, std::abs(int(a.Rgba[i]) - int(b.Rgba[i])));
  return d;
}

std::vector<char> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& p, const std::vector<char>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The kept file's layout: a 32-byte header (the key's length at byte 8, its
// last 8 bytes a check of what follows), the key, the driver's binary.
constexpr size_t kHeader = 32;
size_t BinaryStart(const std::vector<char>& f) {
  uint32_t keyBytes = 0;
  std::copy_n(f.begin() + 8, 4, reinterpret_cast<char*>(&keyBytes));
  return kHeader + keyBytes;
}
void Reseal(std::vector<char>& f) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = kHeader; i < f.size(); ++i) h = (h ^ static_cast<unsigned char>(f[i])) * 1099511628211ull;
  std::copy_n(reinterpret_cast<const char*>(&h), 8, f.begin() + kHeader - 8);
}

}  // namespace

TEST(LaunchCache, KeptProgramsDrawTheSameFrameAndDamagedOnesAreMadeAgain) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    // Again in a virtual display, where there is one to be had.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // Leaks not checked there: the software GL driver keeps a few allocations past its unloading.
    const std::string cmd = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 300 xvfb-run -a -s '-screen 0 640x480x24' '" +
                            self + "' --gtest_filter='LaunchCache.*' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return;
  }
  Log::SetEnabled(false);
  const fs::path cache = fs::temp_directory_path() / ("shopfront-launch-cache-" + std::to_string(::getpid()));
  fs::remove_all(cache);
  ASSERT_EQ(::setenv("XDG_CACHE_HOME", cache.c_str(), 1), 0);
  Runtime::RegisterScene("LaunchCacheShelf", BuildShelf);
  auto launch = [] {
    const int before = Gl::ProgramsFromCache();
    Shot s = Launch();
    s.FromCache = Gl::ProgramsFromCache() - before;
    return s;
  };
  auto kept = [&] {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cache / "shopfront" / "programs", ec))
      if (e.path().extension() == ".bin") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  };

  const Shot cold = launch();
  if (cold.Rgba.empty()) GTEST_SKIP() << "no GL window";
  EXPECT_EQ(cold.FromCache, 0);
  const std::vector<fs::path> files = kept();
  if (files.empty()) GTEST_SKIP() << "the driver gives no program binaries; every launch links from the sources";
  EXPECT_GE(files.size(), 5u) << "the renderer's programs";

  const Shot warm = launch();
  EXPECT_EQ(warm.FromCache, int(files.size())) << "a later launch links nothing";
  EXPECT_LE(MaxDifference(cold, warm), 2) << "drawn from the kept programs as from the sources";

  struct Damage {
    const char* What;
    std::function<void(std::vector<char>&)> Apply;
  };
  const Damage damages[] = {
      {"cut short", [](std::vector<char>& f) { f.resize(f.size() / 2); }},
      {"empty", [](std::vector<char>& f) { f.clear(); }},
      {"a byte of the binary changed", [](std::vector<char>& f) { f.back() = char(f.back() ^ 0x5a); }},
      {"from another driver (its key differs, checked as written)",
       [](std::vector<char>& f) {
         f[kHeader] = char(f[kHeader] ^ 0x20);
         Reseal(f);
       }},
      {"a binary the driver refuses, checked as written",
       [](std::vector<char>& f) {
         for (size_t i = (BinaryStart(f) + f.size()) / 2; i < f.size(); ++i) f[i] = char(i * 7);
         Reseal(f);
       }},
      {"not a kept program", [](std::vector<char>& f) { f.assign({'h', 'e', 'l', 'l', 'o'}); }},
  };
  for (const Damage& d : damages) {
    for (const fs::path& p : files) {
      std::vector<char> bytes = Read(p);
      d.Apply(bytes);
      Write(p, bytes);
    }
    const Shot damaged = launch();
    EXPECT_EQ(damaged.FromCache, 0) << d.What;
    EXPECT_LE(MaxDifference(cold, damaged), 2) << d.What;
    EXPECT_EQ(kept(), files) << d.What << ": each is made again in its place";
    const Shot mended = launch();
    EXPECT_EQ(mended.FromCache, int(files.size())) << d.What << ": the next launch takes the new ones";
  }

  // A source changed by one line is another program: linked from it, never served the old one's binary.
  {
    std::string error;
    auto window = Window::Open(64, 64, error);
    ASSERT_TRUE(window) << error;
    const char* vs = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }";
    const int before = Gl::ProgramsFromCache();
    for (const char* fs : {"out vec4 c;\nvoid main() { c = vec4(1.0); }", "out vec4 c;\nvoid main() { c = vec4(0.5); }"}) {
      const unsigned p = Gl::LinkProgram(vs, fs, error);
      EXPECT_NE(p, 0u) << error;
      glDeleteProgram(p);
    }
    EXPECT_EQ(Gl::ProgramsFromCache(), before);
    EXPECT_EQ(kept().size(), files.size() + 2);
  }
  fs::remove_all(cache);
}
