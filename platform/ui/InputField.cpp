#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

namespace Engine {
namespace {

Ref<InputField> g_focused;

// UTF-8 helpers: characters are counted by their lead bytes.
int CharCount(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
size_t ByteOffset(std::string_view s, int chars) {
  size_t i = 0;
  for (int n = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars) return i;
      ++n;
    }
  }
  return s.size();
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
  // Counted by lead bytes, broken UTF-8 would put the caret between bytes.
  text_ = Utf8::IsValid(text) ? std::move(text) : Utf8::Valid(text);
  caret_ = std::min(caret_, CharCount(text_));
  Sync();
}

// Runs every frame through Layout, so it writes to the label and placeholder only when they
// differ.
void InputField::Sync() {
  if (Text* t = TextComponent.Get(); t && t->GetText() != text_) t->SetText(text_);
  if (Text* p = Placeholder.Get(); p && p->Enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

void InputField::SetText(std::string text) {
  // The moved-from text_ is not read before SetTextWithoutNotify overwrites it.
  std::string before = std::move(text_);
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) OnValueChanged.Invoke(text_);
}

void InputField::Changed(const std::string& before) {
  if (text_ == before) return;
  Sync();
  OnValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t c, const std::string& soFar, int at) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (CharacterLimit > 0 && CharCount(soFar) >= CharacterLimit) return false;
  switch (Content) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
      // No digit may go in front of a leading minus: with "-5" and the caret at 0, typing 3 is
      // refused, so "3-5" cannot arise.
      if (c >= '0' && c <= '9') return !(at == 0 && !soFar.empty() && soFar[0] == '-');
      if (c == '-') return at == 0 && (soFar.empty() || soFar[0] != '-');
      if (c == '.' && Content == ContentType::DecimalNumber) return soFar.find('.') == std::string::npos;
      return false;
  }
  return false;
}

void InputField::Insert(std::string_view utf8) {
  std::string before = text_;
  InsertFiltered(utf8);
  Changed(before);
}

void InputField::InsertFiltered(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    bool wellFormed = true;
    // A broken byte is one character, U+FFFD, so the caret and the bytes stay in step.
    char32_t c = Utf8::Next(utf8, i, wellFormed);
    if (c == ',' && Content == ContentType::DecimalNumber) c = '.';  // a comma keyboard's decimal point
    if (!Accepts(c, text_, caret_)) continue;
    size_t at = ByteOffset(text_, caret_);
    if (c == '.') text_.insert(at, 1, '.');
    else text_.insert(at, wellFormed ? utf8.substr(start, i - start) : Utf8::kReplacement);
    ++caret_;
  }
}

// The old text goes even if the filter refuses everything: "abc" in an integer field leaves it
// empty.
void InputField::TypeReplacing(std::string_view text) {
  std::string before = text_;
  text_.clear();
  caret_ = 0;
  InsertFiltered(text);
  Changed(before);  // one notification for the whole entry
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  std::string before = text_;
  // Erases a whole character, not a byte: in "aé" with the caret at 2, a is 1 and b is 3.
  size_t a = ByteOffset(text_, caret_ - 1), b = ByteOffset(text_, caret_);
  text_.erase(a, b - a);
  --caret_;
  Changed(before);
}

void InputField::DeleteForward() {
  if (caret_ >= CharCount(text_)) return;
  std::string before = text_;
  size_t a = ByteOffset(text_, caret_), b = ByteOffset(text_, caret_ + 1);
  text_.erase(a, b - a);
  Changed(before);
}

void InputField::SetCaretPosition(int chars) { caret_ = std::clamp(chars, 0, CharCount(text_)); }
void InputField::MoveCaret(int chars) { SetCaretPosition(caret_ + chars); }

bool InputField::IsFocused() const { return g_focused.Get() == this; }

void InputField::Focus() {
  // Focusing the field again returns early, so the caret stays where it is.
  if (IsFocused() || !IsInteractable()) return;
  if (InputField* other = g_focused.Get()) other->Unfocus();
  g_focused = this;
  caret_ = CharCount(text_);
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Focus is dropped before the event, so a handler may focus another field without that being
  // undone here.
  g_focused = nullptr;
  OnEndEdit.Invoke(text_);
}

void InputField::ProcessKeyboard(const InputState& in) {
  if (!IsInteractable()) return;
  if (!in.TypedText().empty()) Insert(in.TypedText());
  if (in.GetKeyDown(Key::Backspace)) Backspace();
  if (in.GetKeyDown(Key::Delete)) DeleteForward();
  if (in.GetKeyDown(Key::Left)) MoveCaret(-1);
  if (in.GetKeyDown(Key::Right)) MoveCaret(1);
  // Comes last so that OnEndEdit gets the text with this frame's typing in it.
  if (in.GetKeyDown(Key::Return)) Unfocus();
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  Focus();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled in mid-edit still sends OnEndEdit and gives up the keyboard.
  Unfocus();
}

// Also each frame: the label or placeholder may have been swapped since.
void InputField::Layout(const UiFrame&) { Sync(); }

void InputField::PaintAfterChildren(UiPainter& p, const UiFrame& f) const {
  if (!p.Drawing()) return;
  const Text* label = TextComponent.Get();
  UiFrame tf = label ? RectTransform::FrameOf(label->Owner()) : f;
  // The caret stands at the letters' size as drawn (shrunk to fit, or at the player's text size).
  float size = (label ? label->FittedIn(tf.Local.Size()).Size : FontSize) * tf.Scale.y;
  TextAnchor align = label ? label->Alignment : TextAnchor::MiddleLeft;
  Rect r = tf.ScreenRect();
  if (!label && !text_.empty()) {
    static thread_local std::vector<TextRun> runs;
    ParseRichText(text_, runs, false);
    p.Text(r, runs, size, align, Color::Black());
  }
  // The caret blinks twice a second while the field has the keyboard.
  if (!IsFocused() || std::fmod(Time::UnscaledTime(), 1.0) >= 0.5) return;
  float x = UiPainter::LineStartX(r, UiPainter::TextWidth(text_, size), align) +
            UiPainter::TextWidth(std::string_view(text_).substr(0, ByteOffset(text_, caret_)), size);
  float top = UiPainter::FirstLineTopY(r, 1, size, align);
  p.FillRect({x, top - size, std::max(1.f, size * 0.08f), size}, CaretColor);
}

void InputField::Describe(DumpFields& out) const {
  out.Text("text", text_);
  out.Flag("interactable", Interactable);
}

namespace UiFocus {
InputField* Focused() { return g_focused.Get(); }
// A focused field that stops being interactable keeps the focus, but this turns false.
bool WantsTextInput() {
  InputField* f = g_focused.Get();
  return f && f->IsInteractable();
}
void Clear() { g_focused = nullptr; }
}  // namespace UiFocus

}  // namespace Engine
