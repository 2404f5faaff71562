/*
 * Keeps a process-wide table of named layers, where an entry's index gives its draw order and its
 * id stays fixed. Lookups scan the table linearly and fall back to the default layer or an empty
 * name.
 */
#include "platform/ui/SortingLayer.h"

namespace Orvane {

namespace {
struct Entry {
    std::string name;
    int id;
};
// Ids are stable; the vector order is the draw order.
std::vector<Entry>& Table() {
    // Built on first use, so code running during static initialisation can already call it.
    static std::vector<Entry> table{{"Default", 0}, {"Forward", 1}};
    return table;
}
} // namespace

namespace SortingLayer {
int NameToID(const std::string& name) {
    for (auto& e : Table())
        if (e.name == name) return e.id;
    return 0;
}
std::string IDToName(int id) {
    for (auto& e : Table())
        if (e.id == id) return e.name;
    return {};
}
int GetLayerValueFromID(int id) {
    auto& t = Table();
    int defaultValue = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].id == id) return static_cast<int>(i);
        // Notes where id 0 sits during the same scan, as the fallback for an unknown id.
        if (t[i].id == 0) defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}
int GetLayerValueFromName(const std::string& name) { return GetLayerValueFromID(NameToID(name)); }
bool IsValid(int id) {
    for (auto& e : Table())
        if (e.id == id) return true;
    return false;
}
int Add(const std::string& name) {
    auto& t = Table();
    for (auto& e : t)
        if (e.name == name) return e.id;
    int next = 0;
    // One above the largest id in use, so the first added layer gets 2.
    for (auto& e : t) next = e.id >= next ? e.id + 1 : next;
    t.push_back({name, next});
    return next;
}
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& e : Table()) out.push_back(e.name);
    return out;
}
} // namespace SortingLayer

} // namespace Orvane
