#include "core/StoreRecords.h"

#include <algorithm>

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {
namespace {

// Fields 1-5 of a stored record joined as they stand; stored records are
// compared with an identity in this raw form.
std::string RawPrefix(std::string_view text) {
  auto fields = StoreRecords::SplitFields(text);
  std::string out;
  for (size_t i = 0; i < 5 && i < fields.size(); ++i) {
    if (i) out += '/';
    out += fields[i];
  }
  return out;
}

void LogUnreadable(std::string_view op, std::string_view text) {
  Engine::Log::Error(std::string(op) + ": store record with a field that does not parse, kept as it is: " +
                     std::string(text));
}

// The checks every operation makes on the record text it is handed: not
// empty, seven fields, an object name.
bool UsableId(std::string_view ID) {
  if (ID.empty()) return false;
  auto fields = StoreRecords::SplitFields(ID);
  return fields.size() >= 7 && !fields[0].empty();
}

std::vector<std::string> Texts(const std::vector<RecordEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.Text);
  return out;
}

}  // namespace

std::vector<std::string> StoreRecords::SplitRecords(std::string_view container) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= container.size(); ++i) {
    if (i == container.size() || container[i] == '\r' || container[i] == '\n') {
      if (i > start) out.emplace_back(container.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

std::vector<std::string_view> StoreRecords::SplitFields(std::string_view record) {
  std::vector<std::string_view> out;
  while (true) {
    size_t slash = record.find('/');
    out.push_back(record.substr(0, slash));
    if (slash == std::string_view::npos) break;
    record.remove_prefix(slash + 1);
  }
  return out;
}

RecordParse StoreRecords::Parse(std::string_view text, StoreRecord& out) {
  auto f = SplitFields(text);
  if (f.size() < 7) return RecordParse::Malformed;
  StoreRecord r;
  r.ObjectName = f[0];
  r.ItemName = f[1];
  r.IconName = f[2];
  if (!PembBackend::TryParseInt(f[3], r.IsUsed) || !PembBackend::TryParseInt(f[4], r.CountItems) ||
      !PembBackend::TryStringToVector3(f[5], r.Position) || !PembBackend::TryStringToVector3(f[6], r.Rotation))
    return RecordParse::BadField;
  if (f.size() >= 8) r.Tag = f[7];
  out = std::move(r);
  return RecordParse::Ok;
}

std::string StoreRecords::Identity(const StoreRecord& r) {
  return r.ObjectName + "/" + r.ItemName + "/" + r.IconName + "/" + std::to_string(r.IsUsed) + "/" +
         std::to_string(r.CountItems);
}

std::string StoreRecords::Format(const StoreRecord& r) {
  return WithTag(Identity(r) + "/" + PembBackend::FormatVector3(r.Position) + "/" +
                     PembBackend::FormatVector3(r.Rotation),
                 r.Tag);
}

std::optional<std::string> StoreRecords::IdentityOf(std::string_view text) {
  auto f = SplitFields(text);
  if (f.size() < 5) return std::nullopt;
  StoreRecord r;
  r.ObjectName = f[0];
  r.ItemName = f[1];
  r.IconName = f[2];
  if (!PembBackend::TryParseInt(f[3], r.IsUsed) || !PembBackend::TryParseInt(f[4], r.CountItems))
    return std::nullopt;
  return Identity(r);
}

std::string StoreRecords::TagOf(std::string_view text) {
  auto f = SplitFields(text);
  return f.size() >= 8 ? std::string(f[7]) : std::string();
}

std::string StoreRecords::WithTag(std::string_view sevenFields, std::string_view tag) {
  std::string out(sevenFields);
  if (!tag.empty()) {
    out += '/';
    out += tag;
  }
  return out;
}

std::string StoreRecords::NewTag() {
  // Start above every tag already in the list, so a lost or reset counter
  // cannot hand out a tag twice.
  uint32_t last = uint32_t(Engine::Prefs::GetInt(TagSerialKey));
  for (auto& text : SplitRecords(Engine::Prefs::GetString(PembRef::ContainerGamePlay))) {
    std::string tag = TagOf(text);
    if (tag.size() < 2 || tag.size() > 11 || tag[0] != '#') continue;
    uint64_t n = 0;
    bool digits = true;
    for (size_t i = 1; i < tag.size(); ++i) {
      if (tag[i] < '0' || tag[i] > '9') { digits = false; break; }
      n = n * 10 + uint64_t(tag[i] - '0');
    }
    if (digits && n <= UINT32_MAX) last = std::max(last, uint32_t(n));
  }
  const uint32_t next = last + 1u;
  Engine::Prefs::SetInt(TagSerialKey, static_cast<int32_t>(next));
  return "#" + std::to_string(next);
}

std::vector<RecordEntry> StoreRecords::ReadRecords() {
  std::vector<RecordEntry> out;
  for (auto& text : SplitRecords(Engine::Prefs::GetString(PembRef::ContainerGamePlay))) {
    RecordEntry e;
    e.Status = Parse(text, e.Record);
    e.Text = std::move(text);
    out.push_back(std::move(e));
  }
  return out;
}

void StoreRecords::WriteRecords(const std::vector<std::string>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) text += '\n';
    text += records[i];
  }
  Engine::Prefs::SetString(PembRef::ContainerGamePlay, text);
}

bool StoreRecords::AddDataObject(std::string_view ID) {
  auto entries = ReadRecords();
  if (entries.empty()) {
    Engine::Prefs::SetString(PembRef::ContainerGamePlay, ID);
    return true;
  }
  if (!UsableId(ID)) return false;
  StoreRecord id;
  if (Parse(ID, id) != RecordParse::Ok) {
    LogUnreadable("AddDataObject", ID);
    return false;
  }
  const std::string identity = Identity(id);
  bool exists = false;
  for (auto& e : entries) {
    if (e.Status == RecordParse::BadField) LogUnreadable("AddDataObject", e.Text);
    if (e.Status == RecordParse::Ok && e.Record.Tag == id.Tag && RawPrefix(e.Text) == identity) exists = true;
  }
  auto texts = Texts(entries);
  if (!exists) texts.emplace_back(ID);
  WriteRecords(texts);
  return true;
}

bool StoreRecords::SaveDataObject(std::string_view ModelObjectName, std::string_view NameIcon,
                                  std::string_view ItemTitle, int32_t TotalItems, std::string_view IDInstance,
                                  Engine::Vector3 NewPos, Engine::Vector3 NewRot, bool /*STMode*/) {
  const std::string tag = TagOf(IDInstance);
  std::vector<std::string> out;
  for (auto& e : ReadRecords()) {
    if (e.Status == RecordParse::Malformed) continue;
    if (e.Status == RecordParse::BadField) {
      LogUnreadable("SaveDataObject", e.Text);
      out.push_back(std::move(e.Text));
      continue;
    }
    const StoreRecord& r = e.Record;
    const bool match = r.ObjectName == ModelObjectName && r.IconName == NameIcon && r.ItemName == ItemTitle &&
                       r.CountItems == TotalItems && r.Tag == tag;
    const bool moved = match && !Engine::Vector3::ApproxEqual(r.Position, NewPos);
    const bool turned = match && !Engine::Vector3::ApproxEqual(r.Rotation, NewRot);
    if (!moved && !turned) {
      out.push_back(std::move(e.Text));
      continue;
    }
    StoreRecord fresh = r;
    if (moved) fresh.Position = NewPos;
    if (turned) fresh.Rotation = NewRot;
    out.push_back(Format(fresh));
  }
  WriteRecords(out);
  return true;
}

std::optional<int32_t> StoreRecords::UpdateDataObject(std::string_view ID, int32_t Removed) {
  auto entries = ReadRecords();
  if (entries.empty() || !UsableId(ID)) return std::nullopt;
  StoreRecord id;
  if (Parse(ID, id) != RecordParse::Ok) {
    LogUnreadable("UpdateDataObject", ID);
    return std::nullopt;
  }
  // Wraps like the int arithmetic of the counts always did, without overflow.
  const int32_t newCount = static_cast<int32_t>(uint32_t(id.CountItems) - uint32_t(Removed));
  StoreRecord replacement = id;
  replacement.CountItems = newCount;
  for (size_t i = 0; i < entries.size(); ++i) {
    const RecordEntry& e = entries[i];
    if (e.Status == RecordParse::BadField) LogUnreadable("UpdateDataObject", e.Text);
    if (e.Status != RecordParse::Ok) continue;
    const StoreRecord& r = e.Record;
    if (r.ObjectName == id.ObjectName && r.ItemName == id.ItemName && r.IconName == id.IconName &&
        r.CountItems == id.CountItems && r.IsUsed == id.IsUsed && r.Tag == id.Tag) {
      auto texts = Texts(entries);
      texts[i] = Format(replacement);
      WriteRecords(texts);
      return newCount;
    }
  }
  return std::nullopt;
}

bool StoreRecords::RemoveObject(std::string_view ID) {
  auto entries = ReadRecords();
  if (entries.empty() || !UsableId(ID)) return false;
  auto identity = IdentityOf(ID);
  if (!identity) {
    LogUnreadable("RemoveObject", ID);
    return false;
  }
  const std::string tag = TagOf(ID);
  std::vector<std::string> out;
  for (auto& e : entries) {
    if (e.Status == RecordParse::BadField) LogUnreadable("RemoveObject", e.Text);
    if (e.Status == RecordParse::Ok && e.Record.Tag == tag && RawPrefix(e.Text) == *identity) continue;
    out.push_back(std::move(e.Text));
  }
  WriteRecords(out);
  return true;
}

const std::string* StoreRecords::DefaultRecordFor(std::string_view objectName) {
  if (objectName == "Shelf - Single") return &DefaultShelfRecord;
  if (objectName == "Fruit - Single") return &DefaultFruitRecord;
  return nullptr;
}

bool StoreRecords::AddFirstLaunchRecord(std::string_view objectName) {
  if (!Engine::Prefs::GetString(PembBackend::ModeGameLauncher).empty()) return false;
  const std::string* record = DefaultRecordFor(objectName);
  if (!record) return false;
  AddDataObject(*record);
  Engine::Prefs::SetInt(FirstPlayKey, 1);
  return true;
}

}  // namespace Kestrovanil
