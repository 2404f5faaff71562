#pragma once
// Loaders of resource types. A subsystem registers how its type is made from a packaged resource
// path (and, optionally, from downloaded bytes):
//
//   ResourceTypes::Register<SpriteAtlas>([](const std::string& path) { return SpriteAtlas::Load(path); });
//
// TextAsset is known from the start (.csv, .txt, .json, .bytes).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Orvane::ResourceTypes {

using AnyPathLoader = std::function<std::shared_ptr<void>(const std::string& path)>;
using AnyBytesLoader =
    std::function<std::shared_ptr<void>(const std::string& name, const std::string& bytes)>;

void RegisterAny(std::type_index type, AnyPathLoader fromPath, AnyBytesLoader fromBytes);
std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
std::shared_ptr<void> FromBytesAny(std::type_index type, const std::string& name, const std::string& bytes);
// Tries every registered type in registration order; `type` receives the one that loaded.
std::shared_ptr<void> LoadFirst(const std::string& path, std::type_index* type);
bool IsRegistered(std::type_index type);

template <class T>
void Register(
    std::function<std::shared_ptr<T>(const std::string& path)> fromPath,
    std::function<std::shared_ptr<T>(const std::string& name, const std::string& bytes)> fromBytes = {}) {
    AnyPathLoader p;
    if (fromPath) p = [fromPath](const std::string& path) -> std::shared_ptr<void> { return fromPath(path); };
    AnyBytesLoader b;
    if (fromBytes)
        b = [fromBytes](const std::string& name, const std::string& bytes) -> std::shared_ptr<void> {
            return fromBytes(name, bytes);
        };
    RegisterAny(typeid(T), std::move(p), std::move(b));
}

template <class T> std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
}

template <class T> std::shared_ptr<T> FromBytes(const std::string& name, const std::string& bytes) {
    return std::static_pointer_cast<T>(FromBytesAny(typeid(T), name, bytes));
}

} // namespace Orvane::ResourceTypes
