/*
 * Keeps string values in one JSON file per account and serves reads from a copy in memory.
 * Sign-ins and synchronizations are queued with a due time, and Pump, called by an engine hook at
 * the end of a frame, completes them and raises the events. Storing or removing a key needs a
 * sign-in and then a successful synchronization; it changes the file first and the copy after.
 * Everything shares the signed-in and synchronized flags, which Configure and SignOut reset.
 */
#include "platform/sdk/cloud/CloudKeyValueStore.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Time.h"

namespace Orvane {

// Points back to the store that owns it; the store's destructor unhooks it from the engine before
// it is freed.
struct CloudKeyValueStore::PumpHook : EngineSubsystem {
    explicit PumpHook(CloudKeyValueStore* s) : store(s) {}
    void OnEndOfFrame() override { store->Pump(Time::RealtimeSinceStartupAsDouble()); }
    CloudKeyValueStore* store;
};

CloudKeyValueStore& CloudKeyValueStore::Instance() {
    static CloudKeyValueStore store;
    return store;
}

// The store is a static object, so at its end the engine may be gone or be another one; the hook
// is removed just where it is registered.
CloudKeyValueStore::~CloudKeyValueStore() {
    if (_pump && Engine::Instance() && Engine::Instance()->FindSubsystem<PumpHook>() == _pump.get())
        Engine::Instance()->RemoveSubsystem(_pump.get());
}

void CloudKeyValueStore::Configure(const CloudSettings& settings) {
    _settings = settings;
    _signedIn = settings.storeAvailable && settings.gameServicesAvailable && settings.signedIn;
    // Even a store configured as signed in must synchronize before SetString accepts a value.
    _synchronized = false;
    _local.clear();
    _pending.clear();
    // Clearing the queue does not reach operations that Pump has already taken out. If an event
    // handler calls Configure, the new number makes Pump skip the rest of its batch.
    ++_generation;
}

std::string CloudKeyValueStore::AccountFile() const {
    std::string dir =
        _settings.directory.empty() ? StoragePaths::PersistentDataDir() + "/Cloud" : _settings.directory;
    return dir + "/" + _settings.account + ".json";
}

void CloudKeyValueStore::EnsurePump() {
    // A test may replace the engine; hook into whichever one runs the frames now.
    Engine* engine = Engine::Instance();
    if (!engine) return;
    if (!_pump) _pump = std::make_unique<PumpHook>(this);
    // Comparing with our own hook keeps repeated calls from adding it to the same engine twice.
    if (engine->FindSubsystem<PumpHook>() != _pump.get()) engine->AddSubsystem(_pump.get());
}

void CloudKeyValueStore::Schedule(Op op) {
    EnsurePump();
    // With a latency of 0.5, an operation scheduled at 12.0 is due at 12.5 and completes in the
    // first Pump at or after that time. A latency of 0 still waits for a Pump.
    _pending.push_back({op, Time::RealtimeSinceStartupAsDouble() + _settings.latencySeconds, _generation});
}

void CloudKeyValueStore::SignIn() {
    if (!_settings.storeAvailable || !_settings.gameServicesAvailable) {
        Log::Info("Cloud: game services unavailable, no sign-in");
        return;
    }
    Log::Info("Cloud: signing in as " + _settings.account);
    Schedule(Op::SignIn);
}

void CloudKeyValueStore::SignOut() {
    if (!_signedIn) return;
    Log::Info("Cloud: signed out");
    // The state is cleared before the events, so handlers already find the store signed out. The
    // account file is not touched, and a synchronization still queued ends as failed unless a
    // sign-in comes first.
    _signedIn = false;
    _synchronized = false;
    _local.clear();
    CloudUserChanged.Invoke();
    SignInStatusChanged.Invoke("", false);
}

// The sign-in is checked when the operation completes, not here, so a sign-in queued earlier with
// the same latency is finished first.
void CloudKeyValueStore::Synchronize() {
    if (!_settings.storeAvailable) return;
    Log::Info("Cloud: synchronizing");
    Schedule(Op::Sync);
}

std::optional<std::string> CloudKeyValueStore::GetString(const std::string& key) const {
    if (!_signedIn) return std::nullopt;
    auto it = _local.find(key);
    if (it == _local.end()) return std::nullopt;
    return it->second;
}

bool CloudKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!_signedIn || !_synchronized) {
        Log::Warning("Cloud: not signed in and synchronized; " + key + " not stored");
        return false;
    }
    std::map<std::string, std::string> cloud;
    std::string error;
    // The file is read again before each write, so keys put there by WriteRemote survive. They are
    // not copied to `_local` here, which lets the next synchronization still report them.
    if (!ReadCloud(cloud, error)) {
        Log::Error("Cloud: " + error);
        return false;
    }
    cloud[key] = value;
    if (!WriteCloud(cloud, error)) {
        Log::Error("Cloud: " + error);
        return false;
    }
    // Updated after the file is written, so a failed write does not show in GetString. As both
    // sides now match, the next synchronization does not report our own change.
    _local[key] = value;
    Log::Info(Log::Format("Cloud: stored %s (%zu characters)", key.c_str(), value.size()));
    return true;
}

bool CloudKeyValueStore::RemoveKey(const std::string& key) {
    if (!_signedIn || !_synchronized) return false;
    std::map<std::string, std::string> cloud;
    std::string error;
    if (!ReadCloud(cloud, error)) {
        Log::Error("Cloud: " + error);
        return false;
    }
    // Removing an absent key also rewrites the file and returns true.
    cloud.erase(key);
    if (!WriteCloud(cloud, error)) {
        Log::Error("Cloud: " + error);
        return false;
    }
    _local.erase(key);
    Log::Info("Cloud: removed " + key);
    return true;
}

// Needs no sign-in and leaves `_local` alone; the difference is what a later synchronization
// reports as changed.
bool CloudKeyValueStore::WriteRemote(const std::string& key, const std::string& value) {
    std::map<std::string, std::string> cloud;
    std::string error;
    if (!ReadCloud(cloud, error)) return false;
    cloud[key] = value;
    return WriteCloud(cloud, error);
}

void CloudKeyValueStore::Pump(double now) {
    // Handlers may start new operations; those wait for a later frame.
    std::vector<Pending> due;
    // The index moves on just when nothing was erased, because an erase shifts the next entry into
    // the same place. At time 2.0, entries due at 1.0, 3.0 and 2.0 give the first and third, in
    // that order.
    for (size_t i = 0; i < _pending.size();) {
        if (_pending[i].due <= now) {
            due.push_back(_pending[i]);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const Pending& p : due) {
        if (p.generation != _generation) continue;
        if (p.op == Op::SignIn) {
            // A second sign-in that was queued meanwhile ends here without an event.
            if (_signedIn) continue;
            if (!_settings.signInSucceeds) {
                Log::Warning("Cloud: sign-in failed");
                SignInStatusChanged.Invoke("sign-in refused", false);
                continue;
            }
            _signedIn = true;
            Log::Info("Cloud: signed in");
            CloudUserChanged.Invoke();
            SignInStatusChanged.Invoke("", true);
        } else {
            std::map<std::string, std::string> cloud;
            std::string error = "synchronization refused";
            // The file is read last, so a refusal keeps the preset error text, while a failed read
            // puts its own reason there.
            bool ok = _signedIn && _settings.syncSucceeds && ReadCloud(cloud, error);
            if (!ok) {
                if (!_signedIn) error = "not signed in";
                Log::Warning("Cloud: synchronization failed: " + error);
                SynchronizeCompleted.Invoke(false);
                continue;
            }
            // Keys that are new or differ come first, then those gone from the cloud. With a=1,
            // b=2 here and b=3, c=4 there, the list is b, c, a. After a fresh sign-in the copy is
            // empty, so every key in the cloud counts as changed.
            std::vector<std::string> changed;
            for (const auto& [k, v] : cloud) {
                auto it = _local.find(k);
                if (it == _local.end() || it->second != v) changed.push_back(k);
            }
            for (const auto& [k, v] : _local)
                if (!cloud.count(k)) changed.push_back(k);
            // The copy and the flag are set before the events, so a handler can read the new
            // values and store its own at once.
            _local = std::move(cloud);
            _synchronized = true;
            Log::Info(Log::Format("Cloud: synchronized, %zu keys", _local.size()));
            if (!changed.empty()) SavedDataChanged.Invoke(changed);
            SynchronizeCompleted.Invoke(true);
        }
    }
}

// False means that the file exists but could not be read. A missing file gives true with an empty
// map.
bool CloudKeyValueStore::ReadCloud(std::map<std::string, std::string>& out, std::string& error) const {
    out.clear();
    const std::string path = AccountFile();
    if (!FileUtil::Exists(path)) return true;
    bool tooLarge = false;
    auto bytes = FileUtil::ReadFile(path, &error, JsonReader::Caps::ServiceFile.maxBytes, &tooLarge);
    // A file over the size cap is not a read failure; it goes on to be treated as damaged.
    if (!bytes && !tooLarge) return false;
    std::string why = error;
    std::optional<nlohmann::json> doc;
    if (bytes) doc = JsonReader::Parse(*bytes, &why, JsonReader::Caps::ServiceFile);
    if (doc && !doc->is_object()) why = "holds no object";
    if (!doc || !doc->is_object()) {
        // A damaged cloud file reads as an empty cloud, as a fresh account would.
        Log::Warning("Cloud: " + path + " is damaged (" + why + "); reading it as empty");
        return true;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return true;
}

bool CloudKeyValueStore::WriteCloud(const std::map<std::string, std::string>& values,
                                    std::string& error) const {
    const std::string path = AccountFile();
    auto slash = path.find_last_of('/');
    // A file directly under the root has its slash at position 0 and needs no directory made.
    if (slash != std::string::npos && slash > 0 && !FileUtil::EnsureDirectory(path.substr(0, slash), &error))
        return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values)
        doc[k] = v;
    // By default dump() throws on text that is not UTF-8; the replace handler writes a substitute
    // character instead.
    return FileUtil::WriteFileAtomic(
        path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error);
}

} // namespace Orvane
