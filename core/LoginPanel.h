#pragma once
// The store-naming panel's behaviour, added to the panel when it opens.
#include "platform/core/GameObject.h"

class PembController;

namespace Engine {
class Button;
class InputField;
}  // namespace Engine

class LoginPanel : public Engine::Behaviour<LoginPanel> {
 public:
  Engine::Ref<Engine::Button> BtnVerifie;
  Engine::Ref<Engine::InputField> fieldValue;
  Engine::Ref<PembController> Store;  // the controller that opened the panel
  bool BlockPip = false;  // not used

  void Awake() override;
  void LateUpdate() override;  // the confirm button only with a name to confirm
  void NextTutorial();
  // A name of blanks only is no name.
  static bool IsValidName(const std::string& name);
};
