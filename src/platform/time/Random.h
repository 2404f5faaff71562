#pragma once
// The engine-wide random generator (xorshift128), seeded once at start.
#include <cstdint>

namespace Orvane {

namespace Random {
struct State {
    uint32_t s0, s1, s2, s3;
};
void InitState(uint32_t seed);
State GetState();
void SetState(State s);
uint32_t NextUInt();
// Float in [min, max], both ends included.
float Range(float min, float max);
// Int in [min, max): the upper end is excluded; min when the range is empty.
int Range(int min, int max);
// Float in [0, 1], both ends included.
float Value();
} // namespace Random

} // namespace Orvane
