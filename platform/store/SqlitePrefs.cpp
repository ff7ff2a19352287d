#include "platform/store/SqlitePrefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {

// Marks the file as this game's save, so a foreign database is never taken over.
constexpr int kApplicationId = 0x53686f70;  // "Shop"

// The log is folded into the file once it holds this many times the file's
// pages (never fewer than the floor), so it stays a few saves big however long
// the game runs; SQLite alone lets it reach 1,000 pages (4 MB) and keeps that.
constexpr int kCheckpointFloorPages = 256;
constexpr int kCheckpointSaves = 4;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class SqlitePrefs final : public PrefsBackend {
 public:
  explicit SqlitePrefs(const std::string& path)
      : path_(path), folder_(std::filesystem::path(path).parent_path().string()) {
    if (folder_.empty()) folder_ = ".";
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) Create();
    else OpenExisting();
    Exec("PRAGMA synchronous=NORMAL");
    // Nothing in a save is secret: zeroing the pages a rewritten record frees
    // (this build's default) doubled the writes of every commit.
    Exec("PRAGMA secure_delete=OFF");
    if (sqlite3_db_readonly(db_, "main") == 0) {
      ReadPragmaInt("PRAGMA page_size", pageSize_);
      if (pageSize_ <= 0) pageSize_ = 4096;
      SizeTheLog();
      CutBackTheLog();
      sqlite3_wal_hook(db_, &SqlitePrefs::AfterCommit, this);
      PrepareUpsert();
    }
  }
  ~SqlitePrefs() override {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  // What the constructor read, handed over once.
  std::map<std::string, PrefValue, std::less<>> LoadAll() override { return std::move(loaded_); }

  bool Commit(const std::map<std::string, PrefValue, std::less<>>& changed) override {
    if (!upsert_ && !PrepareUpsert()) return false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Failed("cannot be written");
    sqlite3_stmt* s = upsert_;
    bool ok = true;
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
      if (auto* i = std::get_if<int32_t>(&it->second)) {
        sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
      } else if (auto* f = std::get_if<double>(&it->second)) {
        sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, *f);
      } else {
        auto& t = std::get<std::string>(it->second);
        sqlite3_bind_text(s, 2, "text", 4, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, t.data(), int(t.size()), SQLITE_STATIC);
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (!ok) Failed("cannot be written");
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) ok = Failed("cannot be written");
    if (!ok) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    problem_.clear();
    return true;
  }

  const std::string& Problem() const override { return problem_; }

 private:
  // A new file: the mark and the table in one transaction, so a kill leaves
  // nothing or a whole save.
  void Create() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      Fail("cannot be created");
    InBrowser(db_);
    Exec("PRAGMA journal_mode=WAL");
    Exec("BEGIN IMMEDIATE");
    Exec("PRAGMA application_id=" + std::to_string(kApplicationId));
    Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
         "CHECK(kind IN ('int','float','text')), value)");
    Exec("COMMIT");
  }

  // The browser's files have no shared memory for the WAL's index; held
  // exclusively, SQLite keeps that index in the heap (the page admits one
  // game per save). Set before the connection's first read.
  static void InBrowser([[maybe_unused]] sqlite3* db) {
#if defined(__EMSCRIPTEN__)
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
#endif
  }

  // Looked at read-only first: a file that is refused is closed without a
  // write, its log (if any) left beside it unfolded.
  void OpenExisting() {
    int appId = 0;
    struct stat st;
    const bool beside = ::stat((path_ + "-wal").c_str(), &st) == 0 || ::stat((path_ + "-journal").c_str(), &st) == 0;
    // Nothing beside it: the file is the whole save, read as it is without
    // making a log or an index for it (the folder's lock keeps other games off).
    if (!(beside ? Look(path_, SQLITE_OPEN_READONLY, appId)
                 : Look(ImmutableUri(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, appId))) {
      // A set-up or a write cut short by a kill left a journal to roll back
      // first, which takes a connection that can write. Still no checkpoint.
      if ((sqlite3_errcode(db_) & 0xff) != SQLITE_READONLY || !Look(path_, SQLITE_OPEN_READWRITE, appId))
        FailUnread();
    }
    int tables = 0;
    if (!ReadPragmaInt("SELECT count(*) FROM sqlite_master", tables)) FailUnread();
    // No tables: an empty file, or one whose set-up an older build cut short
    // after marking it. Nothing is in it to keep either way.
    if (tables == 0 && (appId == 0 || appId == kApplicationId)) {
      sqlite3_close(db_);
      db_ = nullptr;
      Create();
      return;
    }
    if (appId != kApplicationId || !HasPrefsTable()) Fail("is not a Shopfront save");
    std::string damage;
    if (!IntactFile(damage)) Fail("is damaged", damage);
    // Read here, so that a save that cannot be read is refused where it is opened.
    loaded_ = ReadAll();

#if defined(__EMSCRIPTEN__)
    // One connection at a time there: the look's exclusive lock would keep the writer out.
    sqlite3_close(db_);
    db_ = nullptr;
#endif
    sqlite3* rw = nullptr;
    const bool opened = sqlite3_open_v2(path_.c_str(), &rw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (opened) InBrowser(rw);
    if (opened && sqlite3_db_readonly(rw, "main") == 1) {
      // Played on as it is: the player sees why nothing is saved.
      if (db_) sqlite3_close(rw);
      else db_ = rw;
      problem_ = "The save file " + path_ + " is read-only";
      return;
    }
    if (!opened || sqlite3_exec(rw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string why = Detail(rw);
      sqlite3_close(rw);
      Fail("cannot be opened for writing", why);
    }
    sqlite3_close(db_);
    db_ = rw;
  }

  // Opens the file to be looked at: a refused file is closed without a checkpoint.
  bool Look(const std::string& name, int flags, int& appId) {
    sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail("cannot be opened");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    InBrowser(db_);
    return ReadPragmaInt("PRAGMA application_id", appId);
  }

  std::string ImmutableUri() const {
    std::string uri = "file:";
    for (char c : path_) {
      if (c == '%' || c == '?' || c == '#') {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
        uri += hex;
      } else {
        uri += c;
      }
    }
    return uri + "?immutable=1";
  }

  // After each commit: fold the log into the file once it has grown past a few
  // saves' worth. Passive, so it never waits (the game is the only user); the
  // log is then written again from its start, so its file keeps that size. One
  // that a single huge commit made far bigger is cut back to nothing.
  static int AfterCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* me = static_cast<SqlitePrefs*>(self);
    if (pages < me->checkpointPages_) return SQLITE_OK;
    const int mode = pages > 2 * me->checkpointPages_ ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    if (sqlite3_wal_checkpoint_v2(db, name, mode, nullptr, nullptr) == SQLITE_OK) me->SizeTheLog();
    return SQLITE_OK;
  }
  // From the file's size now.
  void SizeTheLog() {
    struct stat st;
    const sqlite3_int64 filePages = ::stat(path_.c_str(), &st) == 0 ? st.st_size / pageSize_ : 0;
    checkpointPages_ = int(std::clamp<sqlite3_int64>(kCheckpointSaves * filePages, kCheckpointFloorPages, 1 << 20));
  }
  // At open: a log an older build (or a huge commit before a kill) left big.
  void CutBackTheLog() {
    struct stat st;
    if (::stat((path_ + "-wal").c_str(), &st) == 0 && st.st_size > 2 * sqlite3_int64(checkpointPages_) * pageSize_)
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

  std::map<std::string, PrefValue, std::less<>> ReadAll() {
    std::map<std::string, PrefValue, std::less<>> out;
    Statement st(db_, "SELECT key, kind, value FROM prefs");
    if (!st) Fail("cannot be read");
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      std::string key = Column(st.get(), 0), kind = Column(st.get(), 1);
      if (kind == "int") out[key] = int32_t(sqlite3_column_int(st.get(), 2));
      else if (kind == "float") out[key] = sqlite3_column_double(st.get(), 2);
      else out[key] = Column(st.get(), 2);
    }
    // Half a store read back would later be saved over the rest of it.
    if (rc != SQLITE_DONE) Fail("cannot be read");
    return out;
  }
  // What went wrong, as the system says it: "disk I/O error: File too large",
  // or why the folder cannot be written. Empty when SQLite saw nothing wrong.
  std::string Detail(sqlite3* db) const {
    if (!db) return "out of memory";
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return "";
    if ((code == SQLITE_CANTOPEN || code == SQLITE_READONLY) && ::access(folder_.c_str(), W_OK) != 0)
      return "the folder " + folder_ + " cannot be written: " + std::strerror(errno);
    std::string out = sqlite3_errmsg(db);
    if (code == SQLITE_CANTOPEN || code == SQLITE_IOERR)
      if (const int err = SystemError(db)) out += std::string(": ") + std::strerror(err);
    return out;
  }
  // The error of the last failed system call on the log, else on the file; the
  // connection's own copy is often lost to the calls made after the failure.
  static int SystemError(sqlite3* db) {
    int err = 0;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log && log->pMethods &&
        log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK && err != 0)
      return err;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK && err != 0) return err;
    return sqlite3_system_errno(db);
  }
  [[noreturn]] void Fail(const char* what) { Fail(what, Detail(db_)); }
  // Its first page cannot be read: said as what is in the way.
  [[noreturn]] void FailUnread() {
    const int code = sqlite3_errcode(db_) & 0xff;
    Fail(code == SQLITE_NOTADB    ? "is not a database"
         : code == SQLITE_CORRUPT ? "is damaged"
         : code == SQLITE_CANTOPEN ? "cannot be opened"
                                   : "cannot be read");
  }
  [[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::string msg = "The save file " + path_ + " " + what;
    if (!detail.empty()) msg += " (" + detail + ")";
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) msg += "; it was left as it is";
    msg += ".";
    sqlite3_close_v2(db_);  // closes once a statement still open is finalized
    db_ = nullptr;
    throw SaveFileError(msg);
  }
  bool Failed(const char* what) {
    const std::string detail = Detail(db_);
    problem_ = "The save file " + path_ + " " + what + (detail.empty() ? "" : " (" + detail + ")");
    return false;
  }
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot be prepared");
  }
  // Prepared once: a table that lost its key cannot take these writes, and says so here.
  bool PrepareUpsert() {
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK)
      return true;
    upsert_ = nullptr;
    return Failed("cannot be written");
  }
  // The full check: a quick one passes an index that no longer matches its
  // table, and writes through such an index leave a key twice.
  bool IntactFile(std::string& damage) {
    Statement st(db_, "PRAGMA integrity_check(1)");
    if (!st) return false;
    if (sqlite3_step(st.get()) != SQLITE_ROW) {
      damage = Detail(db_);
      return false;
    }
    damage = Column(st.get(), 0);
    if (damage == "ok") return sqlite3_step(st.get()) == SQLITE_DONE;
    // One line for the message: "On tree page 2 cell 1: ...".
    if (damage.rfind("*** ", 0) == 0) damage.erase(0, damage.find('\n') + 1);
    std::replace(damage.begin(), damage.end(), '\n', ' ');
    return false;
  }
  bool ReadPragmaInt(const char* sql, int& out) {
    Statement st(db_, sql);
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return false;
    out = sqlite3_column_int(st.get(), 0);
    return true;
  }
  bool HasPrefsTable() {
    Statement st(db_, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key','kind','value')");
    return st && sqlite3_step(st.get()) == SQLITE_ROW && sqlite3_column_int(st.get(), 0) == 3;
  }
  static std::string Column(sqlite3_stmt* s, int i) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
  }

  std::string path_, folder_;
  std::map<std::string, PrefValue, std::less<>> loaded_;
  std::string problem_;  // why writes are not reaching the file; empty while they are
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int pageSize_ = 4096;
  int checkpointPages_ = kCheckpointFloorPages;
};

}  // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path) {
  return std::make_unique<SqlitePrefs>(path);
}

}  // namespace Engine
