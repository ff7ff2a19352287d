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
    int appId = 0;
    if (!ReadPragmaInt("PRAGMA application_id", appId)) Fail("is not a database");
    int tables = 0;
    if (!ReadPragmaInt("SELECT count(*) FROM sqlite_master", tables)) Fail("is not a database");
    if (tables == 0 && appId == 0) {
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA application_id=" + std::to_string(kApplicationId));
      Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
           "CHECK(kind IN ('int','float','text')), value)");
    } else if (appId != kApplicationId || !HasPrefsTable()) {
      Fail("is not a Shopfront save");
    } else {
      Exec("PRAGMA journal_mode=WAL");
    }
    Exec("PRAGMA synchronous=NORMAL");
  }
  ~SqlitePrefs() override { sqlite3_close(db_); }

  std::map<std::string, PrefValue, std::less<>> LoadAll() override {
    std::map<std::string, PrefValue, std::less<>> out;
    Statement st(db_, "SELECT key, kind, value FROM prefs");
    if (!st) Fail("cannot be read");
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
      std::string key = Column(st.get(), 0), kind = Column(st.get(), 1);
      if (kind == "int") out[key] = int32_t(sqlite3_column_int(st.get(), 2));
      else if (kind == "float") out[key] = float(sqlite3_column_double(st.get(), 2));
      else out[key] = Column(st.get(), 2);
    }
    return out;
  }

  bool Commit(const std::map<std::string, PrefValue, std::less<>>& changed) override {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement st(db_,
                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    bool ok = bool(st);
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
      sqlite3_stmt* s = st.get();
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
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    std::string msg = "The save file " + path_ + " " + what;
    if (db_) msg += std::string(" (") + sqlite3_errmsg(db_) + ")";
    msg += "; it was left as it is.";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SaveFileError(msg);
  }
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot be prepared");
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
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path) {
  return std::make_unique<SqlitePrefs>(path);
}

}  // namespace Engine
