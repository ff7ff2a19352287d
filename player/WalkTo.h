#pragma once
// Scripted play for the player: `walk-to OBJECT`.
namespace PlayerScript {
// Registers the player's scripted-play actions.
void RegisterActions();
}  // namespace PlayerScript
