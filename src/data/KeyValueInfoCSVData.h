#pragma once
#include <string>

#include "data/CSVColumnAttribute.h"

namespace Orvane {

// One setting of the KeyValueInfo table; the value is converted when it is looked up.
class KeyValueInfoCSVData {
public:
    const std::string& Key() const { return _key; }
    const std::string& Value() const { return _value; }

    static const CSVBindingTable<KeyValueInfoCSVData>& CSVBindings() {
        static const CSVBindingTable<KeyValueInfoCSVData> t{
            CSVProperty("Key", &KeyValueInfoCSVData::_key, true),
            CSVProperty("Value", &KeyValueInfoCSVData::_value),
        };
        return t;
    }

private:
    std::string _key;
    std::string _value;
};

// The remote preference and review-control files have the same two columns.
using PreferenceCSVData = KeyValueInfoCSVData;
using ReviewControlCSVData = KeyValueInfoCSVData;

} // namespace Orvane
