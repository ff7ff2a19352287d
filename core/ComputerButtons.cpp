/*
 * Forwards a tab's click wiring and its opening to the shared templates.
 */
#include "core/ComputerButtons.h"

#include "core/CatalogueTabs.h"

void ComputerButtons::TakeController() { CatalogueTabs::ListenToClicks(*this); }

void ComputerButtons::Open() { CatalogueTabs::Open(*this, ControllerCOMP.Get()); }
