#pragma once
// Settings of the KeyValueInfo table, converted on lookup.
#include <string>

#include "data/CSVDataManager.h"
#include "data/ParseUtility.h"

namespace Orvane::KeyValueInfoUtility {

// The zero value until the tables are loaded or when the key is absent; a value that does not
// convert to T throws.
template <class T> T GetValue(const std::string& key) {
    CSVDataManager* m = CSVDataManager::Instance();
    const KeyValueInfoTable* t = m->KEYVALUEINFO();
    if (!t || !m->LoadedDone()) return T{};
    const KeyValueInfoCSVData* row = t->Find(key);
    return row ? ParseUtility::GetValue<T>(row->Value()) : T{};
}

} // namespace Orvane::KeyValueInfoUtility
