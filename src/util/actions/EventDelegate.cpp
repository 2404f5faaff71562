/*
 * Runs action-list entries that are either plain callbacks or methods looked up by name.
 * Registration fills two name-keyed tables, one of method invokers and one of property readers.
 * Execute resolves the method on first use, reads the configured parameters afresh, then passes
 * them to the invoker with the target. The resolved method stays cached in the entry until Cancel
 * or Set, so registration has to come before the first lookup.
 */
#include "util/actions/EventDelegate.h"

#include <map>

namespace Orvane {

namespace {
struct MethodEntry {
    std::function<bool(Object*)> accepts;
    std::shared_ptr<const EventDelegate::Invoker> invoke;
    size_t parameterCount;
};
struct PropertyEntry {
    std::function<bool(Object*)> accepts;
    std::function<EventDelegateParameter::Value(Object*)> read;
};
// Built on first use, so registrations made while other static objects are being initialized find
// it ready. Several classes may register the same name.
std::multimap<std::string, MethodEntry>& Methods() {
    static std::multimap<std::string, MethodEntry> m;
    return m;
}
std::multimap<std::string, PropertyEntry>& Properties() {
    static std::multimap<std::string, PropertyEntry> m;
    return m;
}
} // namespace

EventCallback::EventCallback(void (*fn)()) {
    if (!fn) return;
    _fn = std::make_shared<const std::function<void()>>(fn);
    // The function's address is the identity, so two separate wraps of one function compare equal.
    _key = reinterpret_cast<const void*>(fn);
}

EventDelegateParameter::Value EventDelegateParameter::GetValue() const {
    if (expectedType != ParameterType::OBJECT) return _constant;
    Object* o = obj.Get();
    // An empty value becomes a null pointer for an object argument; Convert throws for other
    // argument types.
    if (!o) return std::monostate{};
    if (field.empty()) return o;
    return EventDelegate::ReadProperty(o, field);
}

void EventDelegateDetail::RegisterProperty(const std::string& name, std::function<bool(Object*)> accepts,
                                           std::function<EventDelegateParameter::Value(Object*)> read) {
    Properties().emplace(name, PropertyEntry{std::move(accepts), std::move(read)});
}

EventDelegateParameter::Value EventDelegate::ReadProperty(Object* obj, const std::string& name) {
    auto range = Properties().equal_range(name);
    // Equal names keep registration order, so if a base and a derived class both accept the
    // object, the one registered first wins.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.accepts(obj)) return it->second.read(obj);
    return std::monostate{};
}

void EventDelegate::RegisterInvoker(const std::string& name, std::function<bool(Object*)> accepts,
                                    Invoker invoke, size_t parameterCount) {
    Methods().emplace(name, MethodEntry{std::move(accepts),
                                        std::make_shared<const Invoker>(std::move(invoke)), parameterCount});
}

void EventDelegate::Set(EventCallback callback) {
    Cancel();
    mTarget = nullptr;
    mMethodName.clear();
    mParameters.clear();
    mRawDelegate = true;
    mCachedCallback = std::move(callback);
}

void EventDelegate::Cancel() {
    mCached = false;
    mMethod.reset();
    mParameterInfos = 0;
    mArgs.clear();
}

bool EventDelegate::Resolve() {
    if (mCached) return mMethod != nullptr;
    // Set before the search, so a failed lookup is remembered too and not repeated until Cancel.
    mCached = true;
    Object* target = mTarget.Get();
    if (!target || mMethodName.empty()) return false;
    auto range = Methods().equal_range(mMethodName);
    for (auto it = range.first; it != range.second; ++it) {
        const MethodEntry& m = it->second;
        // The count separates overloads: with two configured parameters, a one-argument method of
        // the same name is passed over.
        if (m.parameterCount != mParameters.size() || !m.accepts(target)) continue;
        mMethod = m.invoke;
        mParameterInfos = m.parameterCount;
        return true;
    }
    return false;
}

bool EventDelegate::isValid() {
    if (mRawDelegate) return static_cast<bool>(mCachedCallback);
    if (!mTarget) {
        // Forgets the old result so that a target assigned later is looked up anew.
        Cancel();
        return false;
    }
    return Resolve();
}

bool EventDelegate::Execute() {
    if (mRawDelegate) {
        if (!mCachedCallback) return false;
        mCachedCallback();
        return true;
    }
    if (!isValid()) return false;
    mArgs.resize(mParameterInfos);
    for (size_t i = 0; i < mParameterInfos; ++i)
        mArgs[i] = mParameters[i] ? mParameters[i]->GetValue() : std::monostate{};
    // Held for the call: the handler may change or drop this entry.
    std::shared_ptr<const Invoker> method = mMethod;
    Object* target = mTarget.Get();
    // A handler that calls Set or Cancel clears mArgs, so it works from a copy.
    std::vector<EventDelegateParameter::Value> args = mArgs;
    (*method)(target, args);
    return true;
}

bool EventDelegate::operator==(const EventCallback& c) const {
    return mRawDelegate && mCachedCallback == c;
}

bool EventDelegate::operator==(const EventDelegate& o) const {
    if (this == &o) return true;
    if (mRawDelegate || o.mRawDelegate)
        return mRawDelegate && o.mRawDelegate && mCachedCallback == o.mCachedCallback;
    // Parameters are not compared, and entries without a live target equal only themselves.
    return mTarget.Get() && mTarget.Get() == o.mTarget.Get() && mMethodName == o.mMethodName;
}

} // namespace Orvane
