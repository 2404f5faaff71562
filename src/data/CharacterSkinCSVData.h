/*
 * Holds one row of the character skin table as read-only values. CSVBindings pairs the column
 * names with the private fields; as there are no setters, that list is how a loader can reach
 * them, while callers go through the getters.
 */
#pragma once
#include <string>

#include "data/CSVColumnAttribute.h"
#include "data/SkinGender.h"

namespace Orvane {

// One character skin. ThumbnailFileName names both its atlas thumbnail and its model template
// ("Prefabs/" + name).
class CharacterSkinCSVData {
public:
    int Index() const { return _index; }
    const std::string& ThumbnailFileName() const { return _thumbnailFileName; }
    int MissionIndex() const { return _missionIndex; }
    // The return type is qualified because the method's own name hides the enum inside the class.
    Orvane::SkinGender SkinGender() const { return _skinGender; }

    static const CSVBindingTable<CharacterSkinCSVData>& CSVBindings() {
        using C = CharacterSkinCSVData;
        static const CSVBindingTable<C> t{
            CSVProperty("Index", &C::_index, true),
            CSVProperty("ThumbnailFileName", &C::_thumbnailFileName),
            CSVProperty("MissionIndex", &C::_missionIndex),
            CSVProperty("SkinGender", &C::_skinGender),
        };
        return t;
    }

private:
    int _index = 0;
    std::string _thumbnailFileName;
    int _missionIndex = 0;
    Orvane::SkinGender _skinGender = Orvane::SkinGender::Male;
};

} // namespace Orvane
