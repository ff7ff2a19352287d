#pragma once
// Runs of the real program on a save directory of their own, and what they leave there.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

class ScriptedPlayTest : public ::testing::Test {
 protected:
  // In the store on a new save: name it, which starts the tutorial.
  static inline const std::string kNameTheStore =
      "wait 0.5\n"
      "type fieldValue \"Corner Shop\"\n"
      "wait 0.1\n"
      "press BtnVerifie\n"
      "wait 0.2\n";

  void SetUp() override {
    dir = fs::temp_directory_path() / ("shopfront-e2e-" + std::to_string(::getpid()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, std::string* output = nullptr) {
    // Run from the save directory, so files a script names by a relative path land there.
    std::string cmd = "cd " + dir.string() + " && " + std::string(SHOPFRONT_BIN) + " --headless --save-dir " +
                      dir.string() + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? ::pclose(p) : -1;
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
};
