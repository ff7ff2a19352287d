// The store object records under "GamePlayContainers": the four list
// operations, the per-record parse the restore relies on, and tags that keep
// equal objects apart.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "core/StoreRecords.h"
#include "tests/records/LogCapture.h"
#include "tests/support/HeadlessWorld.h"

using Kestrovanil::RecordParse;
using Kestrovanil::StoreRecords;
using Engine::Vector3;

namespace {

// Runs the StoreRecords operations on a list of text records and compares the text or parsed
// entries they leave. A record has seven fields split by slashes, and a tag may follow as an
// eighth; the first five are its identity, the last two its pose. The table test gives each
// operation a fresh store, while later tests chain operations on one list. Restart tests let two
// stores share a map, so changes must be committed before the next Boot.
const std::string S = StoreRecords::DefaultShelfRecord;
const std::string F = StoreRecords::DefaultFruitRecord;
// Shares its first five fields with S and differs only in the pose, so add and remove take the two
// for one object.
const std::string SMoved = "Shelf - Single/Single-Shelf/single_shelf/1/0/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
const std::string B8 = "Interactive Box/Apple General/apple/0/8/(1.00, 0.00, 2.00)/(0.00, 90.00, 0.00)";
// B8 after three items are taken out. The count is the fifth field and so part of the identity: B5
// and B8 are different objects to a lookup.
const std::string B5 = "Interactive Box/Apple General/apple/0/5/(1.00, 0.00, 2.00)/(0.00, 90.00, 0.00)";
// Too few fields to be a record at all. Save drops such a line, while add, update and remove keep
// it.
const std::string Malformed = "broken/record";
// Has all seven fields, but the fourth is no number. Unlike the malformed line it survives save as
// well, and no operation matches it, not even one given this very text as its ID.
const std::string Unreadable = "Fridge/Cold-Fridge/fridge/x/0/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)";

class StoreRecordsTest : public HeadlessWorld {
 protected:
  // Keeps an absent key apart from an empty text. The table needs both: save on an empty list
  // leaves "", while remove on an empty list leaves no key.
  std::optional<std::string> Container() {
    if (!Rt().Store().HasKey(PembRef::ContainerGamePlay)) return std::nullopt;
    return Engine::Prefs::GetString(PembRef::ContainerGamePlay);
  }
  // With no text this writes nothing and does not delete the key, so an absent key depends on a
  // Boot just before.
  void SetContainer(const std::optional<std::string>& text) {
    if (text) Engine::Prefs::SetString(PembRef::ContainerGamePlay, *text);
  }
};

// One row of the table. Op holds copies of its arguments and runs only after the case's Boot and
// SetContainer, so building the table touches no store.
struct OpCase {
  const char* Name;
  std::optional<std::string> Before;  // none: the key is absent
  std::function<void()> Op;
  std::optional<std::string> After;  // none: the key is still absent
};

void SaveShelf(Vector3 pos, Vector3 rot) {
  StoreRecords::SaveDataObject("Shelf - Single", "single_shelf", "Single-Shelf", 0, S, pos, rot);
}
// The count argument selects the record, not the 8 inside B8: SaveBox(7, ...) leaves a list
// holding B8 alone. B8 carries no tag, so tagged boxes are out of reach from here.
void SaveBox(int count, Vector3 pos, Vector3 rot) {
  StoreRecords::SaveDataObject("Interactive Box", "apple", "Apple General", count, B8, pos, rot);
}
auto Add(std::string id) { return [id] { StoreRecords::AddDataObject(id); }; }
auto Remove(std::string id) { return [id] { StoreRecords::RemoveObject(id); }; }
// Checks the return value inside the operation: the count left after the removal (8 - 3 gives 5),
// or no value when the ID is refused or matches nothing.
auto Update(std::string id, int removed, std::optional<int32_t> expected) {
  return [=] { EXPECT_EQ(StoreRecords::UpdateDataObject(id, removed), expected); };
}

TEST_F(StoreRecordsTest, ListOperations) {
  // The pose is written without decimals so that a rewrite shows. A move of 2e-5 still prints as
  // 0.00, yet "(0, 0, 0)" turning into "(0.00, 0.00, 0.00)" proves that the record was written.
  const std::string zeroBox = "Interactive Box/Apple General/apple/0/8/(0, 0, 0)/(0, 0, 0)";
  // A "\r\n" in Before shows whether the list was written: an operation that writes joins the
  // records with "\n" and drops the last break, while a refused one leaves the text byte for byte.
  // Adding a duplicate still writes, so it normalises the breaks although no record is added.
  const OpCase cases[] = {
      // AddDataObject
      {"add to an empty list gives exactly ID", std::nullopt, Add(S), S},
      {"add to an empty list takes ID whatever its form", "\r\n\n", Add("odd"), "odd"},
      {"adding the same record twice keeps one", S, Add(S), S},
      {"the identity ignores the pose", S, Add(SMoved), S},
      {"a new identity is appended", S, Add(F), S + "\n" + F},
      {"line breaks are normalised when written", S + "\r\n\r\n" + F + "\r\n", Add(S), S + "\n" + F},
      {"an ID of six fields is refused", S + "\r\n", Add("a/b/c/1/0/(0, 0, 0)"), S + "\r\n"},
      {"an ID without object name is refused", S + "\r\n",
       Add("/Single-Shelf/single_shelf/1/0/(0, 0, 0)/(0, 0, 0)"), S + "\r\n"},
      {"an empty ID is refused", S + "\r\n", Add(""), S + "\r\n"},
      {"malformed records are kept by add", Malformed + "\n" + S, Add(F), Malformed + "\n" + S + "\n" + F},
      {"the ID's ints are re-formatted for its identity", S,
       Add("Shelf - Single/Single-Shelf/single_shelf/01/+0/(1, 1, 1)/(0, 0, 0)"), S},
      {"stored fields are compared as they stand",
       "Shelf - Single/Single-Shelf/single_shelf/01/0/(0, 0, 0)/(0, 0, 0)", Add(S),
       "Shelf - Single/Single-Shelf/single_shelf/01/0/(0, 0, 0)/(0, 0, 0)\n" + S},

      // SaveDataObject
      {"a move rewrites the position; the rotation is re-formatted", S, [] { SaveShelf({22.61f, 0.15f, -3}, {0, 180, 0}); },
       "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -3.00)/(0.00, 180.00, 0.00)"},
      {"a turn rewrites the rotation; the position is re-formatted", S,
       [] { SaveShelf({22.61f, 0.15f, -4.411f}, {0, 90, 0}); },
       "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.41)/(0.00, 90.00, 0.00)"},
      {"moving less than the tolerance rewrites nothing", zeroBox, [] { SaveBox(8, {5e-6f, 0, 0}, {0, 0, 5e-6f}); },
       zeroBox},
      {"moving a little more than the tolerance counts", zeroBox, [] { SaveBox(8, {2e-5f, 0, 0}, {0, 0, 0}); },
       "Interactive Box/Apple General/apple/0/8/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)"},
      {"IsUsed is not compared and every match moves",
       zeroBox + "\nInteractive Box/Apple General/apple/1/8/(0, 0, 0)/(0, 0, 0)", [] { SaveBox(8, {1, 2, 3}, {0, 0, 0}); },
       "Interactive Box/Apple General/apple/0/8/(1.00, 2.00, 3.00)/(0.00, 0.00, 0.00)\n"
       "Interactive Box/Apple General/apple/1/8/(1.00, 2.00, 3.00)/(0.00, 0.00, 0.00)"},
      {"another count is another object", B8, [] { SaveBox(7, {9, 9, 9}, {0, 0, 0}); }, B8},
      {"malformed records are dropped by save", Malformed + "\n" + S, [] { SaveBox(8, {}, {}); }, S},
      {"save on an empty list writes an empty text", std::nullopt, [] { SaveBox(8, {}, {}); }, ""},

      // UpdateDataObject
      {"removing 3 of 8 leaves 5", B8, Update(B8, 3, 5), B5},
      {"only the first match is lowered", B8 + "\n" + B8, Update(B8, 3, 5), B5 + "\n" + B8},
      {"IsUsed must match", B8 + "\r\n", Update("Interactive Box/Apple General/apple/1/8/(1, 0, 2)/(0, 90, 0)", 3, std::nullopt),
       B8 + "\r\n"},
      {"no record, nothing to lower", std::nullopt, Update(B8, 3, std::nullopt), std::nullopt},
      {"an ID of six fields is refused by update", B8 + "\r\n",
       Update("Interactive Box/Apple General/apple/0/8/(1, 0, 2)", 3, std::nullopt), B8 + "\r\n"},
      {"the pose comes from ID and malformed records stay", Malformed + "\r\n" + B8,
       Update("Interactive Box/Apple General/apple/0/8/(3, 0, 3)/(0, 90, 0)", 8, 0),
       Malformed + "\nInteractive Box/Apple General/apple/0/0/(3.00, 0.00, 3.00)/(0.00, 90.00, 0.00)"},

      // RemoveObject
      {"removing the last record leaves an empty text", S, Remove(S), ""},
      {"every record of the identity goes", S + "\n" + F + "\n" + SMoved, Remove(S), F},
      {"malformed records are kept by remove", Malformed + "\n" + S, Remove(S), Malformed},
      {"an ID of two fields is refused by remove", S + "\r\n", Remove("a/b"), S + "\r\n"},
      {"remove on an empty list writes nothing", std::nullopt, Remove(S), std::nullopt},

      // A record with a field that does not parse stays where it is and never matches.
      {"add keeps an unreadable record", Unreadable + "\n" + S, Add(F), Unreadable + "\n" + S + "\n" + F},
      {"save keeps an unreadable record", Malformed + "\n" + Unreadable + "\n" + zeroBox,
       [] { SaveBox(8, {1, 2, 3}, {}); },
       Unreadable + "\nInteractive Box/Apple General/apple/0/8/(1.00, 2.00, 3.00)/(0.00, 0.00, 0.00)"},
      {"update passes an unreadable record", Unreadable + "\n" + B8, Update(B8, 3, 5), Unreadable + "\n" + B5},
      {"remove keeps an unreadable record", Unreadable + "\n" + S, Remove(S), Unreadable},
      {"an unreadable ID is not added", S + "\r\n", Add(Unreadable), S + "\r\n"},
      {"an unreadable ID does not remove", Unreadable + "\r\n" + S, Remove(Unreadable), Unreadable + "\r\n" + S},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new store for each case; without it the key left by one case would still be there for the
    // next, and the cases that need it absent would fail.
    Boot();
    SetContainer(c.Before);
    c.Op();
    EXPECT_EQ(Container(), c.After);
  }
}

// The list is kept parsed between operations: what others write to the key in
// between is what the next operation works on, and a read sees every change.
TEST_F(StoreRecordsTest, OperationsFollowWritesFromOutsideTheList) {
  SetContainer(S);
  StoreRecords::AddDataObject(B8);
  EXPECT_EQ(*Container(), S + "\n" + B8);
  SetContainer(F);
  // Must start from F. Had the parsed list from the first add been used again, S would come back
  // and F would be lost.
  StoreRecords::AddDataObject(B8);
  EXPECT_EQ(*Container(), F + "\n" + B8);
  EXPECT_EQ(StoreRecords::UpdateDataObject(B8, 3), 5);
  StoreRecords::AddDataObject(S);
  SetContainer(S + "\r\n" + B8);  // replaces the operations not yet read
  // Reading does not normalise: the outside text comes back with its "\r\n". Only the remove that
  // follows rewrites the list.
  EXPECT_EQ(*Container(), S + "\r\n" + B8);
  EXPECT_TRUE(StoreRecords::RemoveObject(S));
  EXPECT_EQ(*Container(), B8);
  // Many records: each operation finds its own among them.
  std::string many;
  // The 2000 records are equal but for their tags #1 to #2000, so the tag alone tells them apart.
  for (int i = 0; i < 2000; ++i) many += StoreRecords::WithTag(B8, "#" + std::to_string(i + 1)) + "\n";
  SetContainer(many);
  SaveBox(8, {5, 0, 5}, {0, 0, 0});  // moves only the untagged record, and there is none
  // Nothing matched, yet the list was written again without its last line break, which is why one
  // is added for the comparison.
  EXPECT_EQ(*Container() + "\n", many);
  // The tag is taken from the ID passed in, so only #1500 moves although all the other records
  // share its identity.
  StoreRecords::SaveDataObject("Interactive Box", "apple", "Apple General", 8, B8 + "/#1500", {5, 0, 5}, {0, 0, 0});
  // 8 - 8 leaves 0, and the record stays in the list with that count; only RemoveObject takes a
  // record out.
  EXPECT_EQ(StoreRecords::UpdateDataObject(StoreRecords::WithTag(B8, "#7"), 8), 0);
  auto records = StoreRecords::ReadRecords();
  ASSERT_EQ(records.size(), 2000u);
  // Entries keep the list's order from index 0, so 1499 is #1500 and 6 is #7. Entry 7 is the
  // neighbour that must not have changed.
  EXPECT_EQ(records[1499].Text, "Interactive Box/Apple General/apple/0/8/(5.00, 0.00, 5.00)/(0.00, 0.00, 0.00)/#1500");
  EXPECT_EQ(records[6].Record.CountItems, 0);
  EXPECT_EQ(records[6].Record.Tag, "#7");
  EXPECT_EQ(records[7].Text, StoreRecords::WithTag(B8, "#8"));
}

TEST_F(StoreRecordsTest, ParseReportsEachRecordSoTheRestCanBeRebuilt) {
  Engine::Prefs::SetString(PembRef::ContainerGamePlay,
                           S + "\n" + Unreadable + "\n" + Malformed +
                               "\nBigBox/Single-Shelf/single_shelf/0/1/(1, x, 3)/(0, 0, 0)"
                               "\nBigBox/Single-Shelf/single_shelf/0/2/(1, 2)/(0, 90, 0)\n" +
                               F);
  // Has to exist before the read, because it collects only what is logged during its lifetime.
  LogCapture log;
  const auto entries = StoreRecords::ReadRecords();
  ASSERT_EQ(entries.size(), 6u);
  // One status a line, in list order, failed lines included. The two broken vectors differ: a
  // piece that is no number, as in (1, x, 3), makes the field bad, but (1, 2) with a piece missing
  // is logged, replaced by zero and still Ok.
  const RecordParse expected[] = {RecordParse::Ok,       RecordParse::BadField, RecordParse::Malformed,
                                  RecordParse::BadField, RecordParse::Ok,       RecordParse::Ok};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(entries[i].Status, expected[i]) << entries[i].Text;

  EXPECT_EQ(entries[0].Record.Position, Vector3(22.61f, 0.15f, -4.411f));
  EXPECT_EQ(entries[0].Record.Rotation, Vector3(0, 180, 0));
  EXPECT_EQ(entries[0].Record.IsUsed, 1);
  EXPECT_EQ(entries[4].Record.Position, Vector3::Zero()) << "two pieces place the object at the origin";
  EXPECT_EQ(entries[4].Record.Rotation, Vector3(0, 90, 0));
  EXPECT_TRUE(log.Has("Invalid Vector3 string: 1, 2"));
  EXPECT_EQ(entries[5].Record.ObjectName, "Fruit - Single");
}

TEST_F(StoreRecordsTest, OperationsLogTheUnreadableRecordTheyKeep) {
  Engine::Prefs::SetString(PembRef::ContainerGamePlay, Unreadable + "\n" + S);
  LogCapture log;
  StoreRecords::AddDataObject(F);
  EXPECT_TRUE(log.Has("does not parse, kept as it is: " + Unreadable));
}

// Three equal boxes from one order: each keeps a record of its own through
// every operation and a restart, while untagged records behave as before.
TEST_F(StoreRecordsTest, TaggedRecordsKeepEqualObjectsApart) {
  // The map belongs to the test and outlives each runtime. Both MemoryPrefs are built on it, so
  // the second Boot reads what the first one committed.
  auto saved = std::make_shared<std::map<std::string, Engine::PrefValue, std::less<>>>();
  Boot(std::make_unique<MemoryPrefs>(saved));

  // The declarators are initialised from left to right, so the three tags come out as #1, #2 and
  // #3 in that order.
  const std::string t1 = StoreRecords::NewTag(), t2 = StoreRecords::NewTag(), t3 = StoreRecords::NewTag();
  EXPECT_EQ(t1, "#1");
  EXPECT_EQ(t3, "#3");
  const std::string box1 = StoreRecords::WithTag(B8, t1), box2 = StoreRecords::WithTag(B8, t2),
                    box3 = StoreRecords::WithTag(B8, t3);
  // box2 is offered twice. With its tag it has the same identity and tag as the record already
  // there, so three records remain, not four.
  for (auto& id : {box1, box2, box3, box2}) StoreRecords::AddDataObject(id);
  ASSERT_EQ(StoreRecords::ReadRecords().size(), 3u);

  StoreRecords::SaveDataObject("Interactive Box", "apple", "Apple General", 8, box2, {5, 0, 5}, {0, 90, 0});
  EXPECT_EQ(StoreRecords::UpdateDataObject(box3, 3), 5);
  EXPECT_EQ(Engine::Prefs::GetString(PembRef::ContainerGamePlay),
            box1 + "\nInteractive Box/Apple General/apple/0/8/(5.00, 0.00, 5.00)/(0.00, 90.00, 0.00)/#2\n" +
                StoreRecords::WithTag(B5, "#3"));

  // Without the commit the map would not hold the changes, and the restart below would not find
  // them.
  ASSERT_TRUE(Rt().Store().Commit());
  Boot(std::make_unique<MemoryPrefs>(saved));  // restart
  auto entries = StoreRecords::ReadRecords();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].Record.Tag, "#2");
  EXPECT_EQ(entries[1].Record.Position, Vector3(5, 0, 5));
  EXPECT_EQ(entries[2].Record.CountItems, 5);

  StoreRecords::RemoveObject(box1);
  ASSERT_EQ(StoreRecords::ReadRecords().size(), 2u);

  // An untagged record of the same identity is a different object, and
  // untagged calls never touch tagged records.
  StoreRecords::AddDataObject(B8);
  // The first add is appended beside the tagged boxes #2 and #3, the second is a duplicate of it:
  // 2 + 1 makes 3 records, with the untagged one last at index 2.
  StoreRecords::AddDataObject(B8);
  ASSERT_EQ(StoreRecords::ReadRecords().size(), 3u);
  StoreRecords::SaveDataObject("Interactive Box", "apple", "Apple General", 8, B8, {7, 0, 7}, {0, 90, 0});
  entries = StoreRecords::ReadRecords();
  EXPECT_EQ(entries[0].Record.Position, Vector3(5, 0, 5)) << "the tagged #2 stayed put";
  EXPECT_EQ(entries[2].Record.Position, Vector3(7, 0, 7));
  EXPECT_EQ(entries[2].Record.Tag, "");
  StoreRecords::RemoveObject(B8);
  ASSERT_EQ(StoreRecords::ReadRecords().size(), 2u);

  // A lost counter cannot hand out a tag that is still in the list.
  Engine::Prefs::SetInt(StoreRecords::TagSerialKey, 0);
  // #2 and #3 are still listed, so a counter set back to 0 moves past the highest of them to #4.
  // The freed #1 is not handed out again.
  EXPECT_EQ(StoreRecords::NewTag(), "#4");
}

// At the top of the counter's range it used to wrap to "#0" and hand that
// out again, so each further box of an order was dropped as a duplicate.
TEST_F(StoreRecordsTest, TagsStayUniqueAtTheTopOfTheRange) {
  // Run with and without the top tag stored. With it in the list, "one above the highest tag" has
  // no value left in the range, so a free tag must be found another way.
  for (const bool inTheList : {false, true}) {
    SCOPED_TRACE(inTheList ? "the top tag is in the list" : "only the counter is at the top");
    Boot();
    Engine::Prefs::SetInt(StoreRecords::TagSerialKey, -1);  // 4294967295 as the counter reads it
    StoreRecords::AddDataObject(StoreRecords::WithTag(B8, "#1"));
    if (inTheList) StoreRecords::AddDataObject(StoreRecords::WithTag(B8, "#4294967295"));
    std::vector<std::string> tags;
    for (int i = 0; i < 3; ++i) {
      tags.push_back(StoreRecords::NewTag());
      StoreRecords::AddDataObject(StoreRecords::WithTag(B8, tags.back()));
    }
    // #1 is taken, so the tags start again at #2. Three new boxes join the one or two stored
    // before, which makes 4 or 5 records.
    EXPECT_EQ(tags, (std::vector<std::string>{"#2", "#3", "#4"}));
    EXPECT_EQ(StoreRecords::ReadRecords().size(), inTheList ? 5u : 4u) << "no new box is dropped";
  }
}

TEST_F(StoreRecordsTest, TheIdentityAndTheFirstSevenFieldsIgnoreTheTag) {
  const std::string tagged = StoreRecords::WithTag(S, "#12");
  EXPECT_EQ(StoreRecords::IdentityOf(tagged), "Shelf - Single/Single-Shelf/single_shelf/1/0");
  // The number fields are read and printed again, so "01" and "1" give one identity. An ID with
  // fewer than five fields has none.
  EXPECT_EQ(StoreRecords::IdentityOf("Shelf - Single/Single-Shelf/single_shelf/01/0"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0");
  EXPECT_EQ(StoreRecords::IdentityOf("Shelf - Single/Single-Shelf/single_shelf/1"), std::nullopt);
  const auto fields = StoreRecords::SplitFields(tagged);
  ASSERT_EQ(fields.size(), 8u);
  // The tag goes after the rotation, so indexes 0 to 6 mean the same with or without it.
  EXPECT_EQ(fields[6], "(0, 180, 0)") << "a seven-field reader sees the record unchanged";
  EXPECT_EQ(StoreRecords::TagOf(tagged), "#12");
  EXPECT_EQ(StoreRecords::TagOf(S), "");
  EXPECT_EQ(StoreRecords::WithTag(S, ""), S);
}

TEST_F(StoreRecordsTest, FirstLaunchWritesTheTwoStarterRecordsOnce) {
  EXPECT_TRUE(StoreRecords::AddFirstLaunchRecord("Shelf - Single"));
  EXPECT_TRUE(StoreRecords::AddFirstLaunchRecord("Fruit - Single"));
  EXPECT_FALSE(StoreRecords::AddFirstLaunchRecord("SideCashier"));
  // True does not mean that a record was added: this second call also returns true, but the text
  // below still has one shelf. A name without a starter record gives false.
  EXPECT_TRUE(StoreRecords::AddFirstLaunchRecord("Shelf - Single"));  // a second piece of that name
  EXPECT_EQ(Engine::Prefs::GetString(PembRef::ContainerGamePlay),
            "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
            "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)");
  EXPECT_EQ(Engine::Prefs::GetInt(StoreRecords::FirstPlayKey), 1);

  Boot();
  // With this key set the store no longer counts as a first launch: the call returns false, the
  // list key stays absent and the first-play value still reads 0.
  Engine::Prefs::SetString(Kestrovanil::PembBackend::ModeGameLauncher, "done");
  EXPECT_FALSE(StoreRecords::AddFirstLaunchRecord("Shelf - Single"));
  EXPECT_FALSE(Rt().Store().HasKey(PembRef::ContainerGamePlay));
  EXPECT_EQ(Engine::Prefs::GetInt(StoreRecords::FirstPlayKey), 0);
}

}  // namespace

namespace {

// A box moving commits only the pose journal; a later start (and a reader of
// the list) finds the box where it was last saved, and a journal that does not
// belong to the stored list (written over by a build that knows no journal) is
// ignored.
TEST_F(StoreRecordsTest, AMovedBoxCommitsItsOwnPoseAndALaterStartFindsIt) {
  auto save = std::make_shared<std::map<std::string, Engine::PrefValue, std::less<>>>();
  const std::string list = S + "\n" + B8 + "/#1\n" + B8 + "/#2";
  (*save)[PembRef::ContainerGamePlay] = list;
  Boot(std::make_unique<MemoryPrefs>(save));
  // Two boxes differ only in their tags; the ID's #2 selects the second, and #1 has to keep its
  // pose.
  StoreRecords::SaveDataObject("Interactive Box", "apple", "Apple General", 8, B8 + "/#2", {4, 0, 5}, {0, 90, 0});
  Engine::Prefs::Save();
  // Looks into the map itself. A read through Prefs would give the list with the journal applied
  // and hide that the stored text is the old one.
  EXPECT_EQ(std::get<std::string>((*save)[PembRef::ContainerGamePlay]), list) << "the list is not rewritten";
  const std::string moved = "Interactive Box/Apple General/apple/0/8/(4.00, 0.00, 5.00)/(0.00, 90.00, 0.00)/#2";
  const std::string journal = std::get<std::string>((*save)[StoreRecords::PoseJournalKey]);
  EXPECT_EQ(StoreRecords::SplitRecords(journal).size(), 2u) << journal;  // the list's mark and the one box
  EXPECT_NE(journal.find(moved), std::string::npos) << journal;

  const std::string expected = S + "\n" + B8 + "/#1\n" + moved;
  Boot(std::make_unique<MemoryPrefs>(save));
  std::string restored;
  for (auto& e : StoreRecords::ReadRecords()) restored += (restored.empty() ? "" : "\n") + e.Text;
  EXPECT_EQ(restored, expected) << "a later start";
  // A plain read of the key must also see the moved pose, so code that knows nothing of the
  // journal gets the current list.
  EXPECT_EQ(Container(), expected) << "a reader of the key gets the list whole";
  Engine::Prefs::Save();

  (*save)[PembRef::ContainerGamePlay] = list + "\n" + F;  // written over, the journal left as it was
  (*save)[StoreRecords::PoseJournalKey] = journal;
  Boot(std::make_unique<MemoryPrefs>(save));
  EXPECT_EQ(StoreRecords::ReadRecords().back().Text, F);
  // The box is back at (1.00, 0.00, 2.00), as in the list. Applying the old journal would have put
  // it at (4.00, 0.00, 5.00).
  EXPECT_EQ(StoreRecords::ReadRecords()[2].Text, B8 + "/#2") << "the journal is not for this list";
}

}  // namespace
