// The key-value store: typed values, the SQLite file, and surviving a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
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

// An owner keeps a big value in its own form; the store asks for it only when
// the key is read or committed, and a plain write in between wins.
TEST(PrefsStoreTest, DeferredValuesAreWrittenBeforeAnyReadOrCommit) {
  struct Backend : Engine::PrefsBackend {
    std::map<std::string, Engine::PrefValue, std::less<>> saved;
    std::map<std::string, Engine::PrefValue, std::less<>> LoadAll() override { return {}; }
    bool Commit(const std::map<std::string, Engine::PrefValue, std::less<>>& c) override {
      for (auto& [k, v] : c) saved[k] = v;
      return true;
    }
  };
  auto owned = std::make_unique<Backend>();
  Backend* backend = owned.get();
  Engine::PrefsStore s(std::move(owned));
  int writes = 0;
  auto defer = [&](std::string text) {
    s.Defer("List", [&writes, text](Engine::PrefsStore& st) { ++writes, st.SetString("List", text); });
  };
  const uint64_t absent = s.Revision("List");
  defer("a");
  defer("a\nb");  // the later form replaces the earlier
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(s.GetString("List"), "a\nb");
  EXPECT_EQ(writes, 1);
  EXPECT_NE(s.Revision("List"), absent);
  const uint64_t seen = s.Revision("List");
  EXPECT_EQ(s.GetString("List"), "a\nb");
  EXPECT_EQ(s.Revision("List"), seen) << "a read changes nothing";

  defer("c");
  ASSERT_TRUE(s.Commit());
  EXPECT_EQ(std::get<std::string>(backend->saved.at("List")), "c") << "a commit writes what is deferred";

  defer("d");
  s.SetString("List", "direct");
  ASSERT_TRUE(s.Commit());
  EXPECT_EQ(std::get<std::string>(backend->saved.at("List")), "direct");
  EXPECT_EQ(writes, 2) << "a plain write drops the deferred one";
  EXPECT_NE(Engine::PrefsStore().Revision("List"), Engine::PrefsStore().Revision("List"))
      << "two stores never share a revision";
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

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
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
      // A save whose table pages are damaged reads only in part: playing on
      // would save a new store over what could not be read.
      {"damaged save",
       [](const std::string& p) {
         {
           Engine::PrefsStore s(Engine::OpenSqlitePrefs(p));
           for (int k = 0; k < 400; ++k) s.SetString("record" + std::to_string(k), std::string(200, 'x'));
           s.Commit();
         }
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096 * 6 + 100);
         f << std::string(3000, '\x5A');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(path);
    c.Make(path);
    const std::string before = Bytes(path);
    EXPECT_THROW(Engine::OpenSqlitePrefs(path), Engine::SaveFileError);
    EXPECT_EQ(Bytes(path), before);
  }
}

// Files a set-up cut short left behind start as new saves.
TEST_F(PrefsFileTest, HalfSetUpFilesAreTakenAsNew) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Make;
  };
  const Case cases[] = {
      {"empty file", [](const std::string& p) { std::ofstream(p).flush(); }},
      {"marked, no table yet",
       [](const std::string& p) { Sql(p, "PRAGMA journal_mode=WAL; PRAGMA application_id=1399353200;"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(path);
    c.Make(path);
    {
      Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
      EXPECT_EQ(s.SaveProblem(), "");
      s.SetInt("Privacy", 1);
      ASSERT_TRUE(s.Commit());
    }
    EXPECT_EQ(Engine::PrefsStore(Engine::OpenSqlitePrefs(path)).GetInt("Privacy"), 1);
  }
}

// A new save killed at random moments of its set-up opens as a save every time.
TEST_F(PrefsFileTest, KillDuringSetUpLeavesAUsableSave) {
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        for (const char* end : {"", "-wal", "-shm"}) ::unlink((path + end).c_str());
        Engine::OpenSqlitePrefs(path);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(Engine::PrefsStore(Engine::OpenSqlitePrefs(path)));
  }
}

// Writes that cannot reach the file are said at once and stay pending, never dropped.
TEST_F(PrefsFileTest, WritesThatCannotBeSavedAreReportedAndKept) {
  struct Case {
    const char* Name;
    std::function<bool(const std::string&)> Break;  // false: cannot be set up here
    const char* Says;
  };
  const Case cases[] = {
      {"table without its key",
       [](const std::string& p) {
         Sql(p, "CREATE TABLE old AS SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE old RENAME TO prefs;");
         return true;
       },
       "cannot be written"},
      // As the file's owner, or as root, only an immutable file is truly read-only.
      {"read-only file",
       [](const std::string& p) { return std::system(("chattr +i " + p + " 2>/dev/null").c_str()) == 0; },
       "is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(path);
    {
      Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
      s.SetFloat("CashValue", 500);
      ASSERT_TRUE(s.Commit());
    }
    if (!c.Break(path)) {
      std::cout << "skipped: " << c.Name << " cannot be made here\n";
      continue;
    }
    const std::string before = Bytes(path);
    {
      Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
      EXPECT_NE(s.SaveProblem().find(c.Says), std::string::npos) << s.SaveProblem();
      EXPECT_FLOAT_EQ(s.GetFloat("CashValue"), 500);
      s.SetFloat("CashValue", 420);
      EXPECT_FALSE(s.Commit());
      EXPECT_TRUE(s.HasPending());
      EXPECT_NE(s.SaveProblem(), "");
    }
    std::system(("chattr -i " + path + " 2>/dev/null").c_str());
    EXPECT_EQ(Bytes(path), before);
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

namespace {

// A float was held as a 32-bit float: from about 83,886 its cents went wrong.
// It is held whole now, and still saved as a float a reader of old takes as one.
TEST_F(PrefsFileTest, FloatsAreSavedWholeUnderTheirFloatKind) {
  {
    Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
    s.SetDouble("CashValue", 19999973.60);
    s.SetFloat("LookXValue", 0.5f);
    ASSERT_TRUE(s.Commit());
  }
  Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
  EXPECT_EQ(s.GetDouble("CashValue"), 19999973.60);
  EXPECT_EQ(s.GetFloat("CashValue"), 19999973.60f) << "a float read is the float nearest";
  EXPECT_EQ(s.GetFloat("LookXValue"), 0.5f);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'CashValue'", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "float");
  EXPECT_EQ(float(sqlite3_column_double(st, 1)), 19999973.60f) << "as an older build reads it";
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// SQLite folds its log into the file at 1,000 pages: a 20 kB save kept a 4 MB log.
TEST_F(PrefsFileTest, TheLogStaysAFewSavesBigOverManyCommits) {
  Engine::PrefsStore s(Engine::OpenSqlitePrefs(path));
  uintmax_t largest = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    s.SetString("GamePlayContainers", std::string(16000, char('a' + frame % 26)));
    s.SetInt("frame", frame);
    ASSERT_TRUE(s.Commit());
    std::error_code ec;
    largest = std::max(largest, fs::file_size(path + "-wal", ec));
  }
  EXPECT_LT(fs::file_size(path), 40u * 1024);
  EXPECT_LT(largest, 1280u * 1024) << "a 4 MB log is what SQLite alone keeps";
}

}  // namespace
