/*
 * Turns a record type's version declarations into a sorted, duplicate-free list, either as values
 * or as text.
 */
#include "save/SerializableVersionAttribute.h"

#include <algorithm>

namespace Orvane {

std::vector<ProtocolVersion> SerializableVersionAttribute::SupportedVersions(
    const std::vector<SerializableVersionAttribute>& declarations) {
    std::vector<ProtocolVersion> out;
    for (const auto& d : declarations) {
        ProtocolVersion v = d.Version();
        // Checked before sorting, so the declarations may come in any order.
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string
SerializableVersionAttribute::ToString(const std::vector<SerializableVersionAttribute>& declarations) {
    if (declarations.empty()) return "Null";
    std::vector<const SerializableVersionAttribute*> sorted;
    for (const auto& d : declarations) {
        bool dup = false;
        for (auto* s : sorted)
            dup = dup || s->Version() == d.Version();
        // The first declaration of a version wins: 1.2 "b", 1.0 "a", 1.2 "c" gives "1.0-a,1.2-b".
        // The pointers refer into `declarations`, which outlives them.
        if (!dup) sorted.push_back(&d);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->Version() < b->Version(); });
    std::string out;
    for (auto* d : sorted) {
        if (!out.empty()) out += ",";
        out += std::to_string(d->Major()) + "." + std::to_string(d->Minor()) + "-" + d->Description();
    }
    return out;
}

} // namespace Orvane
