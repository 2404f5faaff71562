#pragma once
// One HTTP GET running on a worker thread. The main thread polls IsDone() (once per frame from a
// task) and reads the result afterwards; nothing here calls back across threads.
//
//   auto req = HttpRequest::Get(url);
//   co_await WaitUntil([req] { return req->IsDone(); });
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace Orvane {

struct HttpOptions {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000; // the whole transfer
    long maxRedirects = 5;
    size_t maxBodyBytes = 64u << 20; // a bigger body fails the request
};

class HttpRequest {
public:
    // Only http:// and https:// URLs are fetched; anything else fails at once.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Valid once IsDone(): no connection, name or TLS failure, time-out, too many redirects, body too big.
    bool IsNetworkError() const { return _networkError; }
    const std::string& Error() const { return _error; }
    long StatusCode() const { return _status; }
    const std::string& Body() const { return _body; }
    const std::string& Url() const { return _url; }
    // Stops the transfer soon; the request then ends as a network error.
    void Abort();
    // Blocks until done (tools and tests off the frame loop).
    void Wait();

private:
    // The browser backend completes requests from its fetch callbacks.
    friend struct WebFetchAccess;
    HttpRequest() = default;
    void Run(HttpOptions options);
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

    std::string _url;
    std::string _body;
    std::string _error;
    long _status = 0;
    bool _networkError = false;
    bool _tooLarge = false;
    size_t _maxBody = 0;
    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    std::thread _thread;
};

} // namespace Orvane
