#pragma once
// The measured loop of the window benchmarks: one game frame and a swap per
// iteration, then frames per second, CPU per frame and what the renderer drew.
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/core/Runtime.h"
#include "platform/window/GlRenderer.h"

namespace BenchFrames {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline void Run(benchmark::State& state, Engine::Runtime& rt, Engine::GlRenderer& gl) {
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    rt.Frame(1.f / 60.f);
    gl.GetWindow().Swap();
  }
  const double frames = double(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / frames;
  state.counters["draw_calls"] = gl.LastDrawCalls();
  state.counters["render_w"] = gl.RenderWidth();
  state.counters["render_h"] = gl.RenderHeight();
}

}  // namespace BenchFrames
