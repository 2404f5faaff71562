/*
 * Runs one HTTP GET on a thread of its own through libcurl. Get checks the URL and starts Run,
 * which fills in the status, body and error and sets _done last; until then those fields belong to
 * the thread. Abort only raises a flag, which curl's progress callback picks up, and the
 * destructor uses it to end the thread before the members go away.
 */
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace Orvane {

namespace {
// libcurl is opened on the first transfer rather than linked: its thirty-odd libraries (TLS, Kerberos,
// LDAP, SSH, ...) would otherwise be loaded and relocated before the first frame of every run.
struct Curl {
    // Check this before calling through the pointers: it is true only when each one was found and
    // curl's global setup succeeded.
    bool ok = false;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
};

template <class F>
bool Find(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// Opened once, by whichever transfer comes first; later ones wait for it.
const Curl& Lib() {
    // The language runs this initialiser once even when several threads arrive together, and
    // curl's global setup with it. A failure is kept as well, so later requests fail without
    // trying again. The library is left open because the pointers lead into it.
    static const Curl lib = [] {
        Curl c;
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        CURLcode (*globalInit)(long) = nullptr;
        if (!h || !Find(h, "curl_global_init", globalInit) || !Find(h, "curl_easy_init", c.easyInit) ||
            !Find(h, "curl_easy_setopt", c.setopt) || !Find(h, "curl_easy_perform", c.perform) ||
            !Find(h, "curl_easy_getinfo", c.getinfo) || !Find(h, "curl_easy_strerror", c.strerror) ||
            !Find(h, "curl_easy_cleanup", c.cleanup))
            return c;
        c.ok = globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return c;
    }();
    return lib;
}
} // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpOptions& options) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->_url = url;
    req->_maxBody = options.maxBodyBytes;
    if (!detail::IsHttpUrl(url)) {
        req->_networkError = true;
        req->_error = "unsupported URL";
        // A refused URL gives a request that is already finished and has no thread, so Wait
        // returns at once.
        req->_done.store(true, std::memory_order_release);
        return req;
    }
    // The thread holds a plain pointer, which is sound because the destructor joins it. A
    // shared_ptr here could let the thread drop the last reference and then try to join itself.
    // The options are copied, as the caller's may be gone by the time Run reads them.
    req->_thread = std::thread([r = req.get(), options] { r->Run(options); });
    return req;
}

HttpRequest::~HttpRequest() {
    // Without the abort the join could last as long as the transfer's timeout.
    Abort();
    if (_thread.joinable()) _thread.join();
}

void HttpRequest::Abort() { _abort.store(true, std::memory_order_release); }

void HttpRequest::Wait() {
    if (_thread.joinable()) _thread.join();
}

size_t HttpRequest::OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    size_t n = size * count;
    // Tested before appending, so the body stays within the limit: with 900 of 1000 bytes held, a
    // block of 200 is refused whole.
    if (r->_body.size() + n > r->_maxBody) {
        r->_tooLarge = true;
        return 0; // curl turns this into a write error
    }
    r->_body.append(data, n);
    return n;
}

int HttpRequest::OnProgress(void* self, long long, long long, long long, long long) {
    // Any value but 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<HttpRequest*>(self)->_abort.load(std::memory_order_acquire) ? 1 : 0;
}

void HttpRequest::Run(HttpOptions options) {
    const Curl& lib = Lib();
    if (!lib.ok) {
        _networkError = true;
        _error = "libcurl is not available";
        _done.store(true, std::memory_order_release);
        return;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        _networkError = true;
        _error = "could not start a transfer";
        _done.store(true, std::memory_order_release);
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    lib.setopt(curl, CURLOPT_URL, _url.c_str());
    lib.setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps curl from using signals for its timeouts, which do not go well with several threads.
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so one cannot lead to a file or another protocol.
    lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    lib.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    lib.setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    lib.setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib.setopt(curl, CURLOPT_USERAGENT, "Embertide");
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    lib.setopt(curl, CURLOPT_WRITEDATA, this);
    // Curl leaves progress reports off by default, and Abort would then go unnoticed.
    lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    lib.setopt(curl, CURLOPT_XFERINFODATA, this);
    CURLcode rc = lib.perform(curl);
    long status = 0;
    lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    _status = status;
    // Only a failed transfer counts here: a 404 answer is CURLE_OK, with its status and body kept.
    if (rc != CURLE_OK) {
        _networkError = true;
        // Asked first because curl reports the refused block merely as a write error.
        if (_tooLarge)
            _error = "response body too large";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            _error = "request aborted";
        else
            _error = errbuf[0] ? errbuf : lib.strerror(rc);
        // A partial body is not handed out.
        _body.clear();
    }
    lib.cleanup(curl);
    // The release store comes last, so a thread that reads _done as true with acquire also sees
    // the fields written above.
    _done.store(true, std::memory_order_release);
}

} // namespace Orvane
