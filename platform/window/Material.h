#pragma once
// Surface look of a mesh: colour properties by name and shader keywords.
//   "_Color"          the main colour (alpha counts when Transparent)
//   "_EmissionColor"  added light, shown while the "_EMISSION" keyword is on
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color main, bool transparent = false) : Transparent(transparent) { SetMainColor(main); }

  // Blended over what is behind it, with no depth writes (placement ghosts).
  bool Transparent = false;

  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }

  // An unset property reads as white for "_Color" and black otherwise.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  bool HasProperty(std::string_view property) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // The emission the renderer adds: "_EmissionColor" when "_EMISSION" is on, else black.
  Color EffectiveEmission() const;

 private:
  struct Property {
    std::string Name;
    Color Value;
  };
  std::vector<Property> colors_;
  std::vector<std::string> keywords_;
};

}  // namespace Engine
