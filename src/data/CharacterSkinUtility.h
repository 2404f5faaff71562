#pragma once
#include <memory>
#include <string>

#include "data/CSVDataManager.h"
#include "platform/render/Texture.h"

namespace Orvane {

class CharacterSkinUtility {
public:
    static inline const std::string _skinAtlasName = "Atlas/SkinThumbnailAtlas";

    static const CharacterSkinTable* CharacterSkinInfoList() {
        return CSVDataManager::Instance()->CHARACTERSKININFO();
    }
    // First row with this Index; null when none.
    static const CharacterSkinCSVData* GetCharacterSkinInfo(int index);
    // The thumbnail named by the row's ThumbnailFileName in the skin atlas; null when the row or the
    // atlas is missing.
    static std::shared_ptr<Sprite> GetCharacterSkinSprite(int index);
    // Index of the first skin unlocked by this mission; -1 when none.
    static int GetSkinIndex(int missionIndex);

private:
    static std::shared_ptr<SpriteAtlas> SkinAtlas();
    // The renderer's atlas registry owns the atlas; holding it weakly keeps the teardown order of
    // static objects out of our way.
    static inline std::weak_ptr<SpriteAtlas> _skinAtlas;
    static inline int64_t _atlasTriedFrame = -1;
    static inline uint64_t _atlasTriedEngine = 0;  // frame counts restart with each engine
};

} // namespace Orvane
