/*
 * Holds colours and keywords in two lists searched by exact name. The setters look before they
 * add, so a name is stored at most once.
 */
#include "platform/window/Material.h"

#include <algorithm>

namespace Engine {

Color Material::GetColor(std::string_view property) const {
  for (auto& p : colors_)
    if (p.Name == property) return p.Value;
  // The default is returned without being stored, so HasProperty stays false after a read.
  return property == "_Color" ? Color::White() : Color::Black();
}

void Material::SetColor(std::string_view property, Color c) {
  for (auto& p : colors_)
    if (p.Name == property) { p.Value = c; return; }
  colors_.push_back({std::string(property), c});
}

bool Material::HasProperty(std::string_view property) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](const Property& p) { return p.Name == property; });
}

void Material::EnableKeyword(std::string_view k) {
  if (!IsKeywordEnabled(k)) keywords_.emplace_back(k);
}

void Material::DisableKeyword(std::string_view k) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), k), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

Color Material::EffectiveEmission() const {
  // Turning the keyword off hides the stored colour but keeps it, so turning it on again brings
  // the same emission back.
  return IsKeywordEnabled("_EMISSION") ? GetColor("_EmissionColor") : Color::Black();
}

}  // namespace Engine
