#include "platform/store/SqlitePrefs.h"

#include <sqlite3.h>

#include <cstring>

namespace Engine {
namespace {

// Marks the file as this game's save, so a foreign database is never taken over.
constexpr int kApplicationId = 0x53686f70;  // "Shop"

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
  explicit SqlitePrefs(const std::string& path) : path_(path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) Fail("cannot be opened");
    sqlite3_busy_timeout(db_, 2000);
#if defined(__EMSCRIPTEN__)
    // The browser's files have no shared memory for the WAL's index; held
    // exclusively, SQLite keeps that index in the heap (the page admits one game per save).
    Exec("PRAGMA locking_mode=EXCLUSIVE");
#endif
    int appId = 0;
    if (!ReadPragmaInt("PRAGMA application_id", appId)) Fail("is not a database");
    int tables = 0;
    if (!ReadPragmaInt("SELECT count(*) FROM sqlite_master", tables)) Fail("is not a database");
    // No tables: a new file, or one whose set-up an older build cut short after
    // marking it. Nothing is in it to keep either way.
    if (tables == 0 && (appId == 0 || appId == kApplicationId)) {
      Exec("PRAGMA journal_mode=WAL");
      // The mark and the table in one transaction: a kill leaves nothing or a whole save.
      Exec("BEGIN IMMEDIATE");
      Exec("PRAGMA application_id=" + std::to_string(kApplicationId));
      Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
           "CHECK(kind IN ('int','float','text')), value)");
      Exec("COMMIT");
    } else if (appId != kApplicationId || !HasPrefsTable()) {
      Fail("is not a Shopfront save");
    } else {
      if (!IntactFile()) Fail("is damaged");
      if (sqlite3_db_readonly(db_, "main") == 0) Exec("PRAGMA journal_mode=WAL");
    }
    Exec("PRAGMA synchronous=NORMAL");
    // Read here, so that a save that cannot be read is refused where it is opened.
    loaded_ = ReadAll();
    if (sqlite3_db_readonly(db_, "main") == 1) problem_ = "The save file " + path_ + " is read-only";
    else PrepareUpsert();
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
      } else if (auto* f = std::get_if<float>(&it->second)) {
        sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, double(*f));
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
  std::map<std::string, PrefValue, std::less<>> ReadAll() {
    std::map<std::string, PrefValue, std::less<>> out;
    Statement st(db_, "SELECT key, kind, value FROM prefs");
    if (!st) Fail("cannot be read");
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      std::string key = Column(st.get(), 0), kind = Column(st.get(), 1);
      if (kind == "int") out[key] = int32_t(sqlite3_column_int(st.get(), 2));
      else if (kind == "float") out[key] = float(sqlite3_column_double(st.get(), 2));
      else out[key] = Column(st.get(), 2);
    }
    // Half a store read back would later be saved over the rest of it.
    if (rc != SQLITE_DONE) Fail("cannot be read");
    return out;
  }
  [[noreturn]] void Fail(const char* what) {
    std::string msg = "The save file " + path_ + " " + what;
    if (db_) msg += std::string(" (") + sqlite3_errmsg(db_) + ")";
    msg += "; it was left as it is.";
    sqlite3_close_v2(db_);  // closes once a statement still open is finalized
    db_ = nullptr;
    throw SaveFileError(msg);
  }
  bool Failed(const char* what) {
    problem_ = "The save file " + path_ + " " + what + " (" + sqlite3_errmsg(db_) + ")";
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
  bool IntactFile() {
    Statement st(db_, "PRAGMA quick_check");
    return st && sqlite3_step(st.get()) == SQLITE_ROW && Column(st.get(), 0) == "ok" &&
           sqlite3_step(st.get()) == SQLITE_DONE;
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

  std::string path_;
  std::map<std::string, PrefValue, std::less<>> loaded_;
  std::string problem_;  // why writes are not reaching the file; empty while they are
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path) {
  return std::make_unique<SqlitePrefs>(path);
}

}  // namespace Engine
