/*
 * Runs HttpRequest mostly against a local server and checks how each request ends. An error status
 * such as 404 still counts as an answer with a body, while a failed connection, a refused
 * redirect, a time-out or an oversized body sets IsNetworkError. The usual order is Get, then
 * Wait, then reading the result.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpRequest.h"
#include "platform/net/LocalHttpServer.h"

namespace Orvane {
namespace {

using Testing::LocalHttpServer;

TEST(HttpRequest, DeliversBodyAndStatus) {
    LocalHttpServer server;
    server.Set("/a.csv", 200, "Key,Value\nstring,string\n");
    auto req = HttpRequest::Get(server.Url("/a.csv"));
    req->Wait();
    ASSERT_TRUE(req->IsDone());
    EXPECT_FALSE(req->IsNetworkError()) << req->Error();
    EXPECT_EQ(req->StatusCode(), 200);
    EXPECT_EQ(req->Body(), "Key,Value\nstring,string\n");
}

TEST(HttpRequest, ErrorStatusIsNotANetworkError) {
    LocalHttpServer server;
    auto req = HttpRequest::Get(server.Url("/missing"));
    req->Wait();
    EXPECT_FALSE(req->IsNetworkError());
    EXPECT_EQ(req->StatusCode(), 404);
    EXPECT_EQ(req->Body(), "not found");
}

TEST(HttpRequest, RefusedConnectionIsANetworkErrorWithText) {
    // The port was bound and closed again just before, so the connection should be refused.
    auto req = HttpRequest::Get("http://127.0.0.1:" + std::to_string(Testing::UnusedPort()) + "/x");
    req->Wait();
    EXPECT_TRUE(req->IsNetworkError());
    EXPECT_FALSE(req->Error().empty());
    EXPECT_TRUE(req->Body().empty());
}

TEST(HttpRequest, FollowsRedirectsButNotForever) {
    LocalHttpServer server;
    LocalHttpServer::Response hop;
    hop.status = 302;
    hop.headers = {{"Location", "/b"}};
    server.Set("/a", hop);
    server.Set("/b", 200, "landed");
    LocalHttpServer::Response loop;
    loop.status = 302;
    loop.headers = {{"Location", "/loop"}};
    server.Set("/loop", loop);

    auto ok = HttpRequest::Get(server.Url("/a"));
    ok->Wait();
    EXPECT_EQ(ok->Body(), "landed");

    HttpOptions opt;
    opt.maxRedirects = 3;
    auto bad = HttpRequest::Get(server.Url("/loop"), opt);
    bad->Wait();
    EXPECT_TRUE(bad->IsNetworkError());
    // The first request plus three followed redirects makes 4 at most.
    EXPECT_LE(server.RequestCount("/loop"), 4);
}

TEST(HttpRequest, RedirectToAnotherSchemeIsRefused) {
    LocalHttpServer server;
    LocalHttpServer::Response hop;
    hop.status = 302;
    // A client that followed this would hand a local file to the caller as if it were a response
    // body.
    hop.headers = {{"Location", "file:///etc/passwd"}};
    server.Set("/a", hop);
    auto req = HttpRequest::Get(server.Url("/a"));
    req->Wait();
    EXPECT_TRUE(req->IsNetworkError());
    EXPECT_TRUE(req->Body().empty());
}

TEST(HttpRequest, SilentServerEndsInATimeOut) {
    LocalHttpServer server;
    LocalHttpServer::Response hang;
    hang.hang = true;
    server.Set("/slow", hang);
    HttpOptions opt;
    // The server accepts and stays silent, so this limit of 300 ms has to end the Wait.
    opt.timeoutMs = 300;
    auto req = HttpRequest::Get(server.Url("/slow"), opt);
    req->Wait();
    EXPECT_TRUE(req->IsNetworkError());
}

TEST(HttpRequest, OversizedBodyFails) {
    LocalHttpServer server;
    server.Set("/big", 200, std::string(5000, 'x'));
    HttpOptions opt;
    // 1000 bytes allowed against 5000 sent; the part received before the limit must not show up in
    // Body.
    opt.maxBodyBytes = 1000;
    auto req = HttpRequest::Get(server.Url("/big"), opt);
    req->Wait();
    EXPECT_TRUE(req->IsNetworkError());
    EXPECT_EQ(req->Error(), "response body too large");
    EXPECT_TRUE(req->Body().empty());
}

TEST(HttpRequest, NonHttpUrlsAreNeverFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
        auto req = HttpRequest::Get(url);
        // There is no Wait here: a URL of another scheme, or an empty one, must be done by the
        // time Get returns.
        EXPECT_TRUE(req->IsDone()) << url;
        EXPECT_TRUE(req->IsNetworkError()) << url;
    }
}

TEST(HttpRequest, DroppingARunningRequestStopsIt) {
    LocalHttpServer server;
    LocalHttpServer::Response hang;
    hang.hang = true;
    server.Set("/slow", hang);
    auto req = HttpRequest::Get(server.Url("/slow"));
    // The server never answers this path, so dropping the request has to end it without a reply.
    req.reset(); // must not hang or crash
    SUCCEED();
}

} // namespace
} // namespace Orvane
