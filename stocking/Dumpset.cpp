/*
 * Plays the lid's open or close animation at the end of the frame, ignoring further open requests
 * while one is still waiting to play.
 */
#include "stocking/Dumpset.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

void Dumpset::Start() { ClosedRotation = Owner()->Rotation(); }

void Dumpset::OpenBox(bool Status) {
  Engine::Log::Info(std::string("Status   ") + (Status ? "True" : "False"));
  Engine::Log::Info(std::string("IsBussy   ") + (IsBussy ? "True" : "False"));
  if (Status) {
    if (IsBussy) return;
    lid_ = StartSequence(Lid(true));
    IsBussy = true;
    return;
  }
  // Cancels an opening still waiting for the end of the frame, so the close plays instead.
  if (IsBussy) StopSequence(lid_);
  lid_ = StartSequence(Lid(false));
}

Engine::Sequence Dumpset::Lid(bool open) {
  co_await Engine::EndOfFrame();
  for (auto& cap : BodyCap)
    if (cap) cap->Play(open ? "OpenLid" : "CloseLid01");
  IsBussy = false;
}
