/*
 * Holds typed preferences in a map that is filled from one JSON file on construction and written
 * back in full by Flush. Load reads the bytes and hands them to Parse, which does the type and
 * range checks; Serialize is its counterpart on the way out. Getters and setters touch only the
 * map. Setters and deletes raise _dirty, which Load and a successful Flush lower. There is no
 * locking here, so callers on several threads must do their own.
 */
#include "platform/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/PlayerFileWrites.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"

namespace Orvane {

using nlohmann::json;

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) {
    Load();
}

std::string PreferenceStore::DefaultPath() {
    return StoragePaths::ConfigDir() + "/preferences.json";
}

PreferenceStore& PreferenceStore::Default() {
    // A changed config directory frees the old store, so a reference kept from an earlier call
    // then dangles. Call Default() again instead of holding on to the result.
    static std::unique_ptr<PreferenceStore> store;
    std::string path = DefaultPath();
    if (!store || store->_path != path) store = std::make_unique<PreferenceStore>(path);
    return *store;
}

void PreferenceStore::Load() {
    // Emptied before anything can fail, so each early return below leaves an empty store that is
    // not dirty.
    _values.clear();
    _dirty = false;
    FileUtil::RemoveStaleTemporaries(_path);
    if (!FileUtil::Exists(_path)) return;
    std::string error;
    bool tooLarge = false;
    auto bytes = FileUtil::ReadFile(_path, &error, JsonReader::Caps::Preferences.maxBytes, &tooLarge);
    if (!bytes) {
        Log::Warning("Preferences: " + error + "; starting with empty preferences");
        return;
    }
    int skipped = 0;
    std::string why;
    auto parsed = Parse(bytes->data(), bytes->size(), &skipped, &why);
    if (!parsed) {
        // The next flush replaces the file; keep the damaged bytes beside it for a look later, a
        // copy for each damaged file.
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch());
        auto kept = FileUtil::KeepCopy(_path, *bytes, "damaged", seconds.count(), &error);
        Log::Warning("Preferences: " + _path + " is damaged (" + why + "); starting with empty preferences" +
                     (kept ? ", a copy is in " + kept->path : "; " + error));
        return;
    }
    // Skipped entries are not in _values, so the next Flush drops them from the file. The store
    // still counts as unchanged at this point.
    _values = std::move(*parsed);
    if (skipped > 0) Log::Warningf("Preferences: %s: %d unusable entries ignored", _path.c_str(), skipped);
}

std::optional<PreferenceStore::Values> PreferenceStore::Parse(const uint8_t* data, size_t size,
                                                              int* skipped, std::string* error) {
    // Set up front so that a failed parse reports 0 skipped entries.
    if (skipped) *skipped = 0;
    auto parsed =
        JsonReader::Parse<json>(reinterpret_cast<const char*>(data), size, error, JsonReader::Caps::Preferences);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = "holds no object";
        return std::nullopt;
    }
    const json& doc = *parsed;
    Values out;
    int bad = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        // The library counts unsigned integers as integers too, hence the second test inside. The
        // spelling in the file picks the type: 3 becomes an int, 3.0 a float.
        if (v.is_number_integer()) {
            // Signed and unsigned JSON integers alike must fit in 32 bits.
            if (v.is_number_unsigned()) {
                auto u = v.get<uint64_t>();
                // 2147483647 is kept and 2147483648 is counted as bad; narrowing it would change
                // the value.
                if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    ++bad;
                    continue;
                }
                out[it.key()] = static_cast<int32_t>(u);
            } else {
                auto s = v.get<int64_t>();
                if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) {
                    ++bad;
                    continue;
                }
                out[it.key()] = static_cast<int32_t>(s);
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // A finite double can still be too big for a float: 1e39 is skipped here, as the
            // largest float is about 3.4e38.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                ++bad;
                continue;
            }
            out[it.key()] = static_cast<float>(d);
        } else if (v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else {
            // Booleans, nulls, arrays and nested objects have no counterpart in Value.
            ++bad;
        }
    }
    if (skipped) *skipped = bad;
    return out;
}

std::string PreferenceStore::Serialize(const Values& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        // Floats are widened to double, which is exact, so Parse narrows back to the same float:
        // 0.1f is written as 0.10000000149011612. A whole float such as 2.0f is written as 2.0 and
        // so stays a float on reload.
        if (auto* i = std::get_if<int32_t>(&value))
            doc[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = static_cast<double>(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a string is replaced rather than aborting the whole write.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // A stored float is not truncated to an int; the caller gets the default.
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // Ints beyond 2^24 may round here: 16777217 reads as 16777216.
    if (auto* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

PreferenceStore::ValueType PreferenceStore::TypeOf(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return ValueType::None;
    // The numbers follow the order of the types in the Value variant and must change with it.
    switch (it->second.index()) {
    case 0:
        return ValueType::Int;
    case 1:
        return ValueType::Float;
    default:
        return ValueType::String;
    }
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    // Replaces a value of whatever type was under this key, and marks the store dirty even when
    // the value is the same.
    _values[key] = value;
    _dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // A refused value leaves the earlier entry and _dirty as they were.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refusing a non-finite value for " + key);
        return;
    }
    _values[key] = value;
    _dirty = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    _dirty = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // erase returns the number of entries removed, so an absent key does not dirty the store.
    if (_values.erase(key)) _dirty = true;
}

void PreferenceStore::DeleteAll() {
    // Asked before the clear, since afterwards the map is empty in both cases.
    if (!_values.empty()) _dirty = true;
    _values.clear();
}

bool PreferenceStore::Flush() {
    // Only the part before the last slash has to exist. A bare file name, or a file directly under
    // "/", has no directory to make.
    auto slash = _path.find_last_of('/');
    std::string error;
    if (slash != std::string::npos && slash > 0 &&
        !FileUtil::EnsureDirectory(_path.substr(0, slash), &error)) {
        Log::Error("Preferences: " + error);
        PlayerFileWrites::Report(false, error);
        return false;
    }
    if (!FileUtil::WriteFileAtomic(_path, Serialize(_values), &error)) {
        Log::Error("Preferences: " + error);
        PlayerFileWrites::Report(false, error);
        return false;
    }
    PlayerFileWrites::Report(true);
    // Lowered only after the write succeeded, so a failed Flush leaves the store dirty and can be
    // tried again.
    _dirty = false;
    return true;
}

} // namespace Orvane
