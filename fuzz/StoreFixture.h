#pragma once
// The store scene, headless with an in-memory store, loaded once per fuzz
// process; targets work on copies of its starter shelf.
#include <memory>

#include "platform/core/Runtime.h"

class PembCharacter;
class PembController;
class PembShelf;

namespace Fuzz {

struct Store {
  std::unique_ptr<Engine::Runtime> Rt;
  const Engine::GameObject* Shelf = nullptr;  // the starter shelf
  PembController* Controller = nullptr;
  PembCharacter* Player = nullptr;
};

Store& TheStore();
// An inactive copy of the starter shelf (it never starts, so only what a
// target calls runs) under the furniture record `id`.
PembShelf* CopyShelf(const std::string& id);
// Destroys the copy and lets a frame pass.
void Discard(PembShelf* shelf);

}  // namespace Fuzz
