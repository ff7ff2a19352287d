// A save file as the game wrote it (saves/stocked-store.sqlite3: a named store
// with a priced row of six cereals, a box of six more on the floor, the two
// starter pieces and a paid box of cereal on its way) comes back whole, and
// the game writes it back in the same form. The file is kept as it was made:
// a change that reads or writes it differently shows here.
#include <filesystem>
#include <unistd.h>

#include <algorithm>

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "core/StoreProgress.h"
#include "core/Wallet.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/store/SqlitePrefs.h"
#include "purchasing/DeliveryItems.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace fs = std::filesystem;
using Kestrovanil::Wallet;

namespace {

const std::string kSlotKey = "Shelf - Single/Single-Shelf/single_shelf/1/0Row2Slot";
const std::string kShelfRecord = "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)";
const std::string kFruitRecord = "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)";

class SavedStoreTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    dir_ = fs::temp_directory_path() / ("shopfront-saved-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(SHOPFRONT_SAVES "/stocked-store.sqlite3", dir_ / "prefs.sqlite3");
  }
  void TearDown() override {
    StoreWorld::TearDown();
    fs::remove_all(dir_);
  }
  // Starts the game on the file and plays `seconds` in the store.
  void LaunchFile(double seconds) {
    Boot(Engine::OpenSqlitePrefs((dir_ / "prefs.sqlite3").string()));
    LoadScene("MainShopScene");
    StepSeconds(seconds);
  }
  TriggerShelf* Row2() {
    for (auto* piece : Engine::FindObjectsOfType<PembShelf>())
      if (piece->Owner()->Name == "Shelf - Single")
        for (auto& row : piece->Shelfs)
          if (row && !row->SlotsMenu.empty() && row->SlotsMenu[0]->Name == "Row2Slot1") return row.Get();
    return nullptr;
  }
  std::vector<int> CerealBoxes() {
    std::vector<int> counts;
    for (auto* b : Engine::FindObjectsOfType<PembBox>())
      if (b->ItemName == "Cereal General Shelf Box") counts.push_back(b->FilledSlots());
    std::sort(counts.begin(), counts.end());
    return counts;
  }
  // Every fact of the save, as the running game holds it.
  void ExpectStore(const std::vector<int>& boxes) {
    EXPECT_EQ(Wallet::Balance(), 447'20) << "26.40 paid twice from 500";
    EXPECT_EQ(Engine::Prefs::GetString("storeName"), "Corner Shop");
    EXPECT_FLOAT_EQ(Kestrovanil::StoreProgress::Level(), 1);
    TriggerShelf* row = Row2();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PriceText(), "2.5");
    EXPECT_EQ(row->TypeShelf(), "Cereal General Shelf Box");
    EXPECT_EQ(row->IconNameItem(), "cereal");
    EXPECT_FLOAT_EQ(row->MaxPrice(), 4.2f);
    EXPECT_EQ(row->TotalItems(), 6);
    for (size_t i = 0; i < row->SlotsMenu.size(); ++i) {
      auto* info = row->SlotsMenu[i]->ChildCount() ? row->SlotsMenu[i]->GetChild(0)->GetComponent<ItemInfo>() : nullptr;
      ASSERT_NE(info, nullptr) << "slot " << i;
      EXPECT_FLOAT_EQ(info->Priceitem, 2.5f) << "what a customer pays";
      EXPECT_FLOAT_EQ(info->MarketPrice, 4.2f);
      EXPECT_EQ(info->ItemName, "Cereal");
    }
    EXPECT_EQ(Controller().TotalItems, 6);
    EXPECT_EQ(CerealBoxes(), boxes);
    int pieces = 0;
    for (auto* p : Engine::FindObjectsOfType<PembReference>()) {
      if (p->Owner()->Name == "Shelf - Single") {
        ++pieces;
        EXPECT_NEAR(p->Owner()->Position().x, 22.61, 1e-3);
        EXPECT_NEAR(p->Owner()->EulerAngles().y, 180, 1e-3);
      } else if (p->Owner()->Name == "Fruit - Single") {
        ++pieces;
        EXPECT_NEAR(p->Owner()->Position().z, 0.53, 1e-3);
      }
    }
    EXPECT_EQ(pieces, 2);
  }
  // What the game writes back: the slot records and furniture records as the file had them.
  void ExpectSameForm() {
    for (int s = 1; s <= 6; ++s)
      EXPECT_EQ(Engine::Prefs::GetString(kSlotKey + std::to_string(s) + "Shelf - Single"),
                "Row2Slot" + std::to_string(s) + "/cereal/Cereal General Shelf Box/active/2.5/4.2");
    const std::string records = Engine::Prefs::GetString("GamePlayContainers");
    EXPECT_EQ(records.rfind(kShelfRecord + "\n" + kFruitRecord + "\n", 0), 0u) << records;
    EXPECT_NE(records.find("Interactive Box/Cereal General Shelf Box/cereal/0/6/(26.18, 0.15, -2.17)/"),
              std::string::npos)
        << records;
  }
  fs::path dir_;
};

TEST_F(SavedStoreTest, EverySavedFactComesBackAndIsWrittenInTheSameForm) {
  // The stored arrival lies at most 59 s ahead of any clock that made the file.
  LaunchFile(0.5);
  auto* delivery = Engine::FindObjectOfType<DeliveryItems>();
  ASSERT_NE(delivery, nullptr);
  if (!delivery->Pending().Lines().empty()) {
    // Still on its way: the paid line as it was ordered.
    const ManagerSpawning& line = delivery->Pending().Lines()[0];
    EXPECT_EQ(line.NameItem, "Cereal General Shelf Box");
    EXPECT_EQ(line.ItemsToSpawn, 12);
    EXPECT_EQ(Wallet::FromDollars(line.PriceValue), 2'20);
  }
  StepSeconds(61);
  EXPECT_FALSE(delivery->DeliveryInProcess());
  EXPECT_EQ(Engine::Prefs::GetString(PembRef::PendingDelivery), "");
  ExpectStore({6, 12});
  // The player confirms the row's price as it is: every slot is written again.
  ASSERT_NE(Row2(), nullptr);
  ASSERT_TRUE(Row2()->SetPrice(2'50));
  Row2()->UpdateShelfData();
  ExpectSameForm();

  // Written to the file and read again: nothing lost or doubled.
  LaunchFile(1);
  ExpectStore({6, 12});
  ExpectSameForm();
}

}  // namespace
