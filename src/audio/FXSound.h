#pragma once
#include <cstdint>

namespace Orvane {

// Every sound of the game; each maps to one clip (see SoundManager::FXSoundPath).
enum class FXSound : int32_t {
    None = 0,
    Btn_Click = 1,
    Spell_Voice = 2,
    Main_BGM = 3,
    Rotate_Head_Return = 4,
    Roate_Head_End = 5,
    Sound_PlayDie_1 = 6,
    Sound_PlayDie_2 = 7,
    Sound_PlayDie_3 = 8,
    Sound_PlayDie_4 = 9,
    Sound_PlayDie_5 = 10,
    Sound_GunFire = 11,
    FootStep = 12,
    GameClear = 13,
    GameWin = 14,
    GameOver = 15,
    GoodsCount = 16,
    GoldChange = 17,
    FootStep_Npc = 18,
    GiftBox_Open = 19,
    Get_Skin = 20,
    // The feedback of a day: the owl's warning before it watches, the last seconds' ticks, the 3-2-1
    // before a day and its "go", and the goal reached.
    Owl_Warn = 21,
    Count_Tick = 22,
    Count_Tick_Last = 23,
    Count_Beep = 24,
    Count_Go = 25,
    Goal_Safe = 26,
    Max = 27,
};

} // namespace Orvane
