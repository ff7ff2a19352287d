#include "core/StoreRecords.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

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
  // "A/B/C/1/12/p/r/#3" gives "A/B/C/1/12". A count written as 012 stays 012 and so differs from
  // an identity, which prints 12.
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

namespace {

// The records as parsed, kept in step with the stored text: an operation finds
// its records through the indices and the text is joined once, when the store
// next reads or commits the key, however many operations ran in the frame.
struct Model {
  bool Valid = false;
  uint64_t Revision = 0;  // of the stored value this copy matches
  bool Present = false;   // the key exists
  bool Normal = true;     // the stored text is the records joined by "\n"
  std::vector<RecordEntry> Entries;
  std::vector<uint32_t> Bad;  // entries with a field that does not parse
  size_t Malformed = 0;
  // Fields 1-5 as they stand + tag -> entries, and object/item/icon/count + tag -> entries.
  std::unordered_map<std::string, std::vector<uint32_t>> ByRaw, ByPose;
  // The pose journal: entries whose pose the stored list is behind on, by
  // entry whether it is one, and the first line naming the stored list.
  std::vector<uint32_t> Journal;
  std::vector<uint8_t> InJournal;
  std::string ListMark;
  uint64_t JournalRevision = 0;
  bool JournalStored = false;  // the journal key holds lines
  bool ListPending = false;    // a whole write of the list waits for the commit
};

// Never destroyed: a runtime torn down at exit still commits the deferred
// write of the list, which reads the model.
Model& TheModel() {
  static Model* m = new Model;
  return *m;
}

const std::string& Key() { return PembRef::ContainerGamePlay; }
const std::string& JournalKey() { return StoreRecords::PoseJournalKey; }

// Names a stored list for the journal that amends it: its length and FNV-1a hash.
std::string ListMark(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char mark[48];
  std::snprintf(mark, sizeof mark, "%zu %016llx", text.size(), static_cast<unsigned long long>(h));
  return mark;
}

std::string RawKey(std::string_view text, std::string_view tag) {
  std::string k = RawPrefix(text);
  // The separator keeps prefix and tag from running together. AddDataObject and RemoveObject build
  // the same layout by hand, so a change here has to be made there too.
  k += '\x1f';
  k += tag;
  return k;
}

// IsUsed is left out of the key: SaveDataObject matches records whatever their value, and
// UpdateDataObject compares it separately.
std::string PoseKey(std::string_view object, std::string_view item, std::string_view icon, int32_t count,
                    std::string_view tag) {
  std::string k;
  // The 16 spare characters cover four separators and the longest int32, "-2147483648" with 11.
  k.reserve(object.size() + item.size() + icon.size() + tag.size() + 16);
  k.append(object).append(1, '\x1f').append(item).append(1, '\x1f').append(icon).append(1, '\x1f');
  k.append(std::to_string(count)).append(1, '\x1f').append(tag);
  return k;
}

std::string PoseKey(const StoreRecord& r) { return PoseKey(r.ObjectName, r.ItemName, r.IconName, r.CountItems, r.Tag); }

void Unindex(std::unordered_map<std::string, std::vector<uint32_t>>& map, const std::string& key, uint32_t i) {
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), i), v.end());
  // A key goes together with its last position, so finding a key means that at least one record
  // has it.
  if (v.empty()) map.erase(it);
}

void IndexSorted(std::unordered_map<std::string, std::vector<uint32_t>>& map, std::string key, uint32_t i) {
  auto& v = map[std::move(key)];
  // Positions stay ascending even when SetText brings in a low one: 2 added to 1 and 5 gives 1, 2,
  // 5. UpdateDataObject relies on this to take the first match, RemoveObject to search the list.
  v.insert(std::upper_bound(v.begin(), v.end(), i), i);
}

void Index(Model& m, uint32_t i) {
  const RecordEntry& e = m.Entries[i];
  if (e.Status == RecordParse::BadField) m.Bad.push_back(i);
  if (e.Status == RecordParse::Malformed) ++m.Malformed;
  // Entries that did not parse enter neither index, so no lookup can change or remove them.
  if (e.Status != RecordParse::Ok) return;
  IndexSorted(m.ByRaw, RawKey(e.Text, e.Record.Tag), i);
  IndexSorted(m.ByPose, PoseKey(e.Record), i);
}

// A full rebuild, needed whenever entries have shifted and the stored positions no longer fit.
void Reindex(Model& m) {
  m.Bad.clear();
  m.Malformed = 0;
  m.ByRaw.clear();
  m.ByPose.clear();
  for (uint32_t i = 0; i < m.Entries.size(); ++i) Index(m, i);
}

// Puts no line break after the last record, the same form that WriteRecords stores.
std::string Joined(const Model& m) {
  size_t n = 0;
  for (auto& e : m.Entries) n += e.Text.size() + 1;
  std::string text;
  text.reserve(n);
  for (size_t i = 0; i < m.Entries.size(); ++i) {
    if (i) text += '\n';
    text += m.Entries[i].Text;
  }
  return text;
}

void SetText(Model& m, uint32_t i, std::string text, const StoreRecord& r);
void FoldOnRead();

// Gives the list the poses its journal holds, when the journal is for this list.
void ApplyJournal(Model& m, std::string_view journal) {
  const auto lines = StoreRecords::SplitRecords(journal);
  m.JournalStored = !lines.empty();
  if (lines.empty() || lines[0] != m.ListMark) return;
  for (size_t l = 1; l < lines.size(); ++l) {
    StoreRecord r;
    if (StoreRecords::Parse(lines[l], r) != RecordParse::Ok) continue;
    auto it = m.ByRaw.find(RawKey(lines[l], r.Tag));
    if (it == m.ByRaw.end()) continue;
    for (uint32_t i : it->second) {
      SetText(m, i, lines[l], r);
      if (!m.InJournal[i]) m.InJournal[i] = 1, m.Journal.push_back(i);
    }
  }
}

// Brings the copy in step with the stored text when someone else wrote it.
Model& Synced() {
  Model& m = TheModel();
  const uint64_t rev = Engine::Prefs::Revision(Key()), journalRev = Engine::Prefs::Revision(JournalKey());
  if (m.Valid && m.Revision == rev && m.JournalRevision == journalRev) return m;
  // The journal first: a write of it still pending reads the list as it was.
  const std::string journal = Engine::Prefs::GetString(JournalKey());
  m.Present = Engine::Prefs::HasKey(Key());
  const std::string stored = Engine::Prefs::GetString(Key());
  m.Entries.clear();
  for (auto& text : StoreRecords::SplitRecords(stored)) {
    RecordEntry e;
    e.Status = StoreRecords::Parse(text, e.Record);
    e.Text = std::move(text);
    m.Entries.push_back(std::move(e));
  }
  Reindex(m);
  m.Normal = Joined(m) == stored;
  m.ListMark = ListMark(stored);
  m.Journal.clear();
  m.InJournal.assign(m.Entries.size(), 0);
  m.ListPending = false;  // a write set over ours dropped it
  ApplyJournal(m, journal);
  m.Revision = Engine::Prefs::Revision(Key());
  m.JournalRevision = Engine::Prefs::Revision(JournalKey());
  m.Valid = true;
  if (!m.Journal.empty()) FoldOnRead();
  return m;
}

void ClearJournal(Engine::PrefsStore& store) {
  Model& m = TheModel();
  store.SetString(JournalKey(), "");
  m.JournalRevision = store.Revision(JournalKey());
  m.JournalStored = false;
}

// The list as it stands, whole, under its key; the journal has nothing to amend.
void WriteWhole(Engine::PrefsStore& store) {
  Model& m = TheModel();
  for (uint32_t i : m.Journal) m.InJournal[i] = 0;
  m.Journal.clear();
  std::string text = Joined(m);
  m.ListMark = ListMark(text);
  store.SetString(Key(), text);
  m.Revision = store.Revision(Key());
  m.Present = true;
  m.Normal = true;
  m.ListPending = false;
}

// A reader of the key (not a commit) gets the list whole, and the journal goes.
void FoldOnRead() {
  Engine::Prefs::DeferRead(Key(), [](Engine::PrefsStore& store) {
    if (TheModel().Journal.empty()) return;
    WriteWhole(store);
    ClearJournal(store);
  });
}

// The operation wrote the list: the text follows, whole, before anything reads
// it, and the journal has nothing left to amend.
void Written(Model& m) {
  for (uint32_t i : m.Journal)
    if (i < m.InJournal.size()) m.InJournal[i] = 0;
  m.Journal.clear();
  m.InJournal.assign(m.Entries.size(), 0);
  m.ListPending = true;
  Engine::Prefs::Defer(Key(), [](Engine::PrefsStore& store) { WriteWhole(store); });
  if (m.JournalStored)
    Engine::Prefs::Defer(JournalKey(), [](Engine::PrefsStore& store) { ClearJournal(store); });
}

// Only poses changed, of `moved`: they go to the journal, and the list is
// written whole only once the journal has grown to MaxJournal records.
void Journaled(Model& m, const std::vector<uint32_t>& moved) {
  if (!m.Present || !m.Normal) return Written(m);
  if (m.ListPending) return;  // the whole write has these poses too
  for (uint32_t i : moved)
    if (!m.InJournal[i]) m.InJournal[i] = 1, m.Journal.push_back(i);
  if (m.Journal.size() > StoreRecords::MaxJournal) return Written(m);
  Engine::Prefs::Defer(JournalKey(), [](Engine::PrefsStore& store) {
    Model& mm = TheModel();
    std::string text = mm.ListMark;
    for (uint32_t i : mm.Journal) text.append(1, '\n').append(mm.Entries[i].Text);
    store.SetString(JournalKey(), text);
    mm.JournalRevision = store.Revision(JournalKey());
    mm.JournalStored = true;
  });
  FoldOnRead();
}

// An operation that rewrote the list unchanged still wrote it in its joined form.
void Rewritten(Model& m) {
  // A missing key is created as well, with empty text when there are no entries.
  if (!m.Present || !m.Normal) Written(m);
}

// Logs the unreadable records ahead of position `before`; the default covers all of them.
// UpdateDataObject passes the position of its match.
void LogBad(const Model& m, std::string_view op, uint32_t before = UINT32_MAX) {
  for (uint32_t i : m.Bad)
    if (i < before) LogUnreadable(op, m.Entries[i].Text);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void SetText(Model& m, uint32_t i, std::string text, const StoreRecord& r) {
  RecordEntry& e = m.Entries[i];
  // A new pose keeps both keys; many equal records share a key, and moving
  // each in its index would cost the square of them.
  std::string oldRaw = RawKey(e.Text, e.Record.Tag), newRaw = RawKey(text, r.Tag);
  std::string oldPose = PoseKey(e.Record), newPose = PoseKey(r);
  e.Text = std::move(text);
  e.Record = r;
  if (oldRaw != newRaw) {
    Unindex(m.ByRaw, oldRaw, i);
    IndexSorted(m.ByRaw, std::move(newRaw), i);
  }
  if (oldPose != newPose) {
    Unindex(m.ByPose, oldPose, i);
    IndexSorted(m.ByPose, std::move(newPose), i);
  }
}

// Closes the gaps in place and keeps the order: dropping entry 1 of 0, 1, 2 moves entry 2 to place
// 1. The test gets the position from before the move, which lets RemoveObject drop by position.
template <class Drop>
void EraseIf(Model& m, Drop drop) {
  size_t out = 0;
  for (size_t i = 0; i < m.Entries.size(); ++i)
    if (!drop(uint32_t(i), m.Entries[i])) {
      if (out != i) m.Entries[out] = std::move(m.Entries[i]);
      ++out;
    }
  m.Entries.resize(out);
  Reindex(m);
}

}  // namespace

std::vector<std::string> StoreRecords::SplitRecords(std::string_view container) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one step past the end so that the last record is taken without a closing break. Empty
  // stretches are skipped, so "A\r\nB" gives two records.
  for (size_t i = 0; i <= container.size(); ++i) {
    if (i == container.size() || container[i] == '\r' || container[i] == '\n') {
      if (i > start) out.emplace_back(container.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// The views point into the text passed in, which has to outlive them. There is at least one field,
// even for empty text, and "A//B" gives three with an empty middle one.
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

// `out` is written only on Ok; on failure it keeps what it held. Fields after the eighth are
// ignored.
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

// The numbers are printed afresh from their values, and the tag is not part of it; callers compare
// that separately.
std::string StoreRecords::Identity(const StoreRecord& r) {
  return r.ObjectName + "/" + r.ItemName + "/" + r.IconName + "/" + std::to_string(r.IsUsed) + "/" +
         std::to_string(r.CountItems);
}

std::string StoreRecords::Format(const StoreRecord& r) {
  return WithTag(Identity(r) + "/" + PembBackend::FormatVector3(r.Position) + "/" +
                     PembBackend::FormatVector3(r.Rotation),
                 r.Tag);
}

// Needs only the first five fields, so RemoveObject can work with an ID whose position or rotation
// does not parse.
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
  // An empty tag adds no slash, so the record keeps seven fields and TagOf reads it back as empty.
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
  std::vector<uint32_t> used;
  for (auto& e : Synced().Entries) {
    std::string tag = TagOf(e.Text);
    // Accepts "#" and one to ten characters, as the largest uint32 has ten digits; the 64-bit sum
    // below cannot overflow on them.
    if (tag.size() < 2 || tag.size() > 11 || tag[0] != '#') continue;
    uint64_t n = 0;
    bool digits = true;
    for (size_t i = 1; i < tag.size(); ++i) {
      if (tag[i] < '0' || tag[i] > '9') { digits = false; break; }
      n = n * 10 + uint64_t(tag[i] - '0');
    }
    if (!digits || n > UINT32_MAX) continue;
    used.push_back(uint32_t(n));
    last = std::max(last, uint32_t(n));
  }
  uint32_t next = last + 1u;
  if (last == UINT32_MAX) {
    // At the top of the range the count would wrap to "#0" and hand it out
    // again and again; the smallest number no record carries is as unique.
    std::sort(used.begin(), used.end());
    // With 1, 2, 4 and 4294967295 in use, next climbs to 3, the loop stops at 4 and the tag is
    // "#3". Repeated numbers change nothing.
    next = 1;
    for (uint32_t n : used) {
      if (n > next) break;
      if (n == next) ++next;
    }
  }
  // Above 2147483647 the stored value is negative; the cast to uint32_t at the next read gives the
  // same number back.
  Engine::Prefs::SetInt(TagSerialKey, static_cast<int32_t>(next));
  return "#" + std::to_string(next);
}

// Returns a copy, so a caller may add or remove records while walking it.
std::vector<RecordEntry> StoreRecords::ReadRecords() { return Synced().Entries; }

// Goes past the parsed copy and stores the text at once; the next Synced finds another revision
// and parses it.
void StoreRecords::WriteRecords(const std::vector<std::string>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) text += '\n';
    text += records[i];
  }
  Engine::Prefs::SetString(PembRef::ContainerGamePlay, text);
}

bool StoreRecords::AddDataObject(std::string_view ID) {
  Model& m = Synced();
  if (m.Entries.empty()) {
    Engine::Prefs::SetString(PembRef::ContainerGamePlay, ID);
    return true;
  }
  if (!UsableId(ID)) return false;
  StoreRecord id;
  if (Parse(ID, id) != RecordParse::Ok) {
    LogUnreadable("AddDataObject", ID);
    return false;
  }
  LogBad(m, "AddDataObject");
  // Position and rotation are not compared: a record with the same first five fields and tag
  // counts as present wherever it stands, and adding it again succeeds without a second entry.
  const bool exists = m.ByRaw.count(Identity(id) + '\x1f' + id.Tag) > 0;
  if (exists) {
    Rewritten(m);
    return true;
  }
  if (HasLineBreak(ID)) {  // becomes more than one record once stored
    auto texts = Texts(m.Entries);
    texts.emplace_back(ID);
    WriteRecords(texts);
    return true;
  }
  RecordEntry e;
  e.Text = std::string(ID);
  e.Status = RecordParse::Ok;
  e.Record = std::move(id);
  m.Entries.push_back(std::move(e));
  // Appending shifts no other entry, so indexing the new one is enough.
  Index(m, uint32_t(m.Entries.size() - 1));
  Written(m);
  return true;
}

bool StoreRecords::SaveDataObject(std::string_view ModelObjectName, std::string_view NameIcon,
                                  std::string_view ItemTitle, int32_t TotalItems, std::string_view IDInstance,
                                  Engine::Vector3 NewPos, Engine::Vector3 NewRot, bool /*STMode*/) {
  Model& m = Synced();
  const std::string tag = TagOf(IDInstance);
  bool changed = false;
  bool whole = false;  // more than poses changed: the list is written whole
  std::vector<uint32_t> touched;
  if (m.Malformed) {
    EraseIf(m, [](uint32_t, const RecordEntry& e) { return e.Status == RecordParse::Malformed; });
    changed = whole = true;
  }
  LogBad(m, "SaveDataObject");
  auto it = m.ByPose.find(PoseKey(ModelObjectName, ItemTitle, NameIcon, TotalItems, tag));
  if (it != m.ByPose.end()) {
    const std::vector<uint32_t> matches = it->second;  // SetText edits the index
    // Equal records (untagged copies of one box, all moved by each save) come
    // out equal: formatted and indexed once, copied for the rest.
    std::string lastText, lastFresh;
    StoreRecord lastRecord;
    bool sameKeys = false;
    for (uint32_t i : matches) {
      RecordEntry& e = m.Entries[i];
      const bool moved = !Engine::Vector3::ApproxEqual(e.Record.Position, NewPos);
      const bool turned = !Engine::Vector3::ApproxEqual(e.Record.Rotation, NewRot);
      if (!moved && !turned) continue;
      changed = true;
      touched.push_back(i);
      if (!lastFresh.empty() && e.Text == lastText) {
        if (sameKeys) {
          e.Text = lastFresh;
          e.Record.Position = lastRecord.Position;
          e.Record.Rotation = lastRecord.Rotation;
        } else {
          SetText(m, i, lastFresh, lastRecord);
          whole = true;
        }
        continue;
      }
      StoreRecord fresh = e.Record;
      if (moved) fresh.Position = NewPos;
      if (turned) fresh.Rotation = NewRot;
      lastText = e.Text;
      lastFresh = Format(fresh);
      lastRecord = fresh;
      sameKeys = RawPrefix(lastText) == RawPrefix(lastFresh);  // the pose key holds no pose
      whole = whole || !sameKeys;  // re-formatted fields: the journal could not find it
      SetText(m, i, lastFresh, fresh);
    }
  }
  if (whole) Written(m);
  else if (changed) Journaled(m, touched);
  else Rewritten(m);
  return true;
}

// Takes Removed off the count of the first record that matches the ID in object, item, icon,
// count, use and tag, and returns the new count. With 12 in the ID and 5 removed the record holds
// 7, so the same ID no longer finds it. A record that reaches 0 stays in the list.
std::optional<int32_t> StoreRecords::UpdateDataObject(std::string_view ID, int32_t Removed) {
  Model& m = Synced();
  if (m.Entries.empty() || !UsableId(ID)) return std::nullopt;
  StoreRecord id;
  if (Parse(ID, id) != RecordParse::Ok) {
    LogUnreadable("UpdateDataObject", ID);
    return std::nullopt;
  }
  // Wraps like the int arithmetic of the counts always did, without overflow.
  const int32_t newCount = static_cast<int32_t>(uint32_t(id.CountItems) - uint32_t(Removed));
  // Built from the ID, so the stored record also takes the ID's position and rotation.
  StoreRecord replacement = id;
  replacement.CountItems = newCount;
  uint32_t found = UINT32_MAX;
  if (auto it = m.ByPose.find(PoseKey(id)); it != m.ByPose.end())
    for (uint32_t i : it->second)
      if (m.Entries[i].Record.IsUsed == id.IsUsed) {
        found = i;
        break;
      }
  LogBad(m, "UpdateDataObject", found);
  if (found == UINT32_MAX) return std::nullopt;
  SetText(m, found, Format(replacement), replacement);
  Written(m);
  return newCount;
}

// Removes every record with the same identity and tag, whatever pose the ID gives. Finding none
// still returns true; false means an empty list or an unusable ID.
bool StoreRecords::RemoveObject(std::string_view ID) {
  Model& m = Synced();
  if (m.Entries.empty() || !UsableId(ID)) return false;
  auto identity = IdentityOf(ID);
  if (!identity) {
    LogUnreadable("RemoveObject", ID);
    return false;
  }
  const std::string tag = TagOf(ID);
  LogBad(m, "RemoveObject");
  auto it = m.ByRaw.find(*identity + '\x1f' + tag);
  if (it == m.ByRaw.end()) {
    Rewritten(m);
    return true;
  }
  // Ascending by IndexSorted, as the binary search requires, and copied because EraseIf rebuilds
  // the index that owns the list.
  std::vector<uint32_t> drop = it->second;
  EraseIf(m, [&](uint32_t i, const RecordEntry&) { return std::binary_search(drop.begin(), drop.end(), i); });
  Written(m);
  return true;
}

// Exact names only; null tells AddFirstLaunchRecord that the object has no starting record.
const std::string* StoreRecords::DefaultRecordFor(std::string_view objectName) {
  if (objectName == "Shelf - Single") return &DefaultShelfRecord;
  if (objectName == "Fruit - Single") return &DefaultFruitRecord;
  return nullptr;
}

bool StoreRecords::AddFirstLaunchRecord(std::string_view objectName) {
  // Any text under this key ends the call before anything is written; an unknown object name does
  // the same below.
  if (!Engine::Prefs::GetString(PembBackend::ModeGameLauncher).empty()) return false;
  const std::string* record = DefaultRecordFor(objectName);
  if (!record) return false;
  AddDataObject(*record);
  Engine::Prefs::SetInt(FirstPlayKey, 1);
  return true;
}

}  // namespace Kestrovanil
