#pragma once
// Every sound of the game, synthesised in code the first time one is asked
// for: 16-bit stereo at 44.1 kHz.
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
inline constexpr const char* Music = "music";
}  // namespace Clips

struct AudioClip {
  std::string Name;
  std::vector<int16_t> Samples;  // interleaved left, right
  double Seconds() const;
};

namespace AudioClips {
inline constexpr int SampleRate = 44100;
const std::vector<AudioClip>& All();
// Null when there is no clip of that name.
const AudioClip* Find(std::string_view name);
}  // namespace AudioClips

}  // namespace Engine
