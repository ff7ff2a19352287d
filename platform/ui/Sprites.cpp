/*
 * Looks sprites up by name in one table, which starts with the toolkit's basic shapes, and invents
 * an icon for a name it does not hold. The icon gets its colours from a hash of the name and its
 * shape from PictogramFor, and is stored so that later lookups return the same entry. Map entries
 * do not move as the table grows, so a pointer from Find stays valid. Register overwrites in
 * place, which also changes what such a pointer shows.
 */
#include "platform/ui/Sprites.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

namespace Engine::Sprites {
namespace {

// The transparent comparison std::less<> lets Find search with a string_view without building a
// string.
std::map<std::string, SpriteDef, std::less<>>& Table() {
  static std::map<std::string, SpriteDef, std::less<>> t = [] {
    std::map<std::string, SpriteDef, std::less<>> m;
    auto add = [&](const char* n, Pictogram p, Vector2 size) { m[n] = {n, size, p, Color::White(), Color::White()}; };
    add("White", Pictogram::Plain, {4, 4});
    add("UISprite", Pictogram::Rounded, {32, 32});
    add("Background", Pictogram::Rounded, {32, 32});
    add("InputFieldBackground", Pictogram::Rounded, {32, 32});
    add("Knob", Pictogram::Circle, {20, 20});
    add("Circle", Pictogram::Circle, {64, 64});
    return m;
  }();
  return t;
}

// Hue runs from 0 to 1 in six sectors; `c` is the strongest channel, `x` the second and `m` the
// grey added to all three. Example: 0.5, 1, 1 falls in sector 3 with x = c = 1 and m = 0, giving
// cyan. The % 6 brings a hue of 1 back to red.
Color FromHsv(float h, float s, float v) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6.f, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  int i = int(h * 6.f) % 6;
  switch (i) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

bool Has(std::string_view lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.find(w) != std::string_view::npos) return true;
  return false;
}

}  // namespace

// Matches lowercase words anywhere in the name, and the first test that hits wins, so the order of
// the tests is part of the result. "coffee_table" is a Table because that test comes before the
// one with "coffee". A new word also matches inside longer names.
Pictogram PictogramFor(std::string_view name) {
  std::string n(name);
  for (auto& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Furniture first: "fridge_shelf" is a fridge, "bottle_rack" a shelf.
  if (Has(n, {"fridge", "freezer", "cooler"})) return Pictogram::Fridge;
  if (Has(n, {"shelf", "rack", "shelv"})) return Pictogram::Shelf;
  if (Has(n, {"counter", "checkout", "register", "till"})) return Pictogram::Counter;
  if (Has(n, {"table", "desk", "stand"})) return Pictogram::Table;
  if (Has(n, {"crate", "pallet"})) return Pictogram::Crate;
  if (Has(n, {"bin", "trash"})) return Pictogram::Bin;
  if (Has(n, {"card"})) return Pictogram::Card;
  if (Has(n, {"coin", "cash", "money"})) return Pictogram::Coin;
  if (Has(n, {"bottle", "water", "soda", "juice", "milk", "wine", "oil", "cola", "beer", "shampoo"})) return Pictogram::Bottle;
  if (Has(n, {"can", "soup", "beans", "tuna"})) return Pictogram::Can;
  if (Has(n, {"jar", "jam", "honey", "sauce", "pickle"})) return Pictogram::Jar;
  if (Has(n, {"bread", "baguette", "bun", "croissant", "cake"})) return Pictogram::Bread;
  if (Has(n, {"apple", "orange", "banana", "fruit", "tomato", "lemon", "melon", "pear", "egg"})) return Pictogram::Fruit;
  if (Has(n, {"bag", "chips", "crisps", "flour", "sugar", "rice", "coffee", "pasta", "candy"})) return Pictogram::Bag;
  return Pictogram::Box;
}

void Register(SpriteDef sprite) {
  // The key is copied out first, since the sprite and its name are moved into the table.
  std::string key = sprite.Name;
  Table()[key] = std::move(sprite);
}

const SpriteDef* Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& t = Table();
  if (auto it = t.find(name); it != t.end()) return &it->second;
  // An icon: the name's hash picks the hue, so neighbours in a list differ.
  uint32_t h = 2166136261u;
  // Unsigned arithmetic wraps on overflow, so the same name gives the same colours in every run.
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  float hue = float(h % 360u) / 360.f;
  // Uses higher bits of the hash than a plain remainder would; the saturation lies between 0.45
  // and 0.74.
  float sat = 0.45f + float((h >> 9) % 30u) / 100.f;
  SpriteDef s;
  s.Name = std::string(name);
  s.Size = {64, 64};
  s.Shape = PictogramFor(name);
  s.Base = FromHsv(hue, sat, 0.82f);
  // The accent takes the opposite hue, wrapped into range (0.75 becomes 0.25), pale and bright to
  // stand out from the base.
  s.Accent = FromHsv(std::fmod(hue + 0.5f, 1.f), 0.25f, 0.98f);
  auto [it, _] = t.emplace(s.Name, std::move(s));
  return &it->second;
}

}  // namespace Engine::Sprites
