/*
 * Keeps one record in the cloud store as text: saving turns JSON into encoded bytes and then
 * Base64, and loading runs the same steps backwards. Both work only once _isSync is set, which
 * happens solely in the synchronize-completed handler. The order is therefore enable (which
 * subscribes), Syncronize, then a successful completion; until then saves answer false and loads
 * answer none.
 */
#include "save/CloudDataManager.h"

#include "platform/crypto/Base64.h"
#include "platform/engine/Log.h"
#include "platform/sdk/cloud/CloudKeyValueStore.h"
#include "save/OffLineDataUtility.h"

namespace Orvane {

namespace {
CloudKeyValueStore& Cloud() {
    return CloudKeyValueStore::Instance();
}
} // namespace

CloudDataManager* CloudDataManager::Instance() {
    if (auto* existing = DontDestroyOnLoadObject<CloudDataManager>::Instance()) return existing;
    GameObject* go = GameObject::Create("CloudDataManager");
    return go->AddComponent<CloudDataManager>();
}

// _isSync is never cleared here, so sign-in is asked again on each call: a player who signs out
// after synchronizing makes this false.
bool CloudDataManager::IsAvailable() const {
    return _isSync && Cloud().IsSignedIn();
}

// Takes one step per call. Signed out, it only starts the sign-in, and the SignInStatusChanged
// handler asks for the synchronization later. Signed in with _isSync already set, it does nothing.
void CloudDataManager::Syncronize() {
    if (!Cloud().IsStoreAvailable()) return;
    if (Cloud().IsSignedIn()) {
        if (!_isSync) Cloud().Synchronize();
    } else if (Cloud().IsGameServicesAvailable()) {
        Cloud().SignIn();
    }
}

bool CloudDataManager::SaveRecordJson(const SaveJson::Json& json) {
    if (!IsAvailable()) return false;
    auto bytes = OffLineDataUtility::EncodeRecord(json);
    if (!bytes) return false;
    return Cloud().SetString(_KeyForLocalSaveData, Crypto::Base64Encode(*bytes));
}

// None covers every case without a usable record: not available, no stored value, empty text, text
// that is not Base64, or bytes that do not decode. Callers cannot tell these apart.
std::optional<SaveJson::Json> CloudDataManager::LoadRecordJson() {
    if (!IsAvailable()) return std::nullopt;
    auto text = Cloud().GetString(_KeyForLocalSaveData);
    if (!text || text->empty()) return std::nullopt;
    // Text that is not Base64 is answered like one that does not decrypt: none.
    auto bytes = Crypto::Base64Decode(*text);
    if (!bytes) {
        Log::Warning("Cloud save: the stored value is not Base64");
        return std::nullopt;
    }
    return OffLineDataUtility::DecodeRecord(*bytes);
}

void CloudDataManager::RemoveKey(const std::string& key) {
    if (_isSync && Cloud().IsSignedIn()) Cloud().RemoveKey(key);
}

// With no store at this moment no handler is added, so _isSync cannot become true before a later
// enable finds one.
void CloudDataManager::OnEnable() {
    if (Cloud().IsStoreAvailable()) Subscribe();
}

void CloudDataManager::OnDisable() {
    Unsubscribe();
}

// May follow OnDisable; _subscribed makes the second Unsubscribe return at once.
void CloudDataManager::OnDestroy() {
    Unsubscribe();
}

void CloudDataManager::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    // Nothing to do when the account changes or another device writes: the game never reads
    // the cloud copy on its own.
    _userChangedId = Cloud().CloudUserChanged.Add([] {});
    _dataChangedId = Cloud().SavedDataChanged.Add([](std::vector<std::string>) {});
    _syncId = Cloud().SynchronizeCompleted.Add(Bound(this, [this](bool success) {
        // A failed synchronization leaves the flag as it was, so Syncronize can be called again.
        if (success) _isSync = true;
    }));
    _signInId = Cloud().SignInStatusChanged.Add(Bound(this, [this](const std::string& error, bool signedIn) {
        if (error.empty() && signedIn && !_isSync) Cloud().Synchronize();
    }));
}

void CloudDataManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    Cloud().CloudUserChanged.Remove(_userChangedId);
    Cloud().SavedDataChanged.Remove(_dataChangedId);
    Cloud().SynchronizeCompleted.Remove(_syncId);
    Cloud().SignInStatusChanged.Remove(_signInId);
}

} // namespace Orvane
