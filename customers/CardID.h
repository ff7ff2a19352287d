#pragma once
// Marks a customer's card and cash objects, so the checkout knows a payment object.
#include "platform/core/Component.h"

class CardID : public Engine::Behaviour<CardID> {};
