#pragma once
// An ordered list of actions run when an event fires (a click, a toggle's selection, a drag).
// Handlers may add or remove entries of the list that runs them; one-shot entries are dropped
// after they ran once.
#include <memory>
#include <vector>

#include "util/actions/EventDelegate.h"

namespace Orvane {

class EventDelegateList {
public:
    using Entry = std::shared_ptr<EventDelegate>;

    int Count() const { return static_cast<int>(list.size()); }
    // Throws std::out_of_range outside the list.
    Entry& operator[](int idx);
    const Entry& operator[](int idx) const;
    void RemoveAt(int idx);
    // Appends without looking for an equal entry.
    void DirectAdd(Entry entry) { list.push_back(std::move(entry)); }

    void Execute();
    void Cancel();
    bool IsValid() const;

    Entry Set(EventCallback callback);
    void Set(Entry entry);
    Entry Add(EventCallback callback, bool oneShot = false);
    void Add(const Entry& entry);
    void Add(const Entry& entry, bool oneShot);
    bool Remove(const EventCallback& callback);
    bool Remove(const Entry& entry);

    EventDelegateList& operator+=(EventCallback callback) {
        Add(std::move(callback));
        return *this;
    }
    EventDelegateList& operator+=(const Entry& entry) {
        Add(entry);
        return *this;
    }
    EventDelegateList& operator-=(const EventCallback& callback) {
        Remove(callback);
        return *this;
    }
    EventDelegateList& operator-=(const Entry& entry) {
        Remove(entry);
        return *this;
    }

    // The same operations on a list that may not exist: adding to none logs a warning.
    static Entry Add(EventDelegateList* l, EventCallback callback, bool oneShot = false);
    static void Add(EventDelegateList* l, const Entry& entry, bool oneShot);
    static bool Remove(EventDelegateList* l, const EventCallback& callback);
    static bool Remove(EventDelegateList* l, const Entry& entry);

    std::vector<Entry> list;
};

} // namespace Orvane
