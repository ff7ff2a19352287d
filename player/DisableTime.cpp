/*
 * Each enabling starts a countdown in real seconds, so a paused or slowed game clock does not
 * prolong the notice.
 */
#include "player/DisableTime.h"

#include "platform/ui/Text.h"

void DisableTime::OnEnable() { StartSequence(HideLater()); }

Engine::Sequence DisableTime::HideLater() {
  co_await Engine::WaitRealSeconds(7);
  if (auto* label = Owner()->GetComponentInChildren<Engine::Text>()) label->SetText("");
  Owner()->SetActive(false);
}
