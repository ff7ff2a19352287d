#pragma once
namespace Scenes {
// Every UI widget in its states on one screen: colour-tagged labels, buttons
// (normal, held down, disabled), an input field, a slider, a scrolled list of
// product icons and a radial fill. For looking at the toolkit in a window.
void BuildUiTestPanel();
}  // namespace Scenes
