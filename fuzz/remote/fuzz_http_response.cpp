// Whole HTTP responses (status line, headers, body) on arbitrary bytes, served from a loopback socket
// to the game's own HTTP client, then handled as the game handles them. Even first byte: the asset
// catalog fetch, start to finish through the asset service; odd: a remote key/value table fetch.
// Nothing may crash or hang, and a failed fetch must leave no catalog behind.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "data/RemoteKeyValueFile.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/resources/AssetService.h"

using namespace Orvane;

namespace {

std::mutex g_mutex;
std::string g_response;
int g_port = 0;

// Answers every connection with the current response, whatever was asked, then closes it.
void Serve(int listener) {
    for (;;) {
        int c = accept(listener, nullptr, nullptr);
        if (c < 0) continue;
        char buf[4096];
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t r = recv(c, buf, sizeof buf, 0);
            if (r <= 0) break;
            request.append(buf, static_cast<size_t>(r));
        }
        std::string response;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            response = g_response;
        }
        size_t sent = 0;
        while (sent < response.size()) {
            ssize_t w = send(c, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (w <= 0) break;
            sent += static_cast<size_t>(w);
        }
        close(c);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::Silent);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) std::abort();
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    g_port = ntohs(addr.sin_port);
    std::thread(Serve, fd).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(g_port) + "/live/Android/catalog_Product.json";
    if (data[0] & 1) {
        HttpOptions options;
        options.maxBodyBytes = 4u << 20; // as the key/value fetch asks
        auto request = HttpRequest::Get(url, options);
        request->Wait();
        if (request->IsNetworkError() || request->Body().empty()) return 0;
        RemoteKeyValueFile::ParseTable(request->Body(), url);
        return 0;
    }
    AssetHandle op = AssetService::Instance().LoadContentCatalogAsync(url);
    while (!op->IsDone())
        std::this_thread::yield();
    if (!op->Succeeded() && op->Catalog()) std::abort();
    if (op->Succeeded() && !op->Catalog()) std::abort();
    return 0;
}
