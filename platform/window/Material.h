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
  // A texture from Textures (-1: none), multiplied with "_Color". With
  // TextureTiling > 0 it repeats that many times a metre in world space (floors,
  // walls keep their tile size whatever their scale); at 0 it covers each face once.
  int Texture = -1;
  float TextureTiling = 0;
  Material& WithTexture(int texture, float tilesPerMetre = 0) {
    Texture = texture;
    TextureTiling = tilesPerMetre;
    return *this;
  }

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
