#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

#include <curl/curl.h>

#include <mutex>

namespace Orvane {

namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpOptions& options) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->_url = url;
    req->_maxBody = options.maxBodyBytes;
    if (!detail::IsHttpUrl(url)) {
        req->_networkError = true;
        req->_error = "unsupported URL";
        req->_done.store(true, std::memory_order_release);
        return req;
    }
    GlobalInit();
    req->_thread = std::thread([r = req.get(), options] { r->Run(options); });
    return req;
}

HttpRequest::~HttpRequest() {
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
    if (r->_body.size() + n > r->_maxBody) {
        r->_tooLarge = true;
        return 0; // curl turns this into a write error
    }
    r->_body.append(data, n);
    return n;
}

int HttpRequest::OnProgress(void* self, long long, long long, long long, long long) {
    return static_cast<HttpRequest*>(self)->_abort.load(std::memory_order_acquire) ? 1 : 0;
}

void HttpRequest::Run(HttpOptions options) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        _networkError = true;
        _error = "could not start a transfer";
        _done.store(true, std::memory_order_release);
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Embertide");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    _status = status;
    if (rc != CURLE_OK) {
        _networkError = true;
        if (_tooLarge)
            _error = "response body too large";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            _error = "request aborted";
        else
            _error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        _body.clear();
    }
    curl_easy_cleanup(curl);
    _done.store(true, std::memory_order_release);
}

} // namespace Orvane
