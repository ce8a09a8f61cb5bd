#include "cloud/CloudFixture.h"
#include "cloud/RawClient.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The service over SQLite with the HTTP options a test sets before SetUp.
class HttpServerTest : public CloudServiceFixture {
  protected:
    // `count` connections from `from`, each having sent `bytes` (nothing for an idle one).
    std::vector<std::unique_ptr<RawClient>> Open(int count, const char* from, const std::string& bytes = "") {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(service->port(), from));
            if (!bytes.empty()) clients.back()->Send(bytes);
        }
        return clients;
    }
};

class HttpServerDeadlineTest : public HttpServerTest {
  protected:
    void SetUp() override {
        options.http.request = 300ms;
        options.http.idle = 100ms;
        HttpServerTest::SetUp();
    }
};

class HttpServerCapTest : public HttpServerTest {
  protected:
    void SetUp() override {
        options.http.connectionsPerAddress = 3;
        options.http.connections = 4;
        HttpServerTest::SetUp();
    }
};

// Slow clients (a request begun and never finished) and idle ones hold far more connections than the
// server has threads; requests from another address are still answered.
TEST_P(HttpServerTest, ProbesAreAnsweredWhileSlowAndIdleClientsHoldConnections) {
    const long files = RawClient::RaiseFileLimit();
    const int hostile = static_cast<int>(std::min(500L, (files - 200) / 2));
    ASSERT_GT(hostile, 64) << "too few files may be open to outnumber the server's threads";
    const auto slow = Open(hostile * 2 / 5, "127.0.0.2", "POST /GetTime HTTP/1.1\r\nHost: x\r\nContent-Le");
    const auto idle = Open(hostile - hostile * 2 / 5, "127.0.0.2");
    // The last of them has been taken in once its own request is answered.
    RawClient last(service->port(), "127.0.0.2");
    ASSERT_EQ(last.Post("GetTime", "{}"), 200);
    for (int i = 0; i < 20; ++i) {
        RawClient probe(service->port());
        EXPECT_EQ(probe.Post("GetTime", "{}"), 200) << "probe " << i;
    }
    EXPECT_GE(service->connections(), hostile);
}

// A client trickling its request a line at a time, each well within any wait between bytes, is closed once
// the whole request's deadline has passed.
TEST_P(HttpServerDeadlineTest, AWholeRequestHasOneDeadlineHoweverItsBytesAreSpread) {
    RawClient slow(service->port());
    ASSERT_TRUE(slow.Send("POST /GetTime HTTP/1.1\r\n"));
    bool closed = false;
    for (int line = 0; line < 200 && !closed; ++line)
        closed = !slow.Send("X-Slow: " + std::to_string(line) + "\r\n") || slow.ClosedWithin(20);
    EXPECT_TRUE(closed);
    // A request sent whole is answered as usual.
    EXPECT_EQ(RawClient(service->port()).Post("GetTime", "{}"), 200);
}

// A connection that waits idle past the keep-alive limit is closed: a new one, and one after an answer.
TEST_P(HttpServerDeadlineTest, IdleConnectionsAreClosedAfterTheKeepAliveLimit) {
    RawClient fresh(service->port());
    RawClient answered(service->port());
    ASSERT_EQ(answered.Post("GetTime", "{}"), 200);
    EXPECT_TRUE(fresh.ClosedWithin(5000));
    EXPECT_TRUE(answered.ClosedWithin(5000));
    EXPECT_EQ(answered.received(), "");
}

// Past the cap for one address, or in all, a new connection is answered 503 and closed at once; the
// connections already open keep being served.
TEST_P(HttpServerCapTest, ConnectionsOverTheCapsAreRefusedAtOnce) {
    const auto admitted = [&](const std::vector<std::unique_ptr<RawClient>>& clients) {
        int ok = 0;
        for (const auto& c : clients)
            ok += c->Post("GetTime", "{}") == 200;
        return ok;
    };
    const auto fromTwo = Open(3, "127.0.0.2");
    ASSERT_EQ(admitted(fromTwo), 3);
    struct Case {
        const char* what;
        const char* from;
        int expected;
    } const cases[] = {{"a fourth from one address", "127.0.0.2", 503},
                       {"another address under both caps", "127.0.0.3", 200},
                       {"another address with the total reached", "127.0.0.4", 503}};
    std::vector<std::unique_ptr<RawClient>> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kept.push_back(std::make_unique<RawClient>(service->port(), c.from));
        if (c.expected == 503) {
            EXPECT_TRUE(kept.back()->ClosedWithin(5000));
            EXPECT_THAT(kept.back()->received(), testing::StartsWith("HTTP/1.1 503"));
        } else {
            EXPECT_EQ(kept.back()->Post("GetTime", "{}"), c.expected);
        }
    }
    EXPECT_EQ(admitted(fromTwo), 3);
}

// Stopping drops every connection, slow and idle alike, at once, and answers what was asked before.
TEST_P(HttpServerTest, StopDropsSlowAndIdleClients) {
    auto slow = Open(20, "127.0.0.2", "POST /GetTime HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
    auto idle = Open(20, "127.0.0.2");
    RawClient answered(service->port());
    ASSERT_EQ(answered.Post("GetTime", "{}"), 200);
    service->Stop();
    for (auto* group : {&slow, &idle})
        for (const auto& c : *group)
            EXPECT_TRUE(c->ClosedWithin(5000));
    EXPECT_TRUE(answered.ClosedWithin(5000));
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpServerTest, testing::Values(StoreKind::sqlite), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, HttpServerDeadlineTest, testing::Values(StoreKind::sqlite), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, HttpServerCapTest, testing::Values(StoreKind::sqlite), StoreName);

} // namespace
