/*
 * Holds one row of tagger rotation data and describes how CSV columns map to its fields.
 * CSVBindings pairs column names with pointers to the private members, so a row can be filled
 * without setters while other code has only the read-only getters.
 */
#pragma once
#include <vector>

#include "data/CSVColumnAttribute.h"
#include "data/Level.h"

namespace Orvane {

// One head-turn pattern of the tagger. Each list holds RotateStage entries; an empty list is "no list".
class TaggerCSVData {
public:
    int Index() const { return _index; }
    int RotateStage() const { return _rotateStage; }
    // The three lists are returned by reference and live as long as the row. Test for empty before
    // indexing by stage.
    const std::vector<float>& RotateAngle() const { return _rotateAngle; }
    const std::vector<float>& RotateSpeed() const { return _rotateSpeed; }
    const std::vector<float>& RotateStop() const { return _rotateStop; }
    // The type is written Orvane::Level because inside the class plain Level names this method.
    Orvane::Level Level() const { return _level; }

    // Built on the first call and shared afterwards. A new column needs a field and an entry here.
    static const CSVBindingTable<TaggerCSVData>& CSVBindings() {
        static const CSVBindingTable<TaggerCSVData> t{
            CSVProperty("Index", &TaggerCSVData::_index, true),
            CSVProperty("RotateStage", &TaggerCSVData::_rotateStage),
            CSVProperty("RotateAngle", &TaggerCSVData::_rotateAngle),
            CSVProperty("RotateSpeed", &TaggerCSVData::_rotateSpeed),
            CSVProperty("RotateStop", &TaggerCSVData::_rotateStop),
            CSVProperty("Level", &TaggerCSVData::_level),
        };
        return t;
    }

private:
    int _index = 0;
    int _rotateStage = 0;
    std::vector<float> _rotateAngle;
    std::vector<float> _rotateSpeed;
    std::vector<float> _rotateStop;
    Orvane::Level _level = Orvane::Level::None;
};

} // namespace Orvane
