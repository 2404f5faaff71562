/*
 * One shared state feeds every draw: NextUInt steps it, and the float and integer ranges build on
 * that step.
 */
#include "platform/time/Random.h"

namespace Orvane::Random {

namespace {
State g_state{123456789u, 362436069u, 521288629u, 88675123u};
} // namespace

void InitState(uint32_t seed) {
    // Spread the seed over the four words the way Mersenne Twister's initializer does.
    g_state.s0 = seed;
    // The + 1 keeps the state from being all zero, where xorshift would stay stuck: seed 0 gives
    // s1 = 1.
    g_state.s1 = g_state.s0 * 1812433253u + 1u;
    g_state.s2 = g_state.s1 * 1812433253u + 1u;
    g_state.s3 = g_state.s2 * 1812433253u + 1u;
}

State GetState() { return g_state; }
void SetState(State s) { g_state = s; }

uint32_t NextUInt() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    if (max == min) return min;
    // 64 bits, as max - min can overflow an int. A reversed range counts down: Range(5, 2) gives
    // 5, 4 or 3.
    int64_t span = static_cast<int64_t>(max) - min;
    bool neg = span < 0;
    uint64_t mag = static_cast<uint64_t>(neg ? -span : span);
    int64_t off = static_cast<int64_t>(NextUInt() % mag);
    return static_cast<int>(neg ? min - off : min + off);
}

} // namespace Orvane::Random
