/*
 * Finds skin rows by scanning the loaded table from the front, and turns a row into its thumbnail
 * through a shared atlas that is fetched on demand. Lookups answer null or -1 when there is no
 * table or no match, so callers must check the result.
 */
#include "data/CharacterSkinUtility.h"

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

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
    std::shared_ptr<SpriteAtlas> atlas = SkinAtlas();
    return atlas ? atlas->GetSprite(row->ThumbnailFileName()) : nullptr;
}

std::shared_ptr<SpriteAtlas> CharacterSkinUtility::SkinAtlas() {
    // The thumbnails may be rendered into the atlas after start-up, so a missing atlas is asked
    // for again, but at most once a frame.
    std::shared_ptr<SpriteAtlas> atlas = _skinAtlas.lock();
    Engine* engine = Engine::Instance();
    uint64_t serial = engine ? engine->Serial() : 0;
    // A load that fails in frame 10 is not repeated by later calls in frame 10, but frame 11 tries
    // again. The engine's serial is compared too, so a new engine may load even when its own frame
    // count is also 10.
    if (!atlas && (_atlasTriedFrame != Time::FrameCount() || _atlasTriedEngine != serial)) {
        _atlasTriedFrame = Time::FrameCount();
        _atlasTriedEngine = serial;
        atlas = SpriteAtlas::Load(_skinAtlasName);
        _skinAtlas = atlas;
    }
    return atlas;
}

int CharacterSkinUtility::GetSkinIndex(int missionIndex) {
    const CharacterSkinTable* t = CharacterSkinInfoList();
    if (!t) return -1;
    for (const auto& s : *t)
        if (s.MissionIndex() == missionIndex) return s.Index();
    return -1;
}

} // namespace Orvane
