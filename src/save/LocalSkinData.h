#pragma once
// Which skins are takeable (mission complete), owned, and worn.
#include <cstdint>
#include <vector>

#include "save/SaveJson.h"
#include "save/SerializableVersionAttribute.h"

namespace Orvane {

class LocalSkinData {
public:
    // Skin indexes in the order their missions completed / they were taken; no duplicates.
    std::vector<int32_t> MissionCompleteList;
    std::vector<int32_t> GetSkinList;

    int32_t CurrentSkinIndex() const { return _currentSkinIndex; }
    void CurrentSkinIndex(int32_t index) { _currentSkinIndex = index; }

    void MissionComplete(int32_t index);
    // Takes a skin; a newly owned skin re-checks the HaveSkin missions with the owned count.
    void GetSkin(int32_t index);
    bool IsMissionComplete(int32_t index) const;
    bool IsGetSkin(int32_t index) const;
    // Some skin is takeable but not yet taken.
    bool IsRedDot() const { return MissionCompleteList.size() != GetSkinList.size(); }
    int32_t GetSkinCount() const { return static_cast<int32_t>(GetSkinList.size()); }
    int32_t HaveSkinCount() const { return GetSkinCount(); }
    // Empties both lists; the current skin stays.
    void Clear();

    static const std::vector<SerializableVersionAttribute>& SerializableVersions();

    SaveJson::Json ToJson() const;
    static LocalSkinData FromJson(const SaveJson::Json& obj);

    bool operator==(const LocalSkinData&) const = default;

private:
    int32_t _currentSkinIndex = 0;
};

} // namespace Orvane
