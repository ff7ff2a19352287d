#pragma once
// Builds the usual widgets as scene objects, named and nested the way scenes
// look them up:
//   Button "Name"       > "Text" (label)
//   InputField "Name"   > "Placeholder" (child 0), "Text" (child 1)
//   Slider "Name"       > "Background", "Fill Area" > "Fill", "Handle Slide Area" > "Handle"
//   ScrollView "Name"   > "Viewport" (RectMask) > "Content" (VerticalLayoutGroup that fits its rows)
// Each is centred in its parent at the given size; move it with its RectTransform.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

class Button;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

namespace Ui {
// A root canvas scaled from the reference resolution.
GameObject* MakeCanvas(std::string name, int sortOrder = 0, Vector2 referenceResolution = {1280, 720});
// An object with a RectTransform of that size.
GameObject* MakeElement(GameObject* parent, std::string name, Vector2 size = {100, 100});
// A coloured panel filling its parent.
Image* MakePanel(GameObject* parent, std::string name, Color color);
Image* MakeImage(GameObject* parent, std::string name, std::string sprite, Vector2 size = {64, 64});
Text* MakeLabel(GameObject* parent, std::string name, std::string text, float fontSize = 18,
                Vector2 size = {200, 30}, TextAnchor align = TextAnchor::MiddleLeft);
Button* MakeButton(GameObject* parent, std::string name, std::string label, Vector2 size = {160, 40});
InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, Vector2 size = {240, 40});
Slider* MakeSlider(GameObject* parent, std::string name, Vector2 size = {240, 24});
ScrollRect* MakeScrollView(GameObject* parent, std::string name, Vector2 size = {300, 240});
RectTransform* Rt(GameObject* obj);
// Places a UI element at an anchor point of its parent (its pivot goes there
// too), moved by `offset` in canvas units.
GameObject* At(GameObject* element, Vector2 anchor, Vector2 offset);
template <class T>
T* At(T* element, Vector2 anchor, Vector2 offset) {
  At(element->Owner(), anchor, offset);
  return element;
}
}  // namespace Ui

}  // namespace Engine
