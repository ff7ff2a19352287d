#pragma once
#include <cstdint>

namespace Engine {
// Starts an SDL subsystem; false when it cannot.
bool AcquireSdl(uint32_t subsystem);
// Stops it again; SDL itself shuts down (dbus and all) with the last one.
void ReleaseSdl(uint32_t subsystem);
// False when this machine plainly has no sound output (no card, no sound server),
// so we do not make the audio drivers complain on every start.
bool SoundOutputLikely();
}  // namespace Engine
