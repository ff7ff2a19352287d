// How long the game takes from its process starting to its first store frame,
// windowed and headless, in one run: the game binary is started as a player
// would start it, on a save that already exists, and draws one store frame
// (shown, in the window) before it quits. `x_headless` is the windowed launch
// over the headless one. Process exit is inside the times of both.
//
// Argument 0: a fresh machine (an empty per-user cache each launch, so the
// GL driver's own shader cache is cold too); 1: a later launch (the cache
// kept from the launch before). SHOPFRONT_LAUNCH_GAME names another build's
// game to time instead (the one before a change, say).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game to its end with XDG_CACHE_HOME set to `cache`; its milliseconds, or a negative number when it failed.
double Launch(const std::vector<std::string>& args, const fs::path& cache) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("XDG_CACHE_HOME=", 0) != 0) env.emplace_back(*e);
  env.push_back("XDG_CACHE_HOME=" + cache.string());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void BM_LaunchToFirstStoreFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  const bool keepCache = state.range(0) != 0;
  char pattern[] = "/tmp/shopfront-launch-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const fs::path root = pattern, save = root / "save";
  const char* other = std::getenv("SHOPFRONT_LAUNCH_GAME");
  const std::string game = other && *other ? other : SHOPFRONT_GAME_BINARY;
  // One store frame each: headless runs whole 1/60 s frames, a window quits after the first one it shows.
  const std::vector<std::string> common = {game, "--save-dir", save.string(), "--scene",
                                           "MainShopScene", "--size", "1280x720"};
  std::vector<std::string> headless = common, windowed = common;
  headless.insert(headless.end(), {"--headless", "--seconds", "0.01"});
  windowed.insert(windowed.end(), {"--seconds", "0"});
  int fresh = 0;
  auto cacheFor = [&] { return keepCache ? root / "cache" : root / ("cache" + std::to_string(fresh++)); };
  // The save's first launch writes its starting records; a player's launches after it are measured.
  if (Launch(headless, cacheFor()) < 0 || Launch(windowed, cacheFor()) < 0) {
    state.SkipWithError("the game did not start (is there a display?)");
    fs::remove_all(root);
    return;
  }
  double headlessMs = 0, windowedMs = 0;
  for (auto _ : state) {
    const double h = Launch(headless, cacheFor()), w = Launch(windowed, cacheFor());
    if (h < 0 || w < 0) {
      state.SkipWithError("a launch failed");
      break;
    }
    headlessMs += h;
    windowedMs += w;
    state.SetIterationTime(w / 1000.0);
  }
  fs::remove_all(root);
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["headless_ms"] = headlessMs / n;
  state.counters["windowed_ms"] = windowedMs / n;
  state.counters["x_headless"] = windowedMs / std::max(headlessMs, 1e-9);
}

}  // namespace

// The time is the windowed launch's.
BENCHMARK(BM_LaunchToFirstStoreFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
