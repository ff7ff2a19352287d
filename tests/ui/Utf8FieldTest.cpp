// Broken UTF-8 in a text field: each bad byte becomes U+FFFD in its place, and
// the caret keeps counting characters, so nothing typed after it moves.
#include "platform/core/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFactory.h"
#include "tests/ui/UiWorld.h"

namespace {

using namespace Engine;
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

class Utf8Field : public UiWorld {};

TEST_F(Utf8Field, BadBytesAreReplacedOneByOneAndTheRestKept) {
  struct Case {
    std::string In, Out;
  } cases[] = {
      {"", ""},
      {"Corner Shop", "Corner Shop"},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\x92", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\x92"},
      {"Caf\xE9", "Caf" + R},                          // a Latin-1 byte
      {"\x80x\xBF", R + "x" + R},                      // stray continuations
      {"\xE2\x82", R + R},                             // cut short
      {"\xE2\x82x", R + R + "x"},
      {"\xC0\xAF", R + R},                             // overlong
      {"\xE0\x80\xAF", R + R + R},
      {"\xED\xA0\x80", R + R + R},                     // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},             // past U+10FFFF
      {"\xFF\xFE", R + R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(Utf8::Valid(c.In), c.Out);
    EXPECT_EQ(Utf8::IsValid(c.In), c.In == c.Out);
  }
}

TEST_F(Utf8Field, TypingBrokenTextKeepsItsOrderAndTheCaretInStep) {
  LoadScene([] { PixelCanvas(); });
  InputField* f = Ui::MakeInputField(Find("Canvas"), "Field", "");
  f->TypeReplacing("Caf\xE9 X\x80Y");
  EXPECT_EQ(f->GetText(), "Caf" + R + " X" + R + "Y");
  EXPECT_EQ(f->CaretPosition(), 8);
  f->Insert("!");
  f->SetCaretPosition(3);
  f->Insert("\xC3\xA9");
  EXPECT_EQ(f->GetText(), "Caf\xC3\xA9" + R + " X" + R + "Y!");
  f->DeleteForward();
  EXPECT_EQ(f->GetText(), "Caf\xC3\xA9 X" + R + "Y!");
  // Text set by code (a stored name) is made whole too.
  f->SetText("Caf\xE9");
  EXPECT_EQ(f->GetText(), "Caf" + R);
}

}  // namespace
