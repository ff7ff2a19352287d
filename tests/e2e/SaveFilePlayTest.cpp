// The save file as the real program meets it: cash at large balances, saves
// it must refuse and leave alone, a second game, what it says when the folder
// or the disk will not take a write.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "ScriptedPlay.h"

namespace {

std::string Bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
// A file's hash, to compare without printing it; a missing file hashes as empty.
size_t Hash(const fs::path& p) { return std::hash<std::string>()(Bytes(p)); }

std::string OrderScript() { return Bytes(fs::path(SHOPFRONT_E2E_SCRIPTS) / "order-cereal.txt"); }

// Makes `folder` refuse new files (chmod for a user; root needs chattr);
// false where neither works.
bool MakeReadOnly(const fs::path& folder) {
  auto writable = [&] {
    const fs::path probe = folder / ".probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return false;
    ::close(fd);
    fs::remove(probe);
    return true;
  };
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (!writable()) return true;
  return std::system(("chattr +i " + folder.string() + " 2>/dev/null").c_str()) == 0 && !writable();
}
void MakeWritable(const fs::path& folder) {
  std::system(("chattr -i " + folder.string() + " 2>/dev/null").c_str());
  fs::permissions(folder, fs::perms::owner_all);
}

class SaveFilePlayTest : public ScriptedPlayTest {
 protected:
  fs::path Save() const { return dir / "prefs.sqlite3"; }
  fs::path Log() const { return dir / "prefs.sqlite3-wal"; }

  // A save as a first launch leaves it, with the store named.
  void MakeSave() {
    ASSERT_EQ(Run("--seconds 0.1 --scene MainShopScene"), 0);
    SetText("storeName", "Corner Shop");
  }
  // Plays `text` in the store scene.
  int Play(const std::string& text, std::string* out) {
    std::ofstream(dir / "play.txt") << text;
    return Run("--scene MainShopScene --script " + (dir / "play.txt").string(), out);
  }
  double SavedNumber(const std::string& key) {
    double value = -1;
    Query("SELECT value FROM prefs WHERE key = '" + key + "'", [&](sqlite3_stmt* st) {
      value = sqlite3_column_double(st, 0);
    });
    return value;
  }
  void Query(const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
    // Without a log beside it, read as it is: a reader would make one.
    const std::string name = fs::exists(Log()) ? Save().string() : "file:" + Save().string() + "?immutable=1";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  std::string Check(const char* pragma) {
    std::string first;
    Query(pragma, [&](sqlite3_stmt* st) {
      if (first.empty()) first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    return first;
  }
  // One byte of the key index's entry for "CashValue": the table still holds
  // the key, the index no longer finds it. A quick check sees nothing.
  void DamageTheKeyIndex() {
    int page = 0, pageSize = 0;
    Query("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'",
          [&](sqlite3_stmt* st) { page = sqlite3_column_int(st, 0); });
    Query("PRAGMA page_size", [&](sqlite3_stmt* st) { pageSize = sqlite3_column_int(st, 0); });
    ASSERT_GT(page, 1);
    std::string file = Bytes(Save());
    const size_t start = size_t(page - 1) * size_t(pageSize);
    ASSERT_LE(start + pageSize, file.size());
    ASSERT_EQ(file[start], '\x0A') << "a small save's index is one leaf page";
    const size_t at = file.find("CashValue", start);
    ASSERT_LT(at, start + pageSize);
    file[at] = 'D';
    std::ofstream(Save(), std::ios::binary | std::ios::trunc) << file;
    ASSERT_EQ(Check("PRAGMA quick_check"), "ok");
    ASSERT_NE(Check("PRAGMA integrity_check"), "ok");
  }
  // Runs a statement and closes without folding the log into the file, as a
  // program killed after its commit leaves it.
  void LeaveALog(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  }

  // Starts the program on the save with `args`, its file size limited to
  // `sizeLimit` bytes when given; output goes to a log.
  pid_t Start(const std::vector<std::string>& args, rlim_t sizeLimit = RLIM_INFINITY) {
    output = dir / ("run" + std::to_string(++runs) + ".log");
    const pid_t pid = ::fork();
    if (pid == 0) {
      const rlimit limit{sizeLimit, sizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      std::vector<std::string> all = {SHOPFRONT_BIN, "--headless", "--scene", "MainShopScene", "--save-dir", dir};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(SHOPFRONT_BIN, argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // A short run on another save folder.
  static int RunIn(const fs::path& folder, std::string& out) {
    const std::string cmd = std::string(SHOPFRONT_BIN) + " --headless --seconds 0.1 --save-dir " + folder.string();
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? ::pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() { return Bytes(output); }
  fs::path output;
  int runs = 0;
};

// The cash was a 32-bit float: at 20,000,000 an order of 26.40 was taken as 26.00.
TEST_F(SaveFilePlayTest, LargeBalancesKeepEveryCentThroughASaveAndARestart) {
  MakeSave();
  SetKey("CashValue", "float", 20000000.0);
  std::string out;
  ASSERT_EQ(Play(OrderScript() + "expect-text HUD/StoreCard/CashValue 19999973.60$\n", &out), 0) << out;
  EXPECT_EQ(SavedNumber("CashValue"), 19999973.60);
  std::string kind;
  Query("SELECT kind FROM prefs WHERE key = 'CashValue'",
        [&](sqlite3_stmt* st) { kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
  EXPECT_EQ(kind, "float") << "older builds read it as they always did";

  ASSERT_EQ(Play("wait 0.5\nexpect-text HUD/StoreCard/CashValue 19999973.60$\n", &out), 0) << out;
  EXPECT_EQ(SavedNumber("CashValue"), 19999973.60);
}

// A quick check passes an index that no longer matches its table; an order
// on such a save left "CashValue" twice.
TEST_F(SaveFilePlayTest, AnIndexThatNoLongerMatchesItsTableIsRefusedAndLeftAlone) {
  MakeSave();
  DamageTheKeyIndex();
  const size_t before = Hash(Save());
  std::string out;
  EXPECT_EQ(Play(OrderScript(), &out), 1) << out;
  EXPECT_NE(out.find("shopfront: The save file " + Save().string() + " is damaged ("), std::string::npos) << out;
  EXPECT_NE(out.find("; it was left as it is."), std::string::npos) << out;
  EXPECT_EQ(Hash(Save()), before);
  EXPECT_FALSE(fs::exists(Log()));
}

// Closing a refused save folded its log into it and deleted the log.
TEST_F(SaveFilePlayTest, ARefusedSaveAndItsLogAreLeftAsTheyAre) {
  struct Case {
    const char* Name;
    std::function<void()> Make;
    const char* Says;
  };
  const Case cases[] = {
      {"another program's database",
       [&] { LeaveALog(Save(), "PRAGMA journal_mode=WAL; CREATE TABLE notes(t); INSERT INTO notes VALUES('tax');"); },
       "is not a Shopfront save"},
      {"a save with a damaged index",
       [&] {
         MakeSave();
         DamageTheKeyIndex();
         LeaveALog(Save(), "UPDATE prefs SET value = 'Corner Shop 2' WHERE +key = 'storeName'");
       },
       "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(Save().string() + end);
    c.Make();
    const size_t file = Hash(Save()), log = Hash(Log());
    std::string out;
    EXPECT_EQ(Run("--seconds 0.5 --scene MainShopScene", &out), 1) << out;
    EXPECT_NE(out.find(c.Says), std::string::npos) << out;
    EXPECT_NE(out.find("; it was left as it is."), std::string::npos) << out;
    EXPECT_EQ(Hash(Save()), file);
    EXPECT_EQ(Hash(Log()), log);
  }
}

// The lock was a file in the save folder: deleted, it let a second game in,
// and the save became a mix of both.
TEST_F(SaveFilePlayTest, DeletingTheLockFileLetsNoSecondGameIn) {
  MakeSave();
  const pid_t first = Start({"--seconds", "600"});
  // Every build locks this file; once it is held, the first game has the save.
  const fs::path lockFile = dir / "shopfront.lock";
  bool held = false;
  for (int i = 0; i < 1500 && !held; ++i) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY);
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(held) << Output();
  ::kill(first, SIGSTOP);  // still running, but holding the files still
  fs::remove(lockFile);
  const size_t before = Hash(Save()) ^ (Hash(Log()) * 31);
  std::string out;
  const int second = Play(OrderScript(), &out);
  const size_t after = Hash(Save()) ^ (Hash(Log()) * 31);
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  EXPECT_EQ(second, 1) << out;
  EXPECT_NE(out.find("is in use by another running game"), std::string::npos) << out;
  EXPECT_EQ(before, after);
  EXPECT_EQ(SavedNumber("CashValue"), 500) << "the second game's order is not in the save";
}

// Each way the save cannot be used says what is wrong, as the system says it.
TEST_F(SaveFilePlayTest, RefusedSavesSayWhatIsWrong) {
  const fs::path locked = dir / "locked";
  struct Case {
    const char* Name;
    std::function<fs::path()> Make;  // the save folder to start on; empty: cannot be set up here
    std::string Says;
  };
  // Makes `locked` read-only and learns what the system says to a new file there.
  std::string refusal;
  auto lockUp = [&] {
    if (!MakeReadOnly(locked)) return false;
    const int fd = ::open((locked / "x").c_str(), O_CREAT | O_WRONLY, 0644);
    refusal = std::strerror(errno);
    return fd < 0;
  };
  const Case cases[] = {
      {"read-only folder, no save yet",
       [&] {
         fs::create_directories(locked);
         return lockUp() ? locked : fs::path();
       },
       "cannot be created (the folder " + locked.string() + " cannot be written: "},
      {"read-only folder with a save",
       [&] {
         fs::create_directories(locked);
         std::string made;
         return RunIn(locked, made) == 0 && lockUp() ? locked : fs::path();
       },
       "cannot be opened for writing (the folder " + locked.string() + " cannot be written: "},
      {"missing parent in a read-only folder",
       [&] {
         fs::create_directories(locked);
         return lockUp() ? locked / "new" / "save" : fs::path();
       },
       "cannot use save directory " + (locked / "new" / "save").string() + ": "},
      {"parent that is a file",
       [&] {
         std::ofstream(dir / "notes") << "notes";
         return dir / "notes" / "save";
       },
       "cannot use save directory " + (dir / "notes" / "save").string() + ": Not a directory"},
      {"file that is not a database",
       [&] {
         std::ofstream(Save()) << "my tax notes";
         return dir;
       },
       "is not a database (file is not a database); it was left as it is."},
      {"damaged table page",
       [&] {
         MakeSave();
         std::string file = Bytes(Save());
         file.replace(4096 + 8, 4, "ZZZZ");  // the table page's first cell pointers
         std::ofstream(Save(), std::ios::binary | std::ios::trunc) << file;
         return dir;
       },
       "is damaged (On tree page 2 cell "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    refusal.clear();
    const fs::path folder = c.Make();
    if (folder.empty()) {
      std::cout << "skipped: " << c.Name << " cannot be made here\n";
    } else {
      std::string out;
      EXPECT_EQ(RunIn(folder, out), 1) << out;
      EXPECT_NE(out.find("shopfront: "), std::string::npos) << out;
      EXPECT_NE(out.find(c.Says + refusal), std::string::npos) << out;
      EXPECT_EQ(out.find("(not an error)"), std::string::npos) << out;
      EXPECT_EQ(out.find("No such file or directory"), std::string::npos) << out;
    }
    if (fs::exists(locked)) MakeWritable(locked);
    fs::remove_all(locked);
    fs::remove_all(dir / "notes");
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(Save().string() + end);
  }
}

// Past a file-size limit the signal ended the game without a word; now the
// write fails like any other, the game says so and exits 1 at quit.
TEST_F(SaveFilePlayTest, AWriteBeyondTheFileSizeLimitIsAFailedSaveNotADeath) {
  MakeSave();
  // Records of old crates no catalogue knows, kept as they are: the list the
  // delivered box adds its record to is bigger than the limit.
  std::string records = Key("GamePlayContainers");
  for (int i = 0; i < 600; ++i)
    records += "\nCrate " + std::to_string(i) + "/Old Crate/old_crate/0/0/(1.00, 0.20, 2.00)/(0.00, 0.00, 0.00)";
  SetText("GamePlayContainers", records);
  std::ofstream(dir / "order.txt") << OrderScript() << "wait 62\n";
  // Room for the save's shared index (32 KiB) and a few writes, not for the list.
  int status = 0;
  ::waitpid(Start({"--script", (dir / "order.txt").string()}, 40 * 1024), &status, 0);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Output();
  EXPECT_EQ(WEXITSTATUS(status), 1) << Output();
  EXPECT_NE(Output().find("progress is not being saved: The save file " + Save().string() + " cannot be written ("),
            std::string::npos)
      << Output();
  EXPECT_NE(Output().find("File too large"), std::string::npos) << Output();
  EXPECT_NE(Output().find("this session's progress was not saved"), std::string::npos) << Output();
}

}  // namespace
