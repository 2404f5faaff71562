#include "data/CharacterSkinUtility.h"

namespace Orvane {

const CharacterSkinCSVData* CharacterSkinUtility::GetCharacterSkinInfo(int index) {
    const CharacterSkinTable* t = CharacterSkinInfoList();
    if (!t) return nullptr;
    for (const auto& s : *t)
        if (s.Index() == index) return &s;
    return nullptr;
}

std::shared_ptr<Sprite> CharacterSkinUtility::GetCharacterSkinSprite(int index) {
    const CharacterSkinCSVData* row = GetCharacterSkinInfo(index);
    if (!row) return nullptr;
    // The renderer's sprite atlas type does not exist yet; once it does, the atlas is loaded from
    // _skinAtlasName on first use and the thumbnail is looked up by row->ThumbnailFileName().
    return nullptr;
}

int CharacterSkinUtility::GetSkinIndex(int missionIndex) {
    const CharacterSkinTable* t = CharacterSkinInfoList();
    if (!t) return -1;
    for (const auto& s : *t)
        if (s.MissionIndex() == missionIndex) return s.Index();
    return -1;
}

} // namespace Orvane
