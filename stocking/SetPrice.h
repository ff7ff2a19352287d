#pragma once
#include "platform/core/GameObject.h"

class TriggerShelf;

// Marks a row's price objects, so aiming at a price tag finds its row.
class SetPrice : public Engine::Behaviour<SetPrice> {
 public:
  Engine::Ref<TriggerShelf> Shelf;
};
