#pragma once
// Runs of the real program on a save directory of their own, and what they leave there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

class ScriptedPlayTest : public ::testing::Test {
 public:
  using Saved = std::map<std::string, std::string>;  // the save's keys and values, as text

 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // saves.
    dir = fs::temp_directory_path() / ("shopfront-e2e-" + std::to_string(::getpid()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, std::string* output = nullptr) {
    // Run from the save directory, so files a script names by a relative path land there.
    std::string cmd = "cd " + dir.string() + " && " + Env + " " + std::string(SHOPFRONT_BIN) +
                      " --headless --save-dir " + dir.string() + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? ::pclose(p) : -1;
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Starts the program on the save with `args` (words split at spaces), its
  // output thrown away, and returns at once with its process id.
  pid_t Start(const std::string& args) {
    std::vector<std::string> words{SHOPFRONT_BIN, "--headless", "--save-dir", dir.string()};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // Starts the program with `args` and, from its start, reads the save after
  // every commit it catches: `check` sees each one, and the run is killed
  // (SIGKILL) at the first for which `killNow` holds.
  void KillWhenSaved(const std::string& args, const std::function<void(const Saved&)>& check,
                     const std::function<bool(const Saved&)>& killNow) {
    const pid_t pid = Start(args);
    ASSERT_GE(pid, 0);
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    bool seen = false;
    int status = 0;
    Saved last;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!seen && std::chrono::steady_clock::now() < until && ::waitpid(pid, &status, WNOHANG) == 0) {
      Saved now;
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (k && v) now[k] = v;
      }
      if (st) sqlite3_reset(st);
      if (!now.empty() && now != last) {
        last = now;
        check(now);
        seen = killNow(now);
      }
      if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool running = ::waitpid(pid, &status, WNOHANG) == 0;
    if (running) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_TRUE(seen) << "the save never showed the moment to kill at";
    ASSERT_TRUE(running) << "the run ended before it was killed";
  }
  int Script(const std::string& text, std::string* output = nullptr) {
    std::ofstream(dir / "play.txt") << text;
    return Run("--script " + (dir / "play.txt").string(), output);
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream f(dir / name);
    return nlohmann::json::parse(f);
  }
  static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  // What the save holds under a key, as text.
  std::string Key(const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }
  void SetKey(const std::string& key, const char* kind, double value) {
    SetKeyAs(key, kind, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); });
  }
  void SetText(const std::string& key, const std::string& value) {
    SetKeyAs(key, "text", [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT); });
  }
  template <class Bind>
  void SetKeyAs(const std::string& key, const char* kind, Bind bind) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind, -1, SQLITE_STATIC);
    bind(st);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  fs::path dir;
  std::string Env;  // set before each run: "NAME=VALUE ..."
};
