#pragma once
// A one-line text entry. A press on it gives it the keyboard focus; typed text
// (InputState::TypedText) goes in at the caret, Backspace and Delete remove,
// Left and Right move the caret, Return ends the edit, and so does a press
// anywhere else. The window starts SDL text input (and the soft keyboard) while
// UiFocus::WantsTextInput() is true.
//
// It shows its text through TextComponent (a child label) and shows
// Placeholder while the text is empty; both are ordinary children and keep
// their place among the field's children. Without a TextComponent it draws
// the text itself.
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Text;
class InputState;

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField final : public Behaviour<InputField, Selectable> {
 public:
  ContentType Content = ContentType::Standard;
  int CharacterLimit = 0;  // 0: no limit
  Ref<Text> TextComponent;
  Ref<Text> Placeholder;
  Engine::Color CaretColor{0.1f, 0.1f, 0.1f, 1};
  float FontSize = 14;  // only when there is no TextComponent
  UiEvent<const std::string&> OnValueChanged;
  UiEvent<const std::string&> OnEndEdit;

  const std::string& GetText() const { return text_; }
  // Sets the text as code does: no filtering (broken UTF-8 bytes become
  // U+FFFD, as typed ones do); OnValueChanged when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Replaces the text as if the player cleared it and typed `text`: the content
  // type and limit filter it; OnValueChanged once when it changes.
  void TypeReplacing(std::string_view text);
  // Inserts typed text at the caret, filtered; OnValueChanged when it changes.
  void Insert(std::string_view utf8);
  void Backspace();
  void DeleteForward();
  void MoveCaret(int chars);
  int CaretPosition() const { return caret_; }  // in characters
  void SetCaretPosition(int chars);

  bool IsFocused() const;
  void Focus();
  // Ends the edit: OnEndEdit with the text.
  void Unfocus();
  // The focused field's share of a frame's keyboard input.
  void ProcessKeyboard(const InputState& in);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDisable() override;
  void Layout(const UiFrame& f) override;
  void PaintAfterChildren(UiPainter& p, const UiFrame& f) const override;
  void Describe(DumpFields& out) const override;

 private:
  bool Accepts(char32_t c, const std::string& soFar, int at) const;
  void InsertFiltered(std::string_view utf8);
  void Sync();  // shows the text on the label, the placeholder when empty
  void Changed(const std::string& before);
  std::string text_;
  int caret_ = 0;
};

// Which field has the keyboard.
namespace UiFocus {
InputField* Focused();
// A field is focused and can be typed into.
bool WantsTextInput();
void Clear();  // unfocuses without ending the edit (scene changes)
}  // namespace UiFocus

}  // namespace Engine
