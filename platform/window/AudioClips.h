#pragma once
// Every sound of the game, synthesised in code the first time its samples are
// asked for: 16-bit stereo at 44.1 kHz. Lengths are known without synthesis.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace Clips {
inline constexpr const char* Click = "click";
inline constexpr const char* ScanBeep = "scan_beep";
inline constexpr const char* PaymentChime = "payment_chime";
inline constexpr const char* ItemPut = "item_put";
inline constexpr const char* FurnitureThud = "furniture_thud";
inline constexpr const char* BoxOpen = "box_open";
inline constexpr const char* DoorOpen = "door_open";
inline constexpr const char* DoorClose = "door_close";
inline constexpr const char* MetalSign = "metal_sign";
inline constexpr const char* TrashZap = "trash_zap";
inline constexpr const char* CustomerEnter = "customer_enter";
inline constexpr const char* LevelUp = "level_up";
inline constexpr const char* GoalReached = "goal_reached";
inline constexpr const char* Music = "music";
}  // namespace Clips

struct AudioClip {
  AudioClip(std::string name, size_t frames, size_t recipe);
  std::string Name;
  double Seconds() const;
  // Interleaved left, right; synthesised on the first call (main thread only).
  const std::vector<int16_t>& Samples() const;

 private:
  size_t frames_, recipe_;
  mutable std::vector<int16_t> samples_;
};

namespace AudioClips {
inline constexpr int SampleRate = 44100;
const std::vector<AudioClip>& All();
// Null when there is no clip of that name.
const AudioClip* Find(std::string_view name);
}  // namespace AudioClips

}  // namespace Engine
