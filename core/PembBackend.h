#pragma once
// Stateless helpers over the store and a few small text conversions that
// the whole game shares. Nothing here keeps state between calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Kestrovanil {

namespace Enum {
enum class DataType : int { stringV = 0, floatV = 1, IntV = 2 };
enum class VolumeMode : int { music = 0, sound = 1, effect = 2 };
enum class SceneLoadMode : int { next = 0, back = 1, target = 2, refesh = 3 };
}  // namespace Enum

class PembBackend {
 public:
  PembBackend() = delete;

  static inline const std::string SoundID = "PembSound";
  static inline const std::string MusicId = "PembMusic";
  static inline const std::string Effectid = "PembEffect";
  static inline const std::string LevelId = "LevelInformation";  // not used as a key
  static inline const std::string TimeData = "TimeTravel";       // not used as a key
  static inline const std::string ModeGameLauncher = "PembLauncher";

  // ---- typed store access
  // Stores `Information` under `ID` as text, or parsed as an int or a float.
  // Text that is not a number of the asked type writes nothing and logs an
  // error; the result tells whether anything was written. Unknown modes do nothing.
  static bool SaveData(std::string_view ID, std::string_view Information, Enum::DataType Mode);
  static std::string GetValueFromString(std::string_view ID);  // "" when absent
  static float GetValueFromFloat(std::string_view ID);         // 0 when absent

  // Volume of one family (0 or 1) under "PembMusic", "PembSound" or "PembEffect".
  // A mode outside the three reads 0 and writes nothing.
  static float GetVolume(Enum::VolumeMode Mode);
  static void SetVolume(float Value, Enum::VolumeMode Mode);
  // The music volume under "PembMusic", which the HUD music button keeps as the
  // text "on" (1) or "off" (0) and the settings toggle as a float.
  static float MusicVolume();

  // ---- vector text "(x, y, z)"
  // Any number of decimals is accepted, blanks around numbers are ignored.
  // Not three pieces: logs "Invalid Vector3 string: " + the text without
  // brackets and yields (0, 0, 0). A piece that is not a number: the same log
  // line and (0, 0, 0).
  static Engine::Vector3 StringToVector3(std::string_view s);
  // As above, but a piece that is not a number returns false (nothing logged,
  // `out` untouched) so a record reader can skip just that record. The wrong
  // piece count is not a failure here: it logs and yields (0, 0, 0) as above.
  static bool TryStringToVector3(std::string_view s, Engine::Vector3& out);
  // "(x, y, z)" with exactly two decimals and "." ("(22.61, 0.15, -4.41)");
  // halves round away from zero ("0.125" -> "0.13"); a component that rounds
  // to zero is written without a sign.
  static std::string FormatVector3(Engine::Vector3 v);

  // ---- numbers
  // The digits of the first run of decimal digits ("Qty: 12 boxes 3" -> 12;
  // no digits -> 0; no sign: "-12" -> 12). Long runs wrap around in 32 bits
  // like the unchecked int arithmetic the quantity fields always had. A null
  // text counts as empty.
  static int32_t ExtractNumberFromString(std::string_view input);
  static int32_t ExtractNumberFromString(const char* input);
  // The float's general form used for prices and totals shown or compared as
  // text: up to 7 significant digits, no trailing zeros, "." ("12.5", "0.1",
  // "1E+07"). Negative zero is "0".
  static std::string FormatFloat(float value);
  // Whole-text parses, blanks around allowed, "." as decimal point; an
  // optional sign. False for anything else, or an int outside 32 bits.
  static bool TryParseInt(std::string_view text, int32_t& out);
  static bool TryParseFloat(std::string_view text, float& out);

  // ---- scenes and icons
  // next / back / refesh: the active scene's build index + 1, - 1 or itself;
  // target: `Value`. Any other mode does nothing.
  static void LoadSceneMode(Enum::SceneLoadMode Mode, int Value);

  // Shows `Inactive` when Value is exactly 0 and `Active` when exactly 1; any
  // other value (0.5) leaves the image as it was. Written as a template so the
  // store core does not depend on the UI toolkit: ImageT needs either
  // SetSprite(SpriteT) or an assignable `Sprite` member. A null image does nothing.
  template <class ImageT, class SpriteT>
  static void ChangeSpriteModeFromFloat(const SpriteT& Active, const SpriteT& Inactive, ImageT* Manager,
                                        float Value) {
    if (!Manager) return;
    if (Value == 0.f) AssignSprite(*Manager, Inactive);
    else if (Value == 1.f) AssignSprite(*Manager, Active);
  }

 private:
  template <class ImageT, class SpriteT>
  static void AssignSprite(ImageT& image, const SpriteT& sprite) {
    if constexpr (requires { image.SetSprite(sprite); }) image.SetSprite(sprite);
    else image.Sprite = sprite;
  }
};

}  // namespace Kestrovanil
