#pragma once
#include "data/Level.h"

namespace Orvane {

// Difficulty of one level: how many runners survive a day of it and how fast the crowd runs.
struct Stage {
    Level StageLevel = Level::None;
    float SurvivorPercent = 100;  // chance in percent that a runner is not marked out for the day
    float AiMinMoveSpeed = 0;
    float AiMaxMoveSpeed = 0;
    float LevelPercent = 0;       // the level applies while the fraction of runners left is above this
};

} // namespace Orvane
