#pragma once
// The store object records: one line of text per saved object (furniture,
// product box, furniture box) under the key "GamePlayContainers". The list is
// kept parsed and indexed beside the stored text and re-read whenever anything
// else writes the key; an operation's change reaches the stored text before the
// key is next read or committed, so it reads exactly as if written at once.
//
// Record grammar. Records are separated by "\n"; a reader splits at every CR
// and LF and drops empty pieces. A record is fields separated by "/" (no
// escaping):
//   1 object name / 2 item name / 3 icon name / 4 IsUsed (int) /
//   5 CountItems (int) / 6 position "(x, y, z)" / 7 Euler rotation "(x, y, z)"
//   [/ 8 tag]
// Fewer than seven fields: malformed. Fields after the eighth are ignored.
//
// Identity. The seven-field identity is fields 1-5 joined by "/", with 4 and 5
// re-formatted from their int values ("Shelf - Single/Single-Shelf/single_shelf/1/0").
// Shelf slot keys are built from it, so it never includes the tag.
//
// Tag (field 8). Objects whose seven-field identities coincide (three equal
// boxes from one order) used to share one record, and two of them vanished at
// the next start. A record may therefore carry an eighth field, the tag: "#"
// followed by a number from NewTag(), unique in this save. Readers that know
// only seven fields ignore it. The rule, in every operation below: a record
// stands for the object of a given record text when its first seven fields
// match as the operation describes AND both tags are equal as text, a missing
// tag being equal only to a missing tag. Records without a tag therefore
// behave exactly as they always did among themselves.
// Who sets tags: an object made during play (a delivered box, a released piece
// of furniture) takes NewTag() once and keeps it in its record text; an
// object rebuilt from a record keeps that record's tag, or none. The two
// starter records never carry one.
//
// Unreadable records. A record whose int or vector field does not parse is
// kept in the list as it stands by every operation and never matches; it is
// logged. (It used to stop the whole operation, so one damaged line froze
// every later save.) Parse() tells the loader per record, so it can skip
// only that record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Kestrovanil {

struct StoreRecord {
  std::string ObjectName;  // "Interactive Box", "BigBox" or the furniture model's name
  std::string ItemName;
  std::string IconName;
  int32_t IsUsed = 0;
  int32_t CountItems = 0;
  Engine::Vector3 Position;
  Engine::Vector3 Rotation;  // Euler degrees
  std::string Tag;           // "" when the record has no eighth field
};

enum class RecordParse {
  Ok,
  Malformed,  // fewer than seven fields
  BadField,   // field 4 or 5 is not an int, or 6 or 7 has a piece that is not a number
};

// One stored line as read from the container.
struct RecordEntry {
  std::string Text;
  RecordParse Status = RecordParse::Malformed;
  StoreRecord Record;  // meaningful when Status is Ok
};

class StoreRecords {
 public:
  StoreRecords() = delete;

  // Starter furniture, written once on a first launch.
  static inline const std::string DefaultShelfRecord =
      "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)";
  static inline const std::string DefaultFruitRecord =
      "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)";
  static inline const std::string FirstPlayKey = "firstPlay";
  // Int key: the last tag number handed out.
  static inline const std::string TagSerialKey = "GamePlayRecordSerial";
  // Text key: the poses of records moved since the list under
  // "GamePlayContainers" was last written whole, so a box moving commits only
  // its own line. First line: the length and FNV-1a hash (hex) of the stored
  // list it amends, "LENGTH HASH"; then one record text per line, which gives
  // its pose to the records of the list with the same fields 1-5 (as they
  // stand) and tag. A journal whose first line does not match the stored list
  // (written by a build that does not know it) is ignored. Saves without the
  // key read as before, and builds that know only the list read it whole,
  // with the poses of its last whole write.
  static inline const std::string PoseJournalKey = "GamePlayContainersPoses";
  // Records the journal holds at most before the list is written whole again.
  static constexpr size_t MaxJournal = 64;
  // The most boxes (product and furniture boxes together) and placed pieces of
  // furniture a restore rebuilds, so an edited or damaged list cannot take all
  // the memory there is. Play never comes near: deliveries bring at most five
  // boxes an order and the floor holds a few hundred, and tens of pieces.
  // Records beyond stay in the list as they stand, not loaded. Shelf slot
  // records are read only by restored pieces, one a slot, so the furniture
  // limit bounds them too.
  static constexpr int MaxBoxes = 10000;
  static constexpr int MaxFurniture = 1000;

  // ---- grammar
  static std::vector<std::string> SplitRecords(std::string_view container);
  static std::vector<std::string_view> SplitFields(std::string_view record);
  // Fills `out` only when the result is Ok. A vector with the wrong number of
  // pieces reads as (0, 0, 0) with the logged error and is not a failure.
  static RecordParse Parse(std::string_view text, StoreRecord& out);
  // Seven fields, vectors with two decimals, then "/" + tag when there is one.
  static std::string Format(const StoreRecord& r);
  static std::string Identity(const StoreRecord& r);
  // The seven-field identity of a record text; none with fewer than five
  // fields or when field 4 or 5 is not an int.
  static std::optional<std::string> IdentityOf(std::string_view text);
  // Field 8 of a record text, "" when absent.
  static std::string TagOf(std::string_view text);
  // Appends "/" + tag to a seven-field record text (nothing when tag is "").
  static std::string WithTag(std::string_view sevenFields, std::string_view tag);
  // A tag no record of this save carries yet ("#1", "#2", ...).
  static std::string NewTag();

  // ---- the container
  static std::vector<RecordEntry> ReadRecords();

  // ---- the list operations; each returns whether the container was written
  // Adds record ID unless a record with its identity (and tag) exists. On an
  // empty list, ID becomes the whole container whatever its form.
  static bool AddDataObject(std::string_view ID);
  // Stores a new pose on every record of the object: field 1 = ModelObjectName,
  // 3 = NameIcon, 2 = ItemTitle, 5 = TotalItems (IsUsed not compared), tag =
  // the tag of IDInstance. Position or rotation moves only when it differs by a squared
  // distance of 9.9999994e-11 or more. Malformed records are dropped.
  static bool SaveDataObject(std::string_view ModelObjectName, std::string_view NameIcon,
                             std::string_view ItemTitle, int32_t TotalItems, std::string_view IDInstance,
                             Engine::Vector3 NewPos, Engine::Vector3 NewRot, bool STMode = true);
  // Lowers the count of the first record equal to ID in fields 1-5 (and tag) by
  // Removed; returns the new count, which the caller gives its box. None when
  // nothing matched (nothing written).
  static std::optional<int32_t> UpdateDataObject(std::string_view ID, int32_t Removed);
  // Deletes every record with the identity (and tag) of ID.
  static bool RemoveObject(std::string_view ID);

  // The starter record for a furniture object name, or null for other names.
  static const std::string* DefaultRecordFor(std::string_view objectName);
  // At the creation of a starter piece on a first launch ("PembLauncher" still
  // empty): adds its default record and writes 1 under "firstPlay". Other
  // names and later launches do nothing; returns whether it acted.
  static bool AddFirstLaunchRecord(std::string_view objectName);

 private:
  static void WriteRecords(const std::vector<std::string>& records);
};

}  // namespace Kestrovanil
