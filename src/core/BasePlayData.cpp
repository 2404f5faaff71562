/*
 * Keeps two tables from minor number to subscriber list, one for result notices and one for
 * argument notices, and delivers each in list order. Entries hold raw pointers beside a weak life
 * token, which is tested before a subscriber is called. Adding to or removing from a minor's list
 * also drops its expired entries. Sending walks a copy and checks each entry against the current
 * table, so receivers may change subscriptions during delivery.
 */
#include "core/BasePlayData.h"

#include <algorithm>

#include "platform/engine/Object.h"

namespace Orvane {

// Types must match exactly, with no conversion: an int argument does not fit a float parameter.
// The size test comes first so that the index stays inside both lists.
bool PlayDataMethodInfo::Accepts(const std::vector<std::any>& args) const {
    if (args.size() != parameterTypes.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (std::type_index(args[i].type()) != parameterTypes[i]) return false;
    return true;
}

bool IPlayDataCallbackBase::IsGone(const IPlayDataCallbackBase* subscriber, const std::weak_ptr<void>& token) {
    // The token must be tested before the dynamic_cast below, which reads the object itself and is
    // undefined on a dead one.
    if (!subscriber || token.expired()) return true;
    // An engine object waiting for destruction already counts as gone, although its memory and
    // token still exist.
    if (auto* obj = dynamic_cast<const Object*>(subscriber)) return obj->IsDestroyPending();
    return false;
}

// Allocating the tables is what makes a processor active; setting Major later on a default-built
// one does not create them.
BasePlayData::BasePlayData(uint16_t major)
    : _resultCallback(std::make_unique<std::map<uint16_t, std::vector<ResultEntry>>>()),
      _parameterCallback(std::make_unique<std::map<uint16_t, std::vector<PlayDataParameterCallbackInfo>>>()),
      _major(major) {}

void BasePlayData::AddResultCallback(uint16_t minor, IPlayDataCallbackBase* subscriber) {
    if (!_resultCallback || !subscriber) return;
    auto& list = (*_resultCallback)[minor];
    // An entry whose object died keeps no place: a new object at the same address subscribes anew.
    list.erase(std::remove_if(list.begin(), list.end(), [](const ResultEntry& e) { return e.life.expired(); }),
               list.end());
    // Subscribing twice keeps the first place in the order, so one notice reaches a subscriber
    // once.
    for (auto& e : list)
        if (e.subscriber == subscriber) return;
    list.push_back({subscriber, subscriber->PlayDataLifeToken()});
}

void BasePlayData::RemoveResultCallback(uint16_t minor, IPlayDataCallbackBase* subscriber) {
    if (!_resultCallback) return;
    // Uses find, not the index operator, so that removing from an unknown minor does not create an
    // empty list.
    auto it = _resultCallback->find(minor);
    if (it == _resultCallback->end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const ResultEntry& e) { return e.subscriber == subscriber || e.life.expired(); }),
               list.end());
}

// Empties the table but keeps it allocated, so later subscriptions still work.
void BasePlayData::RemoveAllResultCallback() {
    if (_resultCallback) _resultCallback->clear();
}

void BasePlayData::AddParameterCallback(uint16_t minor, void* target, std::shared_ptr<const PlayDataMethodInfo> method,
                                        IPlayDataCallbackBase* subscriber) {
    if (!_parameterCallback || !target || !method || !subscriber) return;
    auto& list = (*_parameterCallback)[minor];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const PlayDataParameterCallbackInfo& e) { return e._life.expired(); }),
               list.end());
    // One target may subscribe several methods. Method infos are compared by pointer, not content,
    // so the same info object is needed for a duplicate to be noticed or for
    // RemoveParameterCallback to find the entry.
    for (auto& e : list)
        if (e._tartget == target && e._methodInfo == method) return;
    list.push_back({target, std::move(method), subscriber, subscriber->PlayDataLifeToken()});
}

void BasePlayData::RemoveParameterCallback(uint16_t minor, void* target, const PlayDataMethodInfo* method) {
    if (!_parameterCallback) return;
    auto it = _parameterCallback->find(minor);
    if (it == _parameterCallback->end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const PlayDataParameterCallbackInfo& e) {
                                  return (e._tartget == target && e._methodInfo.get() == method) || e._life.expired();
                              }),
               list.end());
}

void BasePlayData::RemoveAllParameterCallback(uint16_t) {
    if (_parameterCallback) _parameterCallback->clear();
}

// Dereferences the table unchecked, so callers must test it first. The minor is looked up afresh
// each time because a receiver may have cleared the map, which invalidates earlier iterators.
bool BasePlayData::StillSubscribed(uint16_t minor, const IPlayDataCallbackBase* subscriber) const {
    auto it = _resultCallback->find(minor);
    if (it == _resultCallback->end()) return false;
    for (auto& e : it->second)
        if (e.subscriber == subscriber && !e.life.expired()) return true;
    return false;
}

bool BasePlayData::StillSubscribed(uint16_t minor, const void* target, const PlayDataMethodInfo* method) const {
    auto it = _parameterCallback->find(minor);
    if (it == _parameterCallback->end()) return false;
    for (auto& e : it->second)
        if (e._tartget == target && e._methodInfo.get() == method && !e._life.expired()) return true;
    return false;
}

void BasePlayData::PlayDataResultProcess(uint16_t minor, int result) {
    if (!_resultCallback) return;
    auto it = _resultCallback->find(minor);
    if (it == _resultCallback->end()) return;
    // A receiver may subscribe or unsubscribe others (or itself) while the notice goes round: walk
    // a copy, and skip whoever was removed meanwhile. Newcomers wait for the next notice.
    std::vector<ResultEntry> snapshot = it->second;
    for (const ResultEntry& e : snapshot) {
        if (IPlayDataCallbackBase::IsGone(e.subscriber, e.life)) continue;
        if (!StillSubscribed(minor, e.subscriber)) continue;
        // Runs last because it calls into the subscriber, which the checks above have shown to be
        // alive and still listed.
        if (!e.subscriber->ValidPlayDataRecvState()) continue;
        e.subscriber->PlayDataResultCallback(_major, minor, result);
    }
}

void BasePlayData::SendParameterCallback(uint16_t minor, const std::vector<std::any>& arguments) {
    if (!_parameterCallback) return;
    auto it = _parameterCallback->find(minor);
    if (it == _parameterCallback->end()) return;
    // The copy also shares ownership of each method info, so a method that unsubscribes itself
    // while running does not free the info being invoked.
    std::vector<PlayDataParameterCallbackInfo> snapshot = it->second;
    for (const PlayDataParameterCallbackInfo& e : snapshot) {
        if (!e._methodInfo || IPlayDataCallbackBase::IsGone(e._playDataCallbackBase, e._life)) continue;
        if (!StillSubscribed(minor, e._tartget, e._methodInfo.get())) continue;
        if (!e._playDataCallbackBase->ValidPlayDataRecvState()) continue;
        const PlayDataMethodInfo& m = *e._methodInfo;
        // A method without parameters hears every notice of this minor. With one int argument, a
        // method taking nothing and one taking an int both run, while one taking a float is
        // skipped silently.
        if (m.ParameterCount() == 0) {
            m.invoke(*e._playDataCallbackBase, {});
        } else if (m.Accepts(arguments)) {
            m.invoke(*e._playDataCallbackBase, arguments);
        }
    }
}

// Counts stored entries, so a dead subscriber is included until the next add or remove on this
// minor drops it.
size_t BasePlayData::ResultCallbackCount(uint16_t minor) const {
    if (!_resultCallback) return 0;
    auto it = _resultCallback->find(minor);
    return it == _resultCallback->end() ? 0 : it->second.size();
}

size_t BasePlayData::ParameterCallbackCount(uint16_t minor) const {
    if (!_parameterCallback) return 0;
    auto it = _parameterCallback->find(minor);
    return it == _parameterCallback->end() ? 0 : it->second.size();
}

} // namespace Orvane
