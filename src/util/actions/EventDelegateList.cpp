/*
 * Runs and edits an ordered list of shared callbacks. Execute walks the live vector by index, so a
 * handler may change the list in the middle of a run, and it logs what a handler throws instead of
 * letting it out. Add and Remove compare entries by value, so adding an equal action again leaves
 * the list as it is. The overloads that take an entry go through the static versions, which also
 * accept a null list.
 */
#include "util/actions/EventDelegateList.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/engine/Log.h"

namespace Orvane {

namespace {
constexpr const char* kNullListWarning = "Attempting to add a callback to a list that's null";

// The message of the error that caused `e`, or e's own when it wraps none.
std::string InnerMessage(const std::exception& e) {
    try {
        // Throws only when e carries a nested exception, and a catch below then returns; otherwise
        // control falls through to e's own message. Only one level is unwrapped.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return inner.what();
    } catch (...) {
        return "unknown error";
    }
    return e.what();
}

void LogFailure(const std::exception& e) {
    Log::Error(InnerMessage(e));
    // typeid on the reference gives the dynamic type, so a derived exception is logged under its
    // own class.
    Log::Error(std::string(typeid(e).name()) + ": " + e.what());
}
} // namespace

EventDelegateList::Entry& EventDelegateList::operator[](int idx) {
    // A negative idx turns into a huge size_t, so at() throws for it as well.
    return list.at(static_cast<size_t>(idx));
}
const EventDelegateList::Entry& EventDelegateList::operator[](int idx) const {
    return list.at(static_cast<size_t>(idx));
}

void EventDelegateList::RemoveAt(int idx) {
    // Erasing at end() or beyond is undefined, so idx == Count() is refused too.
    if (idx < 0 || idx >= Count()) throw std::out_of_range("EventDelegateList index out of range");
    list.erase(list.begin() + idx);
}

void EventDelegateList::Execute() {
    // Count() is read again each round, so entries appended by a handler run in the same pass.
    for (int i = 0; i < Count();) {
        // The copy keeps the delegate alive if its handler removes it from the list, and serves
        // for the identity check below.
        Entry del = list[static_cast<size_t>(i)];
        if (!del) {
            ++i;
            continue;
        }
        try {
            del->Execute();
        } catch (const std::exception& e) {
            LogFailure(e);
        } catch (...) {
            Log::Error("unknown error");
        }
        // A handler may have shortened or emptied the list; without this check the next line could
        // read past its end.
        if (i >= Count()) break;
        // The handler changed the list: this slot now holds the next entry to run.
        if (list[static_cast<size_t>(i)] != del) continue;
        // Reached after a throw too, so a one-shot that failed is not retried. i stays put because
        // the erase moves the next entry into this slot.
        if (del->oneShot) {
            list.erase(list.begin() + i);
            continue;
        }
        ++i;
    }
}

void EventDelegateList::Cancel() {
    for (auto& e : list)
        if (e) e->Cancel();
}

bool EventDelegateList::IsValid() const {
    for (auto& e : list)
        if (e && e->isValid()) return true;
    return false;
}

EventDelegateList::Entry EventDelegateList::Set(EventCallback callback) {
    list.clear();
    auto e = std::make_shared<EventDelegate>(std::move(callback));
    list.push_back(e);
    return e;
}

void EventDelegateList::Set(Entry entry) {
    list.clear();
    // A null entry is stored as an empty slot: Count() is 1, but Execute skips it and IsValid is
    // false.
    list.push_back(std::move(entry));
}

EventDelegateList::Entry EventDelegateList::Add(EventCallback callback, bool oneShot) {
    // The entry already there is returned with its own oneShot; the argument is then ignored.
    for (auto& e : list)
        if (e && *e == callback) return e;
    auto e = std::make_shared<EventDelegate>(std::move(callback));
    e->oneShot = oneShot;
    list.push_back(e);
    return e;
}

void EventDelegateList::Add(const Entry& entry) {
    if (entry) Add(entry, entry->oneShot);
}

void EventDelegateList::Add(const Entry& entry, bool oneShot) {
    Add(this, entry, oneShot);
}

bool EventDelegateList::Remove(const EventCallback& callback) {
    return Remove(this, callback);
}
bool EventDelegateList::Remove(const Entry& entry) {
    return Remove(this, entry);
}

EventDelegateList::Entry EventDelegateList::Add(EventDelegateList* l, EventCallback callback, bool oneShot) {
    if (!l) {
        Log::Warning(kNullListWarning);
        return nullptr;
    }
    return l->Add(std::move(callback), oneShot);
}

void EventDelegateList::Add(EventDelegateList* l, const Entry& entry, bool oneShot) {
    if (!entry) return;
    // Without both a target and a method name there is nothing to rebuild the delegate from, so
    // its cached callback is added instead.
    if (entry->mRawDelegate || !entry->mTarget || entry->mMethodName.empty()) {
        Add(l, entry->mCachedCallback, oneShot);
        return;
    }
    if (!l) {
        Log::Warning(kNullListWarning);
        return;
    }
    for (auto& e : l->list)
        if (e && *e == *entry) return;
    // A new delegate is stored, so setting oneShot does not alter the caller's entry.
    auto copy = std::make_shared<EventDelegate>(entry->mTarget.Get(), entry->mMethodName, entry->mParameters);
    copy->oneShot = oneShot;
    l->list.push_back(std::move(copy));
}

bool EventDelegateList::Remove(EventDelegateList* l, const EventCallback& callback) {
    if (!l) return false;
    // Takes out the first match only; equal entries put in by DirectAdd need one call each.
    for (size_t i = 0; i < l->list.size(); ++i)
        if (l->list[i] && *l->list[i] == callback) {
            l->list.erase(l->list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

bool EventDelegateList::Remove(EventDelegateList* l, const Entry& entry) {
    if (!l || !entry) return false;
    for (size_t i = 0; i < l->list.size(); ++i)
        if (l->list[i] && *l->list[i] == *entry) {
            l->list.erase(l->list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

} // namespace Orvane
