/*
 * Wires a mapper to a fresh list or dictionary, runs one load and hands the table back. The
 * container is shared between the caller and the mapper's record consumer, so it can still be
 * filled after the call has returned. What differs between the entry points is who keeps the
 * mapper alive: the stack for synchronous loads, the completion callback for started tasks, and
 * the coroutine's own frame for awaited ones. Synchronous failures leave as exceptions, while
 * awaited loads report them through the error text.
 */
#pragma once
// One-call table loads into a list (row order) or a dictionary keyed by the record's primary key.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CSVMapperBase.h"
#include "data/OrderedDictionary.h"

namespace Orvane {

template <class K, class V> using CSVDictionary = OrderedDictionary<K, V>;

namespace CSVUtility {

namespace Detail {
template <class K, class V>
void CollectInto(CSVOrbisMapper<V>& mapper, std::shared_ptr<CSVDictionary<K, V>> dic) {
    // A plain pointer, since the consumer is stored in the mapper itself; an owning one would form
    // a cycle and the mapper would never be freed.
    CSVOrbisMapper<V>* m = &mapper;
    mapper.Callback = [m, dic](V&& record) {
        // Checked for each record because the key is known only after the header line has been
        // read. A text with no data rows therefore does not raise this error.
        if (!m->_primaryKey) throw std::runtime_error("the record type has no primary key");
        // The key is read from the converted member, not from the cell text, and must be taken
        // before the record is moved into the dictionary.
        K key = CSVKeyAs<K>(m->_primaryKey->get(record));
        dic->Add(std::move(key), std::move(record));
    };
}
template <class T> void CollectInto(CSVOrbisMapper<T>& mapper, std::shared_ptr<std::vector<T>> list) {
    mapper.Callback = [list](T&& record) { list->push_back(std::move(record)); };
}
} // namespace Detail

// Asynchronous file loads fill the returned table later; synchronous ones return it complete.
template <class K, class V>
std::shared_ptr<CSVDictionary<K, V>> LoadDictionary(const std::string& filePath, bool async, bool resource,
                                                    std::function<void()> loadedCallback = {}) {
    auto dic = std::make_shared<CSVDictionary<K, V>>();
    if (async) {
        // The mapper must outlive this call: the task owns it.
        auto mapper = std::make_shared<CSVOrbisMapper<V>>();
        Detail::CollectInto<K, V>(*mapper, dic);
        // Capturing `mapper` is what keeps it alive: the callback is moved into the task's frame
        // and released with it. A missing file still throws from this call, but a parse error
        // stays inside the task, and the rows added before it remain in the returned table.
        mapper->LoadPath(filePath, true, resource, [mapper, loadedCallback]() mutable {
            if (loadedCallback) loadedCallback();
        });
        return dic;
    }
    CSVOrbisMapper<V> mapper;
    Detail::CollectInto<K, V>(mapper, dic);
    // An exception passes through here, so the caller gets either a complete table or none.
    mapper.LoadPath(filePath, false, resource, std::move(loadedCallback));
    return dic;
}

template <class T>
std::shared_ptr<std::vector<T>> LoadList(const std::string& filePath, bool async, bool resource,
                                         std::function<void()> loadedCallback = {}, bool isBundle = false) {
    (void)isBundle;
    auto list = std::make_shared<std::vector<T>>();
    if (async) {
        auto mapper = std::make_shared<CSVOrbisMapper<T>>();
        Detail::CollectInto<T>(*mapper, list);
        // The otherwise unused `mapper` capture owns the mapper until the task ends; without it
        // the task would use a destroyed object.
        mapper->LoadPath(filePath, true, resource, [mapper, loadedCallback]() mutable {
            if (loadedCallback) loadedCallback();
        });
        return list;
    }
    CSVOrbisMapper<T> mapper;
    Detail::CollectInto<T>(mapper, list);
    mapper.LoadPath(filePath, false, resource, std::move(loadedCallback));
    return list;
}

// Step-wise loads through the asset service. The table callback runs only when the text arrived
// and parsed; `error` (if given) receives why it did not.
template <class K, class V>
Task LoadAsyncDictionary(std::string bundleName,
                         std::function<void(std::shared_ptr<CSVDictionary<K, V>>)> loadedDicCallback,
                         std::function<void()> loadedCallback = {}, std::string* error = nullptr) {
    auto dic = std::make_shared<CSVDictionary<K, V>>();
    // Lives in the coroutine frame, so it survives the suspension below.
    CSVOrbisMapper<V> mapper;
    Detail::CollectInto<K, V>(mapper, dic);
    co_await mapper.LoadPathAsync(bundleName, std::move(loadedCallback));
    // Written before the table callback runs, so that callback can already read it. The string
    // must stay alive until this task has finished.
    if (error) *error = mapper.Error();
    if (mapper.Delivered() && loadedDicCallback) loadedDicCallback(dic);
}

template <class T>
Task LoadAsyncList(std::string bundleName,
                   std::function<void(std::shared_ptr<std::vector<T>>)> loadedListCallback,
                   std::function<void()> loadedCallback = {}, std::string* error = nullptr) {
    auto list = std::make_shared<std::vector<T>>();
    CSVOrbisMapper<T> mapper;
    Detail::CollectInto<T>(mapper, list);
    co_await mapper.LoadPathAsync(bundleName, std::move(loadedCallback));
    if (error) *error = mapper.Error();
    // loadedCallback has already run during parsing, so it comes before this one. After a parse
    // error the partly filled list is dropped here.
    if (mapper.Delivered() && loadedListCallback) loadedListCallback(list);
}

// Text already in memory (a downloaded body). `sourceName` names it in error logs.
template <class K, class V>
std::shared_ptr<CSVDictionary<K, V>> DeserializeDictionary(std::optional<std::string_view> data,
                                                           const std::string& sourceName = "text") {
    auto dic = std::make_shared<CSVDictionary<K, V>>();
    CSVOrbisMapper<V> mapper;
    Detail::CollectInto<K, V>(mapper, dic);
    // Absent data gives an empty table, not a null pointer; an authoring error in present data is
    // logged and thrown.
    if (data) mapper.LoadNamed(*data, sourceName, {});
    return dic;
}

template <class T>
std::shared_ptr<std::vector<T>> DeserializeList(std::optional<std::string_view> data,
                                                const std::string& sourceName = "text") {
    auto list = std::make_shared<std::vector<T>>();
    CSVOrbisMapper<T> mapper;
    Detail::CollectInto<T>(mapper, list);
    if (data) mapper.LoadNamed(*data, sourceName, {});
    return list;
}

} // namespace CSVUtility

} // namespace Orvane
