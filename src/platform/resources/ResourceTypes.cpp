/*
 * Maps C++ types to the loaders that make them. Results travel as shared_ptr<void>, and the
 * header's templates cast them back, so a loader passed to RegisterAny() must produce exactly the
 * type it is registered under. The built-in text loader is added once, on first use of the
 * registry; registering and loading themselves take no lock.
 */
#include "platform/resources/ResourceTypes.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/resources/PackagedResources.h"
#include "platform/resources/TextAsset.h"

namespace Orvane::ResourceTypes {

namespace {
// Either loader may be empty, so test it before calling.
struct Entry {
    AnyPathLoader fromPath;
    AnyBytesLoader fromBytes;
};
// The map sorts by type index, so `order` records the registration order. Both must hold the same
// types: LoadFirst() uses its map lookup unchecked.
struct Registry {
    std::map<std::type_index, Entry> entries;
    std::vector<std::type_index> order;
};
Registry& Reg() {
    static Registry r;
    static std::once_flag builtins;
    // This runs before any other type can be added, so TextAsset comes first in LoadFirst().
    std::call_once(builtins, [] {
        Entry text;
        text.fromPath = [](const std::string& path) -> std::shared_ptr<void> {
            auto t = PackagedResources::ReadText(path, {".csv", ".txt", ".json", ".bytes"});
            if (!t) return nullptr;
            return std::make_shared<TextAsset>(path, std::move(*t));
        };
        text.fromBytes = [](const std::string& name, const std::string& bytes) -> std::shared_ptr<void> {
            return std::make_shared<TextAsset>(name, bytes);
        };
        r.entries.emplace(std::type_index(typeid(TextAsset)), std::move(text));
        r.order.emplace_back(typeid(TextAsset));
    });
    return r;
}
} // namespace

void RegisterAny(std::type_index type, AnyPathLoader fromPath, AnyBytesLoader fromBytes) {
    Registry& r = Reg();
    // Registering a type again replaces its loaders but keeps its place in the order.
    auto [it, inserted] = r.entries.insert_or_assign(type, Entry{std::move(fromPath), std::move(fromBytes)});
    (void)it;
    if (inserted) r.order.push_back(type);
}

std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path) {
    Registry& r = Reg();
    auto it = r.entries.find(type);
    if (it == r.entries.end() || !it->second.fromPath || !PackagedResources::IsValidPath(path))
        return nullptr;
    return it->second.fromPath(path);
}

std::shared_ptr<void> FromBytesAny(std::type_index type, const std::string& name, const std::string& bytes) {
    Registry& r = Reg();
    auto it = r.entries.find(type);
    if (it == r.entries.end() || !it->second.fromBytes) return nullptr;
    return it->second.fromBytes(name, bytes);
}

// A loader that returns null passes the path on to the next type. When none loads, `type` is left
// untouched.
std::shared_ptr<void> LoadFirst(const std::string& path, std::type_index* type) {
    Registry& r = Reg();
    for (const auto& t : r.order) {
        auto it = r.entries.find(t);
        if (!it->second.fromPath) continue;
        if (auto p = it->second.fromPath(path)) {
            if (type) *type = t;
            return p;
        }
    }
    return nullptr;
}

bool IsRegistered(std::type_index type) {
    return Reg().entries.count(type) != 0;
}

} // namespace Orvane::ResourceTypes
