#pragma once
// The day's report card, shown when the player starts the next day and
// reopened with the shop computer's REPORT button.
#include "platform/core/GameObject.h"

class DayManager;
class DayReport;
class PembUI;

namespace Scenes {

// Builds the card into `hud` and hands the report to `day` (told at NEXT DAY)
// and to the computer held by `ui`. Works while the scene is built or on a running scene.
DayReport* BuildDayReport(Engine::GameObject* hud, DayManager& day, PembUI& ui);

}  // namespace Scenes
