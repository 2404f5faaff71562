#pragma once
// The cloud key/value store of the native services kit, played by a directory on this machine
// (default: PersistentDataDir()/Cloud, one JSON file per account). It behaves as the game expects
// of the real service: a sign-in to the game services, a synchronization that completes later on
// the main thread's schedule, and four events.
//
// Values written while signed in go to the local copy and are pushed to the directory at once;
// a synchronization reads the directory back and reports keys changed there by someone else.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Orvane {

struct CloudSettings {
    bool storeAvailable = true;        // the device has a cloud store at all
    bool gameServicesAvailable = true; // a sign-in can be started
    bool signedIn = false;             // already signed in at start
    bool signInSucceeds = true;
    bool syncSucceeds = true;
    double latencySeconds = 0.5; // of wall (virtual) time until an operation completes
    std::string directory;       // "" -> PersistentDataDir() + "/Cloud"
    std::string account = "local-player";
};

class CloudKeyValueStore {
public:
    static CloudKeyValueStore& Instance();
    ~CloudKeyValueStore();

    // Replaces the settings and forgets every pending operation, the local copy and the sign-in.
    void Configure(const CloudSettings& settings);
    const CloudSettings& Settings() const { return _settings; }

    bool IsStoreAvailable() const { return _settings.storeAvailable; }
    bool IsGameServicesAvailable() const { return _settings.gameServicesAvailable; }
    bool IsSignedIn() const { return _signedIn; }
    // A synchronization has succeeded since the last sign-in.
    bool HasSynchronized() const { return _synchronized; }

    // Asynchronous: SignInStatusChanged (and CloudUserChanged on success) follow.
    void SignIn();
    void SignOut();
    // Asynchronous: SavedDataChanged (when the directory held changes) and SynchronizeCompleted follow.
    void Synchronize();

    // The local copy; none for an absent key, or while signed out.
    std::optional<std::string> GetString(const std::string& key) const;
    // Ignored (and logged) while signed out or before the first synchronization.
    bool SetString(const std::string& key, const std::string& value);
    bool RemoveKey(const std::string& key);

    // Another device writing the cloud: changes the directory only, as a remote write would.
    bool WriteRemote(const std::string& key, const std::string& value);

    Event<> CloudUserChanged;
    Event<std::vector<std::string>> SavedDataChanged; // keys changed remotely
    Event<bool> SynchronizeCompleted;                 // success
    Event<std::string, bool> SignInStatusChanged;     // error ("" for none), signed in

    // Completes due operations; the engine calls it at the end of every frame.
    void Pump(double now);
    size_t PendingCount() const { return _pending.size(); }

    std::string AccountFile() const;

private:
    CloudKeyValueStore() = default;
    enum class Op { SignIn, Sync };
    struct Pending {
        Op op;
        double due;
        uint64_t generation;
    };
    void Schedule(Op op);
    void EnsurePump();
    bool ReadCloud(std::map<std::string, std::string>& out, std::string& error) const;
    bool WriteCloud(const std::map<std::string, std::string>& values, std::string& error) const;

    CloudSettings _settings;
    bool _signedIn = false;
    bool _synchronized = false;
    std::map<std::string, std::string> _local;
    std::vector<Pending> _pending;
    uint64_t _generation = 1;
    struct PumpHook;
    std::unique_ptr<PumpHook> _pump;
};

} // namespace Orvane
