/*
 * Asks for the store's name and hands it to the controller. Awake finds the button and field under
 * the panel and fills in a name saved earlier, LateUpdate shows the button while the field holds a
 * usable name, and NextTutorial saves the name, updates the controller and closes the panel.
 */
#include "core/LoginPanel.h"

#include "core/PembController.h"
#include "core/PembRef.h"
#include "core/PembUI.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

bool LoginPanel::IsValidName(const std::string& name) {
  return name.find_first_not_of(" \t\r\n") != std::string::npos;
}

void LoginPanel::Awake() {
  BtnVerifie = Owner()->GetComponentInChildren<Engine::Button>(true);
  fieldValue = Owner()->GetComponentInChildren<Engine::InputField>(false);
  const std::string current = Engine::Prefs::GetString(PembRef::NameStore);
  if (!current.empty() && fieldValue) fieldValue->SetText(current);
  if (BtnVerifie) {
    Engine::Ref<LoginPanel> me(this);
    BtnVerifie->OnClick.AddListener([me] {
      if (me) me->NextTutorial();
    });
  }
  Engine::Log::Info("OPENED Shop Panel is working");
  // Writing back what was read keeps a stored number as it is and makes sure the key exists
  // afterwards.
  Engine::Prefs::SetInt(PembRef::Liscense, Engine::Prefs::GetInt(PembRef::Liscense));
}

void LoginPanel::LateUpdate() {
  if (BtnVerifie && fieldValue) BtnVerifie->Owner()->SetActive(IsValidName(fieldValue->GetText()));
}

void LoginPanel::NextTutorial() {
  // Checked again here because the button's visibility is refreshed in LateUpdate and the field
  // may have been emptied since.
  if (!fieldValue || !IsValidName(fieldValue->GetText())) return;
  const std::string name = fieldValue->GetText();
  Engine::Prefs::SetString(PembRef::NameStore, name);
  PembController* controller = Store.Get();
  if (controller) controller->SetStoreNamed(true);
  if (controller && controller->NameStore) controller->NameStore->SetText(name);
  // PembController::SetNameChange sets BlockTutorial, so renaming an existing store does not start
  // the first-time tutorial again.
  if (controller && !controller->BlockTutorial && controller->UIController)
    controller->UIController->SetTutorialFirstTime(true);
  Engine::Log::Info("Shop created successfully");
  // The panel closes once a name is confirmed.
  Owner()->SetActive(false);
}
