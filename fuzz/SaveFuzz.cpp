// A save file of random keys, kinds and values, in our schema or a damaged or
// foreign one: opening it either works or is refused with SaveFileError, and
// what the game then writes reads back the same after a reopen, or the store
// tells why not (our own files must open and take the writes).
// Input: a byte choosing the file's form, then rows "key \0 kind \0 value \0".
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Prefs.h"
#include "platform/store/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& SavePath() {
  static const fs::path path = [] {
    fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return dir / ("shopfront-fuzz-save-" + std::to_string(::getpid()) + ".sqlite3");
  }();
  return path;
}

void RemoveSave() {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(SavePath().string() + suffix);
}

// The forms a file can take: ours, ours without the marker, a look-alike table
// without our constraints, the raw bytes, or only our marker (a first start
// killed early).
enum Form { Ours, Unmarked, LookAlike, RawBytes, MarkerOnly, FormCount };

void WriteFile(Form form, Fuzz::Input& in) {
  if (form == RawBytes) {
    std::string_view bytes = in.Rest();
    std::ofstream(SavePath(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open(SavePath().c_str(), &db);
  if (form != Unmarked) sqlite3_exec(db, "PRAGMA application_id=1399353200", nullptr, nullptr, nullptr);
  if (form == MarkerOnly) {
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db,
               form == LookAlike ? "CREATE TABLE prefs(key, kind, value)"
                                 : "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                   "CHECK(kind IN ('int','float','text')), value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
  while (!in.Empty()) {
    std::string_view key = in.Until('\0'), kind = in.Until('\0');
    const uint8_t type = in.Byte();
    std::string_view value = in.Until('\0');
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind.data(), int(kind.size()), SQLITE_TRANSIENT);
    // The value as text, integer, real, blob or null, as a damaged file might hold it.
    const std::string v(value);
    switch (type % 5) {
      case 0: sqlite3_bind_text(st, 3, v.data(), int(v.size()), SQLITE_TRANSIENT); break;
      case 1: sqlite3_bind_int64(st, 3, sqlite3_int64(std::strtoll(v.c_str(), nullptr, 10))); break;
      case 2: sqlite3_bind_double(st, 3, std::strtod(v.c_str(), nullptr)); break;
      case 3: sqlite3_bind_blob(st, 3, v.data(), int(v.size()), SQLITE_TRANSIENT); break;
      default: sqlite3_bind_null(st, 3);
    }
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureRuntime();
  Fuzz::Input in(data, size);
  RemoveSave();
  const Form form = Form(in.Byte() % FormCount);
  WriteFile(form, in);

  std::map<std::string, Engine::PrefValue, std::less<>> loaded;
  Engine::PrefsStore store;
  try {
    loaded = Engine::OpenSqlitePrefs(SavePath().string())->LoadAll();
    store = Engine::PrefsStore(Engine::OpenSqlitePrefs(SavePath().string()));
  } catch (const Engine::SaveFileError&) {
    FUZZ_CHECK(form != Ours && form != MarkerOnly);  // our own files always open
    RemoveSave();
    return 0;
  }
  for (auto& [key, value] : loaded) {
    FUZZ_CHECK(store.HasKey(key));
    store.GetInt(key), store.GetFloat(key), store.GetString(key);
  }
  // What the game writes on this save must be there after a restart.
  const std::map<std::string, Engine::PrefValue, std::less<>> writes = {
      {"CashValue", 512.25f}, {"storeName", std::string("Corner\0Shop", 11)}, {"LevelPicker", int32_t(-7)}};
  for (auto& [key, value] : writes) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    else if (auto* f = std::get_if<double>(&value)) store.SetDouble(key, *f);
    else store.SetString(key, std::get<std::string>(value));
  }
  // Our own files always take the writes; one made elsewhere may refuse them,
  // and then the store says so.
  const bool committed = store.Commit();
  FUZZ_CHECK(committed || (form != Ours && form != MarkerOnly));
  FUZZ_CHECK(committed || !store.SaveProblem().empty());
  store = Engine::PrefsStore();
  if (!committed) {
    RemoveSave();
    return 0;
  }
  auto reopened = Engine::OpenSqlitePrefs(SavePath().string())->LoadAll();
  for (auto& [key, value] : writes) {
    auto it = reopened.find(key);
    FUZZ_CHECK(it != reopened.end() && it->second == value);
  }
  RemoveSave();
  return 0;
}
