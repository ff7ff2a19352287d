#pragma once
// The measured loop of the window benchmarks: one game frame and a swap per
// iteration, then frames per second, CPU per frame, hitches (frames slower
// than 1.5 times the median), what the renderer drew and how often the UI
// layer was drawn again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/HudLayer.h"

namespace BenchFrames {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline void Run(benchmark::State& state, Engine::Runtime& rt, Engine::GlRenderer& gl) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  ms.reserve(4096);
  const double cpu0 = ProcessCpuSeconds();
  const uint64_t hud0 = gl.GetWindow().Hud().Redraws();
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    rt.Frame(1.f / 60.f);
    gl.GetWindow().Swap();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double frames = double(state.iterations());
  if (!ms.empty()) {
    std::vector<double> sorted = ms;
    std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    state.counters["hitches"] = double(std::count_if(ms.begin(), ms.end(), [&](double t) { return t > 1.5 * median; }));
    state.counters["worst_over_median"] = *std::max_element(ms.begin(), ms.end()) / std::max(median, 1e-9);
  }
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / frames;
  state.counters["draw_calls"] = gl.LastDrawCalls();
  // Frames whose UI differed from the last one's and so was drawn again.
  state.counters["hud_redraws"] = double(gl.GetWindow().Hud().Redraws() - hud0);
  state.counters["render_w"] = gl.RenderWidth();
  state.counters["render_h"] = gl.RenderHeight();
}

}  // namespace BenchFrames
