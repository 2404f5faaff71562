// HTTP GET in the browser, through the fetch API: the same time-outs and size cap as the desktop.
// The page runs the transfer; its callback finishes the request on the main thread, between frames.
#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

namespace Orvane {

struct WebFetchAccess {
    static std::map<int, HttpRequest*>& Live() {
        static std::map<int, HttpRequest*> live;
        return live;
    }
    static void Finish(HttpRequest& r, int status, int failure, const char* body, size_t size) {
        r._status = status;
        static const char* kWhy[] = {"", "could not connect", "timed out", "response body too large", "request aborted"};
        if (failure != 0) {
            r._networkError = true;
            r._error = failure > 0 && failure < 5 ? kWhy[failure] : "network error";
            r._body.clear();
        } else {
            r._body.assign(body, size);
        }
        r._done.store(true, std::memory_order_release);
    }
};

namespace {

int g_nextId = 1;

// failure: 0 none, 1 network (also what the browser's CORS rules refuse), 2 time-out, 3 too large, 4 aborted.
EM_JS(void, et_fetch_start, (int id, const char* urlText, int connectMs, int totalMs, double maxBytes), {
    var url = UTF8ToString(urlText);
    var ctl = new AbortController();
    var f = {ctl: ctl, why: 1, done: false};
    Module.etFetches = Module.etFetches || {};
    Module.etFetches[id] = f;
    var finish = function(status, why, bytes) {
        if (f.done) return;
        f.done = true;
        clearTimeout(f.connectTimer);
        clearTimeout(f.totalTimer);
        delete Module.etFetches[id];
        var ptr = 0, n = 0;
        if (bytes && bytes.length) {
            n = bytes.length;
            ptr = _malloc(n);
            HEAPU8.set(bytes, ptr);
        }
        _et_fetch_finished(id, status, why, ptr, n);
        if (ptr) _free(ptr);
    };
    var stop = function(why) { f.why = why; ctl.abort(); };
    f.abort = function() { stop(4); };
    f.connectTimer = setTimeout(function() { stop(2); }, connectMs);
    f.totalTimer = setTimeout(function() { stop(2); }, totalMs);
    fetch(url, {signal: ctl.signal, redirect: "follow", credentials: "omit"}).then(function(resp) {
        clearTimeout(f.connectTimer);
        var reader = resp.body ? resp.body.getReader() : null;
        var parts = [], total = 0;
        if (!reader) { finish(resp.status, 0, null); return; }
        var pump = function() {
            return reader.read().then(function(r) {
                if (r.done) {
                    var all = new Uint8Array(total), at = 0;
                    parts.forEach(function(p) { all.set(p, at); at += p.length; });
                    finish(resp.status, 0, all);
                    return;
                }
                total += r.value.length;
                if (total > maxBytes) { stop(3); finish(resp.status, 3, null); return; }
                parts.push(r.value);
                return pump();
            });
        };
        return pump();
    }).catch(function() { finish(0, f.why, null); });
});

EM_JS(void, et_fetch_abort, (int id), {
    var f = Module.etFetches && Module.etFetches[id];
    if (f) { f.done = true; f.abort(); delete Module.etFetches[id]; }
});

int IdOf(const HttpRequest* r) {
    for (auto& [id, req] : WebFetchAccess::Live())
        if (req == r) return id;
    return 0;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void et_fetch_finished(int id, int status, int failure, const char* body, size_t size) {
    auto& live = WebFetchAccess::Live();
    auto it = live.find(id);
    if (it == live.end()) return;  // the request was dropped meanwhile
    HttpRequest* r = it->second;
    live.erase(it);
    WebFetchAccess::Finish(*r, status, failure, body, size);
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpOptions& options) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->_url = url;
    req->_maxBody = options.maxBodyBytes;
    if (!detail::IsHttpUrl(url)) {
        WebFetchAccess::Finish(*req, 0, -1, nullptr, 0);
        req->_error = "unsupported URL";
        return req;
    }
    int id = g_nextId++;
    WebFetchAccess::Live()[id] = req.get();
    // The browser follows redirects itself (up to its own limit); it has no setting for fewer.
    et_fetch_start(id, url.c_str(), static_cast<int>(options.connectTimeoutMs), static_cast<int>(options.timeoutMs),
                   static_cast<double>(options.maxBodyBytes));
    return req;
}

HttpRequest::~HttpRequest() {
    if (int id = IdOf(this)) {
        WebFetchAccess::Live().erase(id);
        et_fetch_abort(id);
    }
}

void HttpRequest::Abort() {
    if (int id = IdOf(this)) {
        WebFetchAccess::Live().erase(id);
        et_fetch_abort(id);
        WebFetchAccess::Finish(*this, 0, 4, nullptr, 0);
    }
}

// A page cannot block for the network: the wait ends at once, and callers poll IsDone() from a task.
void HttpRequest::Wait() {}

} // namespace Orvane
