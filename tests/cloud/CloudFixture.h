#pragma once

#include "TempFolder.h"
#include "cloud/CloudService.h"
#include "cloud/OpenStore.h"
#include "cloud/PostgresCluster.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Runs `count` tries at the same moment, each on its own thread, and returns what each gave.
inline std::vector<int> AllAtOnce(int count, const std::function<int(int)>& attempt) {
    std::latch start(count);
    std::vector<int> results(count, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[i] = attempt(i);
        });
    }
    for (std::thread& t : threads)
        t.join();
    return results;
}

enum class StoreKind { sqlite, postgres };

inline std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::sqlite ? "SQLite" : "PostgreSQL";
}

// A fresh, empty database of the test's kind: a file in a temporary folder, or the emptied database of this
// process's PostgreSQL cluster. Without PostgreSQL installed its tests are skipped, except under CI, where
// they fail.
class CloudDatabase : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::sqlite) {
            location = folder / "cloud.sqlite";
            return;
        }
        std::string why;
        PostgresCluster* cluster = PostgresCluster::Shared(why);
        if (!cluster && PostgresCluster::Required())
            FAIL() << "PostgreSQL tests cannot be skipped under CI: " << why;
        if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
        ASSERT_TRUE(cluster->Reset(why)) << why;
        location = cluster->Url();
    }

    TempFolder folder;
    std::string location;
};

// The service on a free loopback port over a fresh database, and a client of it.
class CloudServiceFixture : public CloudDatabase {
  protected:
    void SetUp() override {
        CloudDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        auto store = cloud::OpenStore(location, error);
        ASSERT_TRUE(store) << error;
        service = std::make_unique<cloud::CloudService>(options);
        ASSERT_TRUE(service->Start(std::move(store), "127.0.0.1", 0, error)) << error;
    }
    void TearDown() override {
        if (service) service->Stop();
    }

    // POSTs `body` to /`function`; status -1 when the exchange failed.
    struct Reply {
        int status = -1;
        std::string body;
    };
    Reply Post(const std::string& function, const std::string& body) const {
        httplib::Client client("127.0.0.1", service->port());
        const auto res = client.Post("/" + function, body, "application/json");
        if (!res) return {};
        return {res->status, res->body};
    }

    // How the service is started (set before SetUp runs).
    cloud::CloudServiceOptions options;
    std::unique_ptr<cloud::CloudService> service;
};
