#pragma once
// The scene layers the game tells objects apart by; the player's view and the
// scene builders agree on them here.
namespace Layers {
inline constexpr int Ghost = 2;           // placement ghosts: the aiming ray looks through them
inline constexpr int CustomerVolume = 4;  // the entrance's basket volume: the view looks through it
inline constexpr int Shopper = 8;          // customers: away from the counter the view looks past them
inline constexpr int ProductBox = 6;      // boxes of products
inline constexpr int Furniture = 11;      // furniture, placed or waiting to be
inline constexpr int FurnitureBox = 12;   // boxes that hold a piece of furniture
inline constexpr int Fixture = 15;        // doors, the door sign and the computer
}  // namespace Layers
