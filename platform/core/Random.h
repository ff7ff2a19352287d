#pragma once
// One seedable generator for the whole game, so a seed reproduces a run.
#include <cstdint>

namespace Engine::Random {

void Seed(uint64_t seed);
int Range(int minInclusive, int maxExclusive);  // min when the range is empty
float Range(float minInclusive, float maxInclusive);
float Value();  // [0, 1]

}  // namespace Engine::Random
