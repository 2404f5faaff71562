#pragma once
// The key/value preference store: int, float and string values by key, kept in memory and
// written to disk only by Flush(), atomically (the whole store at once).
//
// File: ConfigDir()/preferences.json, one JSON object; ints are JSON integers, floats JSON
// numbers with a fraction, strings JSON strings. A file that cannot be read as such is reported
// once in the log and read as empty, so the game always starts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Orvane {

class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;
    enum class ValueType { None, Int, Float, String };

    // Loads `path` now (missing file: empty store).
    explicit PreferenceStore(std::string path);

    // The game's store under the current config directory. When that directory changes (tests
    // switch data dirs) the store is bound anew to the file there; unflushed changes are dropped.
    static PreferenceStore& Default();
    static std::string DefaultPath();

    // A getter answers `defaultValue` when the key is absent or holds another type; GetFloat also
    // reads an int value.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    ValueType TypeOf(const std::string& key) const;

    // Setters change memory only; Flush() writes.
    void SetInt(const std::string& key, int32_t value);
    // Non-finite values cannot be stored in the file; they are refused with a warning.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the whole store atomically; on failure the old file stays and the error is logged.
    bool Flush();
    bool IsDirty() const { return _dirty; }
    const std::string& Path() const { return _path; }
    const Values& All() const { return _values; }

    // The file format. Parse answers none for a file that is not a JSON object; entries of
    // unusable type or range are skipped and counted in `skipped`.
    static std::optional<Values> Parse(const uint8_t* data, size_t size, int* skipped = nullptr,
                                       std::string* error = nullptr);
    static std::string Serialize(const Values& values);

private:
    void Load();

    std::string _path;
    Values _values;
    bool _dirty = false;
};

} // namespace Orvane
