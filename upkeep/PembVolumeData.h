#pragma once
// A sound-settings toggle: switches one volume family between 0 and 1 and
// shows it on the icon of its first child.
#include <string>

#include "core/PembBackend.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Image;
}

class PembVolumeData : public Engine::Behaviour<PembVolumeData> {
 public:
  std::string ActiveIcon;    // sprite shown at volume 1
  std::string InactiveIcon;  // sprite shown at volume 0
  Kestrovanil::Enum::VolumeMode Mode = Kestrovanil::Enum::VolumeMode::music;
  float ModeTake = 0;  // the toggle's current value

  void OnEnable() override;  // ModeTake and the icon follow the stored volume
  void Start() override;
  // The click handler: 0 becomes 1, 1 becomes 0, anything else stays.
  void TakeAction();

  // The stored volume of a family; for the music the HUD button's "on"/"off"
  // text counts as 1 or 0 (a float read of it would silence every new store).
  static float StoredVolume(Kestrovanil::Enum::VolumeMode mode);

 private:
  void Refresh();  // ModeTake and the icon from the stored volume
  Engine::Image* Icon() const;
  void ShowIcon(float value);
};
