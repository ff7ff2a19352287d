// The key-value store: typed values, the SQLite file, and surviving a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Prefs.h"
#include "platform/store/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shopfront-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.sqlite3").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST(PrefsStoreTest, AbsentKeysReadDefaultsAndTypesReplaceEachOther) {
  Engine::PrefsStore s;
  EXPECT_EQ(s.GetInt("CashValue"), 0);
  EXPECT_EQ(s.GetFloat("CashValue"), 0.f);
  EXPECT_EQ(s.GetString("CashValue"), "");
  s.SetString("PembMusic", "on");
  EXPECT_EQ(s.GetFloat("PembMusic"), 0.f) << "a float read of a text key is the default";
  s.SetFloat("PembMusic", 1.f);
  EXPECT_EQ(s.GetString("PembMusic"), "") << "writing another type replaces the type";
  EXPECT_EQ(s.GetFloat("PembMusic"), 1.f);
}

TEST_F(PrefsFileTest, RoundTripAcrossReopenWithTypes) {
  {
    Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
    s.SetInt("Privacy", 1);
    s.SetFloat("CashValue", 512.25f);
    s.SetString("storeName", "Bob's \"Corner\" / Shop; DROP TABLE prefs;--");
    s.SetString("switch", "text");
    s.SetInt("switch", 3);
    ASSERT_TRUE(s.Commit());
    s.SetInt("uncommitted", 9);  // lost: never committed
  }
  Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
  EXPECT_EQ(s.GetInt("Privacy"), 1);
  EXPECT_FLOAT_EQ(s.GetFloat("CashValue"), 512.25f);
  EXPECT_EQ(s.GetString("storeName"), "Bob's \"Corner\" / Shop; DROP TABLE prefs;--");
  EXPECT_EQ(s.GetInt("switch"), 3);
  EXPECT_EQ(s.GetString("switch"), "");
  EXPECT_FALSE(s.HasKey("uncommitted"));

  // A player can read the save with sqlite3: kinds are spelled out.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind FROM prefs WHERE key = 'switch'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(PrefsFileTest, ForeignFilesAreRefusedAndLeftAlone) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Make;
  };
  const Case cases[] = {
      {"text file", [](const std::string& p) { std::ofstream(p) << "not a database at all, but some notes\n"; }},
      {"other database",
       [](const std::string& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE accounts(id INTEGER, owner TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(path);
    c.Make(path);
    auto before = fs::file_size(path);
    EXPECT_THROW(Engine::OpenSqlitePrefs(path), Engine::SaveFileError);
    EXPECT_EQ(fs::file_size(path), before);
  }
}

// A child writes frame after frame (100 keys a frame, all holding the frame's
// number) and is killed at some moment. The file must reopen intact with every
// key from one and the same committed frame.
TEST_F(PrefsFileTest, KilledWriterLeavesLastCommittedFrameIntact) {
  { Engine::OpenSqlitePrefs(path); }  // create
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
    for (int frame = 1;; ++frame) {
      for (int k = 0; k < 100; ++k) s.SetInt("key" + std::to_string(k), frame);
      s.SetInt("frame", frame);
      s.Commit();
    }
  }
  // Wait until a few frames are committed, then kill mid-stream.
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 64 * 1024) break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(37));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);

  Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
  int frame = s.GetInt("frame");
  EXPECT_GT(frame, 0);
  for (int k = 0; k < 100; ++k) ASSERT_EQ(s.GetInt("key" + std::to_string(k)), frame) << "key" << k;
}

}  // namespace
