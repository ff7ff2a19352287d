/*
 * Hands out small integer ids for descriptions of textures made in code and paints nothing itself.
 * The public makers go through Make, which tidies the values, then Find, which returns the index
 * of an equal recipe or appends a new one. Nothing is removed, so an id stays good. One mutex
 * guards the shared list.
 */
#include "platform/window/Textures.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace Engine::Textures {
namespace {

// A deque keeps the specs in place as more are added, so references stay good.
struct Registry {
  std::mutex Lock;
  std::deque<TextureRecipe> Recipes;
};
Registry& Reg() {
  static Registry r;
  return r;
}

int Find(const TextureRecipe& s) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.Lock);
  for (size_t i = 0; i < r.Recipes.size(); ++i) {
    const TextureRecipe& o = r.Recipes[i];
    if (o.Kind == s.Kind && o.Text == s.Text && o.Background == s.Background && o.Ink == s.Ink &&
        o.Aspect == s.Aspect && o.Part == s.Part && o.Parts == s.Parts)
      return int(i);
  }
  r.Recipes.push_back(s);
  return int(r.Recipes.size() - 1);
}

int Make(Surface kind, std::string_view text, Color bg, Color ink, float aspect, int part = 0, int parts = 1) {
  TextureRecipe s;
  s.Parts = std::clamp(parts, 1, 64);
  s.Part = std::clamp(part, 0, s.Parts - 1);
  s.Kind = kind;
  s.Text = std::string(text);
  s.Background = bg;
  s.Ink = ink;
  // A ratio not strictly between 0.05 and 20, NaN included, becomes 1 before the split. A sign of
  // aspect 6 in 3 parts stores 2 for each part.
  s.Aspect = aspect > 0.05f && aspect < 20.f ? aspect : 1.f;
  s.Aspect /= float(s.Parts);
  return Find(s);
}

}  // namespace

int Plain(Surface s) { return Make(s, {}, Color::White(), Color::Black(), 1); }
int Label(std::string_view text, Color bg, Color ink, float aspect) { return Make(Surface::Label, text, bg, ink, aspect); }
int Sign(std::string_view text, Color bg, Color ink, float aspect) { return Make(Surface::Sign, text, bg, ink, aspect); }
int SignPart(std::string_view text, Color bg, Color ink, float aspect, int part, int parts) {
  return Make(Surface::Sign, text, bg, ink, aspect, part, parts);
}
int Screen(std::string_view lines, Color bg, Color ink, float aspect) {
  return Make(Surface::Screen, lines, bg, ink, aspect);
}

int Count() {
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.Lock);
  return int(r.Recipes.size());
}

const TextureRecipe& Recipe(int id) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.Lock);
  // A negative id turns into a huge size_t, so at() throws for it just as for one past the end.
  return r.Recipes.at(size_t(id));
}

}  // namespace Engine::Textures
