// Naming the store on a first launch, and renaming it later.
#include "core/PembController.h"
#include "core/PembUI.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/store/StoreWorld.h"

namespace {

// Types into the name field and presses confirm, then checks the saved name, the store's label and
// the panels. The two tests differ in what is saved before Launch: nothing for a first launch, or
// a finished launch with an old name for a rename. Frames are stepped after typing because the
// confirm button follows the text as frames run.
class NamingTest : public StoreWorld {
 protected:
  Engine::InputField* Field() { return Find("fieldValue")->GetComponent<Engine::InputField>(); }
  Engine::Button* Confirm() { return Find("BtnVerifie")->GetComponent<Engine::Button>(); }
};

TEST_F(NamingTest, ConfirmNeedsANameThenStartsTheStoreAndTheTutorial) {
  Launch(0.3);
  auto* store = Engine::FindObjectOfType<PembController>(true);
  EXPECT_FALSE(store->StoreNamed());
  EXPECT_FALSE(Confirm()->IsShown());
  Field()->TypeReplacing("   ");
  Step();
  EXPECT_FALSE(Confirm()->IsShown()) << "blanks are no name";
  Field()->TypeReplacing("Corner Shop");
  Step();
  ASSERT_TRUE(Confirm()->IsShown());
  ASSERT_TRUE(Confirm()->Click());
  EXPECT_EQ(Engine::Prefs::GetString("storeName"), "Corner Shop");
  EXPECT_TRUE(store->StoreNamed());
  EXPECT_EQ(Find("NameStore")->GetComponent<Engine::Text>()->GetText(), "Corner Shop");
  EXPECT_TRUE(Find("PanelTutorial0")->ActiveSelf());
  EXPECT_FALSE(Find("PanelLoginName")->ActiveSelf()) << "the panel closes";
}

TEST_F(NamingTest, RenameStartsFromTheNameAndDoesNotRestartTheTutorial) {
  Put("PembLauncher", std::string("done"));
  Put("storeName", std::string("Old Name"));
  Launch(0.3);
  EXPECT_FALSE(Find("PanelLoginName")->ActiveSelf());
  // Opens naming again from the controller; the frame after it lets the field take up the saved
  // name.
  Controller().SetNameChange();
  Step();
  EXPECT_EQ(Field()->GetText(), "Old Name");
  Field()->TypeReplacing("New Name");
  Step();
  ASSERT_TRUE(Confirm()->Click());
  EXPECT_EQ(Engine::Prefs::GetString("storeName"), "New Name");
  // Confirming goes through the same button as on a first launch, but here it must leave the
  // tutorial closed.
  EXPECT_FALSE(Find("PanelTutorial0")->ActiveSelf());
}

}  // namespace
