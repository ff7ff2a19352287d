// The store object records: the splitter, the record grammar and the list
// operations over a container of any bytes.
// Input: container "\0" record-text "\0" op-bytes.
#include "core/PembRef.h"
#include "core/StoreRecords.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Prefs.h"

using Kestrovanil::RecordParse;
using Kestrovanil::StoreRecord;
using Kestrovanil::StoreRecords;

namespace {

// Parsed records written back and read again keep their meaning and their text.
void CheckRecordText(std::string_view text) {
  FUZZ_CHECK(!text.empty());
  FUZZ_CHECK(text.find_first_of("\r\n") == std::string_view::npos);
  StoreRecord r;
  // Text that does not parse still had to pass the two splitting checks above; the rest needs a
  // record.
  if (StoreRecords::Parse(text, r) != RecordParse::Ok) return;
  // The second Format is compared with the first, not with the input, which may spell the same
  // record differently.
  const std::string once = StoreRecords::Format(r);
  StoreRecord again;
  FUZZ_CHECK(StoreRecords::Parse(once, again) == RecordParse::Ok);
  FUZZ_CHECK(StoreRecords::Format(again) == once);
  FUZZ_CHECK(again.Tag == r.Tag && StoreRecords::TagOf(once) == r.Tag);
  FUZZ_CHECK(StoreRecords::IdentityOf(text) == StoreRecords::Identity(r));
  FUZZ_CHECK(StoreRecords::IdentityOf(once) == StoreRecords::Identity(r));
}

// Texts in list order, so comparing before and after catches an unreadable record that was
// dropped, changed or moved.
std::vector<std::string> Unreadable(const std::vector<Kestrovanil::RecordEntry>& entries) {
  std::vector<std::string> out;
  for (auto& e : entries)
    if (e.Status == RecordParse::BadField) out.push_back(e.Text);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureRuntime();
  Fuzz::Input in(data, size);
  // Without a NUL the container takes the whole input: the id is empty, the serial reads as 0 and
  // no operation runs.
  const std::string container(in.Until('\0'));
  const std::string id(in.Until('\0'));

  for (const std::string& text : StoreRecords::SplitRecords(container)) CheckRecordText(text);
  for (std::string_view f : StoreRecords::SplitFields(id)) FUZZ_CHECK(f.find('/') == std::string_view::npos);

  const std::string& key = PembRef::ContainerGamePlay;
  Engine::Prefs::SetString(key, container);
  Engine::Prefs::SetInt(StoreRecords::TagSerialKey, in.Int());
  // The operations share one stored list and one id, each starting from what the last one left.
  for (int ops = 0; ops < 16 && !in.Empty(); ++ops) {
    const auto before = StoreRecords::ReadRecords();
    const std::string beforeText = Engine::Prefs::GetString(key);
    switch (in.Byte() % 5) {
      case 0: {
        StoreRecords::AddDataObject(id);
        // With no entries, joined stays empty and the last form below would wrongly demand a
        // leading line break.
        if (before.empty()) break;
        // The list as it was, perhaps with the one record added at the end.
        std::string joined;
        // Blank lines vanish here: "a\n\nb" gives "a\nb", so the untouched text needs its own
        // comparison below.
        for (auto& e : before) joined += (joined.empty() ? "" : "\n") + e.Text;
        const std::string after = Engine::Prefs::GetString(key);
        FUZZ_CHECK(after == beforeText || after == joined || after == joined + "\n" + id);
        break;
      }
      case 1: {
        const bool written = StoreRecords::RemoveObject(id);
        const auto after = StoreRecords::ReadRecords();
        FUZZ_CHECK(after.size() <= before.size());
        FUZZ_CHECK(Unreadable(after) == Unreadable(before));
        if (!written) break;
        // The closing slash keeps identity "a/b" from matching "a/bc". The dereference relies on a
        // true result meaning that the id has an identity.
        const std::string prefix = *StoreRecords::IdentityOf(id) + "/";
        const std::string tag = StoreRecords::TagOf(id);
        for (auto& e : after)
          FUZZ_CHECK(!(e.Status == RecordParse::Ok && e.Record.Tag == tag && e.Text.rfind(prefix, 0) == 0));
        break;
      }
      case 2: {
        const int32_t removed = in.Byte() % 8;
        auto count = StoreRecords::UpdateDataObject(id, removed);
        const auto after = StoreRecords::ReadRecords();
        // The list keeps its length whatever the count falls to; taking an entry out is left to
        // RemoveObject.
        FUZZ_CHECK(after.size() == before.size());
        FUZZ_CHECK(Unreadable(after) == Unreadable(before));
        if (!count) FUZZ_CHECK(Engine::Prefs::GetString(key) == beforeText);
        break;
      }
      case 3: {
        StoreRecord r;
        if (StoreRecords::Parse(id, r) != RecordParse::Ok) break;
        // Braces evaluate left to right, so the first byte is x, -128 to 127. z runs in sevenths
        // up to about 36.4, giving the text fractions that do not end: byte 1 is 0.142857.
        const Engine::Vector3 pos{float(in.Byte()) - 128.f, 0.15f, float(in.Byte()) / 7.f};
        StoreRecords::SaveDataObject(r.ObjectName, r.IconName, r.ItemName, r.CountItems, id, pos, r.Rotation);
        const auto after = StoreRecords::ReadRecords();
        FUZZ_CHECK(Unreadable(after) == Unreadable(before));
        // Stricter than the other operations: Malformed entries must be gone after a save, while
        // BadField ones must survive it.
        for (auto& e : after) FUZZ_CHECK(e.Status != RecordParse::Malformed);
        break;
      }
      case 4: {
        // A new tag is carried by no record of the list.
        const std::string tag = StoreRecords::NewTag();
        for (auto& e : before) FUZZ_CHECK(StoreRecords::TagOf(e.Text) != tag);
        break;
      }
    }
    // Whatever the operation wrote must again split and parse under the same rules as the input.
    for (auto& e : StoreRecords::ReadRecords()) CheckRecordText(e.Text);
  }
  return 0;
}
