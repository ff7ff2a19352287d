#pragma once
// Store-wide searches look inside neither boxes nor customers: packed units and a
// customer's parts hold no fixture, box or counter, and they are most of the
// store's objects.
#include "platform/core/GameObject.h"

inline bool SearchedInside(const Engine::GameObject& o) { return o.Tag != "Box" && o.Tag != "NPC"; }
