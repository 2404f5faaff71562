/*
 * Holds one mission row: what is counted, the goal, and the key of its description. Skin rows
 * refer to a mission through their own MissionIndex. CSVBindings links columns to fields, and the
 * getters only read.
 */
#pragma once
#include <string>

#include "data/CSVColumnAttribute.h"
#include "data/MissionType.h"

namespace Orvane {

// One unlock condition. The text key may hold {0}, which receives MissionComplete.
class MissionCSVData {
public:
    int Index() const { return _index; }
    // Bound to the "MissionDesc" column.
    const std::string& MissinoDesc() const { return _missinoDesc; }
    Orvane::MissionType MissionType() const { return _missionType; }
    // With a MissionComplete of 5, a text such as "Play {0} times" reads "Play 5 times".
    int MissionComplete() const { return _missionComplete; }

    static const CSVBindingTable<MissionCSVData>& CSVBindings() {
        using M = MissionCSVData;
        static const CSVBindingTable<M> t{
            CSVProperty("Index", &M::_index, true),
            CSVProperty("MissionDesc", &M::_missinoDesc),
            CSVProperty("MissionType", &M::_missionType),
            CSVProperty("MissionComplete", &M::_missionComplete),
        };
        return t;
    }

private:
    int _index = 0;
    std::string _missinoDesc;
    Orvane::MissionType _missionType = Orvane::MissionType::None;
    int _missionComplete = 0;
};

} // namespace Orvane
