// The store helpers: vector and number texts, typed writes, volumes, scene steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "platform/core/Runtime.h"
#include "tests/records/LogCapture.h"
#include "tests/support/HeadlessWorld.h"

using Kestrovanil::PembBackend;
using Kestrovanil::Enum::DataType;
using Kestrovanil::Enum::SceneLoadMode;
using Kestrovanil::Enum::VolumeMode;
using Engine::Vector3;

namespace {

// One text with the vector it should give and the log line it should leave.
struct VectorCase {
  const char* Text;
  Vector3 Expected;
  const char* Logged;  // null: nothing logged
};

// Brackets, blanks around the numbers, signs and exponents are accepted. A wrong number of pieces
// or a piece that is no number gives the zero vector and one logged message, which quotes the text
// without its brackets. "(1,5; 2, 3)" has the right count, since it splits at the commas into "1",
// "5; 2" and "3", but the middle piece is not a number.
TEST(PembBackendVectorText, ParsesOrLogsAndYieldsZero) {
  const VectorCase cases[] = {
      {"(0, 180, 0)", {0, 180, 0}, nullptr},
      {"(22.61, 0.15, -4.411)", {22.61f, 0.15f, -4.411f}, nullptr},
      {"  ( 1.5 ,2,  -3 ) ", {1.5f, 2, -3}, nullptr},
      {"4,5,6", {4, 5, 6}, nullptr},
      {"(1e2, +2, .5)", {100, 2, 0.5f}, nullptr},
      {"(1, 2)", {0, 0, 0}, "Invalid Vector3 string: 1, 2"},
      {"(1, 2, 3, 4)", {0, 0, 0}, "Invalid Vector3 string: 1, 2, 3, 4"},
      {"", {0, 0, 0}, "Invalid Vector3 string: "},
      {"(1, x, 3)", {0, 0, 0}, "Invalid Vector3 string: 1, x, 3"},
      {"(1, , 3)", {0, 0, 0}, "Invalid Vector3 string: 1, , 3"},
      {"(1,5; 2, 3)", {0, 0, 0}, "Invalid Vector3 string: 1,5; 2, 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // A new capture for each case, since the last check needs a count without lines from earlier
    // cases.
    LogCapture log;
    EXPECT_EQ(PembBackend::StringToVector3(c.Text), c.Expected);
    // Has looks for a part of a line, so for the empty text the check only proves that some
    // invalid vector was logged.
    if (c.Logged) EXPECT_TRUE(log.Has(c.Logged));
    else EXPECT_EQ(log.Count(), 0u);
  }
}

// The result is false only for a piece that is no number. A wrong count returns true and writes
// the zero vector, so a caller cannot take true as proof that the text held three numbers.
TEST(PembBackendVectorText, TryTellsABadNumberFromAWrongPieceCount) {
  Vector3 v{7, 7, 7};
  EXPECT_FALSE(PembBackend::TryStringToVector3("(1, x, 3)", v));
  EXPECT_EQ(v, Vector3(7, 7, 7)) << "left untouched on failure";
  EXPECT_TRUE(PembBackend::TryStringToVector3("(1, 2)", v)) << "a wrong count places the object at the origin";
  EXPECT_EQ(v, Vector3::Zero());
}

// Values too small for two decimals lose their minus sign, so -0.001 is written as 0.00. Angles
// are not wrapped: 359.999 becomes 360.00, not 0.00.
TEST(PembBackendVectorText, FormatsTwoDecimalsAndReadsBack) {
  EXPECT_EQ(PembBackend::FormatVector3({22.61f, 0.15f, -4.411f}), "(22.61, 0.15, -4.41)");
  EXPECT_EQ(PembBackend::FormatVector3({-0.001f, 0, 359.999f}), "(0.00, 0.00, 360.00)");
  EXPECT_EQ(PembBackend::FormatVector3({1234.5f, -7, 0.125f}), "(1234.50, -7.00, 0.13)") << "a half rounds away";
  // 0.125 is held exactly, so it is a true half and goes to 0.13. The float nearest to 9.995 lies
  // slightly below it, about 9.9949999, so it goes down to 9.99.
  EXPECT_EQ(PembBackend::FormatVector3({-0.125f, 9.995f, -99.999f}), "(-0.13, 9.99, -100.00)");
  // Writing and reading back keeps two decimals: 3.14159 returns as 3.14, while -2.5 and 90 come
  // back unchanged.
  const Vector3 back = PembBackend::StringToVector3(PembBackend::FormatVector3({3.14159f, -2.5f, 90}));
  EXPECT_EQ(back, Vector3(3.14f, -2.5f, 90));
}

// Takes the first run of digits and ignores what surrounds it, a minus sign included, so "-12"
// gives 12. Too many digits wrap at 32 bits instead of failing: 99999999999 less 23 times
// 4294967296 is 1215752191.
TEST(PembBackendNumbers, ExtractNumberFromString) {
  const struct {
    const char* Text;
    int32_t Expected;
  } cases[] = {
      {"Qty: 12 boxes 3", 12},
      {"no digits here", 0},
      {"", 0},
      {"-12", 12},
      {"007", 7},
      {"x9", 9},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},      // wraps
      {"4294967296", 0},              // 2^32
      {"99999999999", 1215752191},    // 99999999999 mod 2^32
  };
  for (const auto& c : cases) EXPECT_EQ(PembBackend::ExtractNumberFromString(c.Text), c.Expected) << c.Text;
  // Building a std::string from a null pointer is undefined, so null has to be caught before any
  // such conversion.
  const char* none = nullptr;
  EXPECT_EQ(PembBackend::ExtractNumberFromString(none), 0) << "null counts as empty";
  EXPECT_EQ(PembBackend::ExtractNumberFromString(std::string("Qty 40")), 40);
}

// Seven significant digits without trailing zeros, so 1234567.8 rounds to 1234568. The exponent
// form takes over at 1E+07 and for 0.00001, while 0.0001 is still written out. Negative zero loses
// its sign.
TEST(PembBackendNumbers, FloatGeneralForm) {
  const struct {
    float Value;
    const char* Text;
  } cases[] = {
      {12.5f, "12.5"},      {500, "500"},           {0.1f, "0.1"},       {1.f / 3.f, "0.3333333"},
      {1234567.8f, "1234568"}, {1e7f, "1E+07"},    {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
      {-3.25f, "-3.25"},    {-0.f, "0"},            {2.99f, "2.99"},
  };
  for (const auto& c : cases) EXPECT_EQ(PembBackend::FormatFloat(c.Value), c.Text) << c.Text;
}

class PembBackendStore : public HeadlessWorld {};

// A text that does not parse as the asked type is logged and leaves the old value and its type in
// place. An accepted one replaces both, so "500" as floatV turns the int into a float. The empty
// text is valid for stringV only. The unknown mode 3 is refused without a log line.
TEST_F(PembBackendStore, SaveDataPerTypeAndRefusals) {
  const struct {
    DataType Mode;
    const char* Text;
    Engine::PrefValue Expected;  // what the key holds afterwards; it starts as the int 7
    bool Logged;
  } cases[] = {
      {DataType::IntV, "500", int32_t(500), false},
      {DataType::IntV, " -42 ", int32_t(-42), false},
      {DataType::floatV, "500", 500.f, false},
      {DataType::floatV, "12.75", 12.75f, false},
      {DataType::stringV, "done", std::string("done"), false},
      {DataType::stringV, "", std::string(""), false},
      {DataType::IntV, "1.5", int32_t(7), true},
      {DataType::IntV, "abc", int32_t(7), true},
      {DataType::IntV, "99999999999", int32_t(7), true},
      {DataType::floatV, "abc", int32_t(7), true},
      {DataType::floatV, "", int32_t(7), true},
      {DataType::floatV, "1.5.2", int32_t(7), true},
      {static_cast<DataType>(3), "5", int32_t(7), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // Set again for each case, since an accepted write replaces the 7 and its type.
    Engine::Prefs::SetInt("SaveDataKey", 7);
    LogCapture log;
    const bool wrote = PembBackend::SaveData("SaveDataKey", c.Text, c.Mode);
    // SaveData should return true exactly when it wrote. The check takes a key that still holds
    // the int 7 as not written, so a case that really writes the int 7 would need another test.
    EXPECT_EQ(wrote, !(c.Expected == Engine::PrefValue(int32_t(7))));
    const Engine::PrefValue* held = Rt().Store().Find("SaveDataKey");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, c.Expected);
    EXPECT_EQ(log.Has("SaveData"), c.Logged);
  }
}

TEST_F(PembBackendStore, AbsentKeysReadDefaults) {
  EXPECT_EQ(PembBackend::GetValueFromFloat(PembRef::CashValue), 0.f);
  EXPECT_EQ(PembBackend::GetValueFromFloat(PembRef::StoreLevel), 0.f);
  EXPECT_EQ(PembBackend::GetValueFromString(PembRef::NameStore), "");
  EXPECT_EQ(PembBackend::GetVolume(VolumeMode::music), 0.f);
  // The music button keeps "on" under the same key the volume uses.
  PembBackend::SaveData(PembBackend::MusicId, "on", DataType::stringV);
  // A text read as a volume gives the default 0, and the read does not replace the text, as the
  // next line checks.
  EXPECT_EQ(PembBackend::GetVolume(VolumeMode::music), 0.f);
  EXPECT_EQ(PembBackend::GetValueFromString(PembBackend::MusicId), "on");
}

TEST_F(PembBackendStore, VolumesUseTheirKeysAndModeThreeDoesNothing) {
  PembBackend::SetVolume(1, VolumeMode::music);
  PembBackend::SetVolume(0.5f, VolumeMode::sound);
  PembBackend::SetVolume(0.25f, VolumeMode::effect);
  // The keys are spelled out here, so a changed key name, which would lose the volumes of existing
  // saves, fails the test.
  EXPECT_EQ(Engine::Prefs::GetFloat("PembMusic"), 1.f);
  EXPECT_EQ(Engine::Prefs::GetFloat("PembSound"), 0.5f);
  EXPECT_EQ(Engine::Prefs::GetFloat("PembEffect"), 0.25f);
  EXPECT_EQ(PembBackend::GetVolume(VolumeMode::sound), 0.5f);

  const auto three = static_cast<VolumeMode>(3);
  EXPECT_EQ(PembBackend::GetVolume(three), 0.f);
  // The three volumes above are still pending writes. Without this commit HasPending would be true
  // whatever mode 3 does.
  ASSERT_TRUE(Rt().Store().Commit());
  PembBackend::SetVolume(1, three);
  EXPECT_FALSE(Rt().Store().HasPending()) << "mode 3 wrote a key";
}

TEST_F(PembBackendStore, LoadSceneModeStepsByBuildIndex) {
  static int builds = 0;  // the scene list outlives the test
  // Registered one after the other so that their indexes follow each other: with A at a, B is a +
  // 1 and C is a + 2, which the steps below count on.
  for (const char* name : {"BackendSceneA", "BackendSceneB", "BackendSceneC"})
    Engine::Runtime::RegisterScene(name, [] { ++builds; });
  Rt().LoadScene("BackendSceneA");
  const int a = Rt().ActiveSceneIndex();

  // next, back and refesh step from the active scene, and the index passed as 0 plays no part.
  // Only target goes by it.
  PembBackend::LoadSceneMode(SceneLoadMode::next, 0);
  EXPECT_EQ(Rt().ActiveSceneName(), "BackendSceneB");
  PembBackend::LoadSceneMode(SceneLoadMode::next, 0);
  PembBackend::LoadSceneMode(SceneLoadMode::back, 0);
  EXPECT_EQ(Rt().ActiveSceneName(), "BackendSceneB");
  // A reload leaves the scene name as it was, so the number of builds is what shows that it
  // happened.
  const int before = builds;
  PembBackend::LoadSceneMode(SceneLoadMode::refesh, 0);
  EXPECT_EQ(Rt().ActiveSceneName(), "BackendSceneB");
  EXPECT_EQ(builds, before + 1) << "refesh reloads the active scene";
  PembBackend::LoadSceneMode(SceneLoadMode::target, a + 2);
  EXPECT_EQ(Rt().ActiveSceneName(), "BackendSceneC");
  // An unknown mode loads nothing. The index a is a valid one, so a fallback to target would show
  // up as BackendSceneA.
  PembBackend::LoadSceneMode(static_cast<SceneLoadMode>(9), a);
  EXPECT_EQ(Rt().ActiveSceneName(), "BackendSceneC");
}

// An image with a public Sprite field. With SetterImage it covers the two shapes of image that
// ChangeSpriteModeFromFloat has to handle: writing a field and calling SetSprite.
struct FieldImage {
  std::string Sprite = "start";
};
struct SetterImage {
  void SetSprite(const std::string& s) { Shown = s; ++Calls; }
  std::string Shown = "start";
  int Calls = 0;
};

// Only exactly 0 and exactly 1 pick a sprite. Other values, such as 0.5 and -1, leave the image as
// it was.
TEST(PembBackendSprites, ChangeSpriteModeFromFloat) {
  const std::string on = "sound_on", off = "sound_off";
  const struct {
    float Value;
    const char* Shown;
  } cases[] = {{0, "sound_off"}, {1, "sound_on"}, {0.5f, "start"}, {-1, "start"}};
  for (const auto& c : cases) {
    FieldImage field;
    SetterImage setter;
    PembBackend::ChangeSpriteModeFromFloat(on, off, &field, c.Value);
    PembBackend::ChangeSpriteModeFromFloat(on, off, &setter, c.Value);
    EXPECT_EQ(field.Sprite, c.Shown) << c.Value;
    EXPECT_EQ(setter.Shown, c.Shown) << c.Value;
  }
  // A null image is skipped; the check is that the call returns. The cast supplies the image type,
  // which a bare nullptr lacks.
  PembBackend::ChangeSpriteModeFromFloat(on, off, static_cast<FieldImage*>(nullptr), 1.f);
}

}  // namespace
