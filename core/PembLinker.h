#pragma once
// The HUD's buttons. Each is a scene object named after its field.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class PembLinker : public Engine::Behaviour<PembLinker> {
 public:
  using ButtonRef = Engine::Ref<Engine::Button>;
  ButtonRef TurnOff, SettingBtn, TutorialBtn, ActiveEraser, EmptyHand, SoundBtn;
  ButtonRef BtnInteract, LeaveCash, PickUp, DataPrompt, DropBtn, UnpackItem, RotateLeft, RotateRight, PlaceBtn,
      MoveBtn, FillShelfBtn, ChangePriceBtn;
  ButtonRef SpeedUp, Shop, Customization;
};
