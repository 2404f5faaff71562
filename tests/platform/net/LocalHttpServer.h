/*
 * The constructor opens a listening socket and starts a thread that takes a connection, reads the
 * request head, looks up the path and writes one answer before it takes the next. Tests fill the
 * routes and read the counts from their own thread, so _mutex guards both maps. The list of
 * hanging sockets belongs to the server thread until the destructor has joined it.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed responses by path, one connection at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Testing {

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool hang = false; // accept and never answer (time-outs)
    };

    LocalHttpServer() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test programs running side by side don't
        // collide; getsockname below tells which one it was.
        addr.sin_port = 0;
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(_fd, 16);
        socklen_t len = sizeof(addr);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, because Loop polls _fd at once.
        _thread = std::thread([this] { Loop(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        // Must come before the closes: until the join the thread may still use _fd or add to
        // _hanging. An idle Loop notices _stop within about 20 ms.
        _thread.join();
        for (int c : _hanging)
            close(c);
        close(_fd);
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void Set(const std::string& path, Response r) {
        std::lock_guard<std::mutex> lock(_mutex);
        _routes[path] = std::move(r);
    }
    void Set(const std::string& path, int status, std::string body) {
        Response r;
        r.status = status;
        r.body = std::move(body);
        // Called without holding _mutex, since the other Set locks it and it is not recursive.
        Set(path, std::move(r));
    }
    int RequestCount(const std::string& path) {
        std::lock_guard<std::mutex> lock(_mutex);
        // A path not requested yet gets a new entry of 0, so this call writes to the map too.
        return _counts[path];
    }

private:
    void Loop() {
        while (!_stop) {
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(_fd, nullptr, nullptr);
            if (c < 0) continue;
            Serve(c);
        }
    }
    void Serve(int c) {
        std::string req;
        char buf[4096];
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            // A client that sends nothing for 2 seconds is given up, as it would block the only
            // serving thread.
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(c, buf, sizeof(buf), 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        size_t sp1 = req.find(' ');
        // In "GET /a.csv HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters
        // from 4. Without two spaces the path is empty.
        size_t sp2 = sp1 == std::string::npos ? sp1 : req.find(' ', sp1 + 1);
        std::string path = sp2 == std::string::npos ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
        Response r;
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_counts[path];
            auto it = _routes.find(path);
            if (it != _routes.end()) {
                // Copied, so the lock is not held while the answer is being sent.
                r = it->second;
                found = true;
            }
        }
        if (!found) {
            r.status = 404;
            r.body = "not found";
        }
        if (r.hang) {
            // Left open until the destructor closes it; returning frees the thread for other
            // connections.
            _hanging.push_back(c);
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(r.status) +
                          " X\r\nContent-Length: " + std::to_string(r.body.size()) +
                          "\r\nConnection: close\r\n";
        for (const auto& [k, v] : r.headers)
            out += k + ": " + v + "\r\n";
        out += "\r\n" + r.body;
        size_t off = 0;
        while (off < out.size()) {
            // With MSG_NOSIGNAL a client that has already gone gives an error here, where a
            // SIGPIPE would end the whole test program.
            ssize_t n = send(c, out.data() + off, out.size() - off, MSG_NOSIGNAL);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
        shutdown(c, SHUT_WR);
        close(c);
    }

    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Response> _routes;
    std::map<std::string, int> _counts;
    std::vector<int> _hanging;
};

// A port on which nothing listens (bound, then closed).
inline int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

} // namespace Orvane::Testing
