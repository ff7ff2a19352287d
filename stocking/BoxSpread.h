#pragma once
// Keeps the boxes a restore rebuilds from standing inside one another. A save
// that puts many boxes at one spot (edited or damaged) would otherwise leave
// every two of them in contact, and the physics keeps a contact for each pair:
// memory and time grow with the square of the pile. A box that stands where it
// was saved unless that spot is deep inside a box restored before it; such a
// box goes on top of the pile, in columns a few boxes high, else in the nearest
// free column around it, on the ground and clear of walls and furniture.
// Boxes touching as a real pile leaves them stay exactly where they were saved.
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

class BoxSpread {
 public:
  struct Pose {
    Engine::Vector3 Position, Euler;
  };
  // Where a copy of the box template stands: at its saved pose, or clear of
  // the boxes placed so far. Asked before the copy is made, so the physics
  // never meets it anywhere else.
  Pose Place(const Engine::GameObject& tmpl, Engine::Vector3 position, Engine::Vector3 euler);

  // How far into a box another may reach past its surface and still count as
  // touching (a pile at rest, or saved as it settled): two boxes may reach 10 cm
  // into each other.
  static constexpr float Tolerance = 0.05f;
  // Boxes a spread column holds.
  static constexpr int ColumnHeight = 4;

 private:
  struct Footprint {
    Engine::Vector3 Center, Half;
    Engine::Quaternion Rotation;
    Engine::Vector3 Lo, Hi;  // world bounds
  };
  static Footprint Make(Engine::Vector3 center, Engine::Quaternion rotation, Engine::Vector3 half);
  bool Overlaps(const Footprint& f) const;
  void Add(const Footprint& f);
  template <class Visit>
  void Near(Engine::Vector3 lo, Engine::Vector3 hi, Visit visit) const;
  bool Free(Engine::Vector3 center, Engine::Vector3 half, bool onGround) const;

  std::vector<Footprint> placed_;
  std::unordered_map<int64_t, std::vector<uint32_t>> cells_;  // 1 m squares of the floor -> placed
  // A spot a pile spreads from: its grid (at the bottom of the first box), and the first column in the search
  // that may have room (those before are full).
  struct Spread {
    Engine::Vector3 Origin;
    size_t Next = 0;
  };
  std::map<std::array<int32_t, 5>, Spread> spreads_;  // by spot (in columns) and box size
};
