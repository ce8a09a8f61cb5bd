/*
 * Tests the soulstair-cloud program from outside, as a separate process. One-shot commands go
 * through Cloud, which gives their output and exit code; `serve` runs as a ServiceProcess that the
 * tests reach over HTTP on the port it reports. Commands and services meet only in the database
 * named by --db, so a code added by one command can be redeemed at a service and then checked with
 * `codes`. The parameterised tests run on both SQLite and Postgres.
 */
#include "cloud/CloudFixture.h"
#include "cloud/RawClient.h"
#include "cloud/ServiceProcess.h"
#include "engine/Json.h"
#include "tools/ToolRun.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <numeric>
#include <vector>

using engine::json;
using testing::HasSubstr;

namespace {

// Runs soulstair-cloud with `args` (after `env`, e.g. "XDG_DATA_HOME=..."), collecting stdout and stderr;
// the status is the exit code.
ToolRun Cloud(const std::string& args, const std::string& env = "") {
    // `env` stands before the program in the shell command, so it applies to this one run and
    // leaves the test's own environment alone.
    ToolRun run = RunCommand(env + " " + SOULSTAIR_CLOUD + " " + args + " 2>&1");
    // A program ended by a signal gives -1, which cannot be mistaken for one of its exit codes.
    run.status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
    return run;
}

class SoulstairCloudTest : public CloudDatabase {
  protected:
    // Quoted because the shell splits the command, and a location may hold spaces or other
    // characters it would interpret.
    std::string Db() const { return " --db '" + location + "'"; }
};

TEST_P(SoulstairCloudTest, AddCodeCreatesCodesThatCodesLists) {
    EXPECT_EQ(Cloud("add-code SPRING 500 --uses 3" + Db()).status, 0);
    EXPECT_EQ(Cloud("add-code ONE_TIME 20" + Db()).status, 0);
    const ToolRun codes = Cloud("codes" + Db());
    EXPECT_EQ(codes.status, 0);
    EXPECT_THAT(codes.out, testing::ContainsRegex("SPRING +500 +3 +0 +0"));
    // Added without --uses, so the 1 in the second column is the default number of uses.
    EXPECT_THAT(codes.out, testing::ContainsRegex("ONE_TIME +20 +1 +0 +0"));
    // The code added first is listed first; alphabetical order would put ONE_TIME ahead.
    EXPECT_LT(codes.out.find("SPRING"), codes.out.find("ONE_TIME"));
}

TEST_P(SoulstairCloudTest, AddCodeRefusesADuplicateAndBadArguments) {
    ASSERT_EQ(Cloud("add-code SPRING 500" + Db()).status, 0);
    const ToolRun again = Cloud("add-code SPRING 1" + Db());
    // Status 1 is for a well-formed command that could not be carried out; a command line that is
    // itself wrong gives 2, as below.
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.out, HasSubstr("exists already"));
    // The `serve` lines must be refused before the service starts: one that was accepted would go
    // on serving instead of returning a status.
    for (const char* bad :
         {"add-code 'a b' 5", "add-code X -5", "add-code X 5 --uses 0", "add-code X five", "add-code X",
          "codes extra", "serve --listen nowhere", "frobnicate", "serve --allow-origin '*'",
          "serve --allow-origin https://play.example.org/", "serve --allow-origin play.example.org",
          "serve --allow-origin https://Play.org", "codes --allow-origin https://play.example.org",
          "serve --uploads-per-minute -1", "serve --replay-queue 0", "serve --replay-threads x",
          "serve --token-hours 0", "serve --secret-file", "codes --verified-only", "codes --behind-proxy"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Cloud(bad + Db()).status, 2);
    }
    // Still worth 500 with one use, so the refused second add-code, which asked for a value of 1,
    // changed nothing.
    EXPECT_THAT(Cloud("codes" + Db()).out, testing::ContainsRegex("SPRING +500 +1"));
}

// Two service processes on one database: one ranking between them, and a code redeemed no more often than
// its uses by 32 players spread over both.
TEST_P(SoulstairCloudTest, TwoServiceProcessesShareTheRankingAndRedeemACodeExactlyOnce) {
    ASSERT_EQ(Cloud("add-code ONCE 100" + Db()).status, 0);
    ServiceProcess a(location), b(location);
    // The constructor returns once the service has printed its port, so a positive port means it
    // can be called without retrying.
    ASSERT_GT(a.port(), 0);
    ASSERT_GT(b.port(), 0);
    httplib::Client toA("127.0.0.1", a.port()), toB("127.0.0.1", b.port());
    auto upload = toA.Post("/SetScore", R"({"id":"p","score":7,"nickname":"via a","heroId":2,"souls":[]})",
                           "application/json");
    ASSERT_TRUE(upload && upload->status == 200);
    auto ranking = toB.Post("/node-app", R"({"heroId":2})", "application/json");
    ASSERT_TRUE(ranking);
    EXPECT_THAT(ranking->body, HasSubstr("\"nickname\":\"via a\""));

    // Odd players go to a and even ones to b, 16 each, so the single use is contested between
    // processes as well as within each.
    const std::vector<int> granted = AllAtOnce(32, [&](int i) {
        httplib::Client client("127.0.0.1", i % 2 ? a.port() : b.port());
        const auto res = client.Post("/RedeemRewards", R"({"id":"ONCE"})", "application/json");
        return res && res->status == 200 ? json::parse(res->body)["code"].get<int>() : 0;
    });
    const int total = std::accumulate(granted.begin(), granted.end(), 0);
    // The `code` field is 1 for a grant, not the code's value of 100. One grant and 31 refusals
    // add up to 1; a second grant would make it 2.
    EXPECT_EQ(total, 1);
    EXPECT_EQ(a.Stop(), 0);
    EXPECT_EQ(b.Stop(), 0);
    EXPECT_THAT(Cloud("codes" + Db()).out, testing::ContainsRegex("ONCE +100 +0 +1 +0"));
}

// Covers the tests below as well: GoogleTest pairs a suite's tests with its parameters when it is
// initialised, not at this point of the file.
INSTANTIATE_TEST_SUITE_P(Stores, SoulstairCloudTest, testing::Values(StoreKind::sqlite, StoreKind::postgres),
                         StoreName);

// --allow-origin reaches the service: a page of that origin passes the browser's preflight, another not.
TEST_P(SoulstairCloudTest, ServeAllowsThePagesOfTheOriginsGiven) {
    // The option is given twice, and both origins must hold; the later one does not replace the
    // earlier.
    ServiceProcess service(location, {"--allow-origin", "https://play.example.org", "--allow-origin",
                                      "https://beta.example.org:8443"});
    ASSERT_GT(service.port(), 0);
    httplib::Client client("127.0.0.1", service.port());
    for (const char* origin : {"https://play.example.org", "https://beta.example.org:8443"}) {
        const auto preflight = client.Options("/SetScore", {{"Origin", origin}});
        ASSERT_TRUE(preflight);
        EXPECT_EQ(preflight->status, 204);
        // The answer names the origin that asked, not the whole list, since this header can carry
        // only one.
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), origin);
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "POST");
    }
    const auto other =
        client.Post("/GetTime", {{"Origin", "https://other.example.org"}}, "{}", "application/json");
    ASSERT_TRUE(other);
    // A foreign origin is still answered. What keeps the answer from its page is the missing
    // header, which the browser enforces.
    EXPECT_EQ(other->status, 200);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    EXPECT_EQ(service.Stop(), 0);
}

// Processes with one secret sign each other's tokens and draw the same daily challenge; a record that is no
// run's is kept unverified, and ranked only by a process that ranks every run.
TEST_P(SoulstairCloudTest, ServiceProcessesShareTheirSecretsTokensAndDailyChallenge) {
    // Only b leaves unverified runs out of its ranking; the two differ in nothing else.
    ServiceProcess a(location), b(location, {"--verified-only"});
    ASSERT_GT(a.port(), 0);
    ASSERT_GT(b.port(), 0);
    httplib::Client toA("127.0.0.1", a.port()), toB("127.0.0.1", b.port());
    const auto time = toA.Post("/GetTime", R"({"seed":77})", "application/json");
    ASSERT_TRUE(time && time->status == 200);
    const std::string token = json::parse(time->body)["token"];
    EXPECT_THAT(token, testing::StartsWith("s1."));
    const auto dayA = toA.Post("/GetDaily", R"({"id":"p1"})", "application/json");
    const auto dayB = toB.Post("/GetDaily", R"({"id":"p2"})", "application/json");
    ASSERT_TRUE(dayA && dayB);
    ASSERT_EQ(dayA->status, 200) << dayA->body;
    // Different players asked different processes, so the seed depends on neither.
    EXPECT_EQ(json::parse(dayA->body)["seed"], json::parse(dayB->body)["seed"]);
    // p1 has asked only a so far. That b reports the attempt shows that asking counts as one and
    // that it is kept in the shared database.
    const auto again = toB.Post("/GetDaily", R"({"id":"p1"})", "application/json");
    EXPECT_TRUE(json::parse(again->body)["attempted"].get<bool>());
    const json upload = {{"id", "p"},    {"score", 5},          {"nickname", "n"}, {"heroId", 0},
                         {"souls", json::array()}, {"run", "bm90IGEgcnVu"}, {"token", token}};
    const auto sent = toB.Post("/SetScore", upload.dump(), "application/json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_EQ(sent->body, R"({"verified":false})");
    // Both read the same stored run: a lists it, b does not, so the filter applies when ranking
    // and not when storing.
    for (const auto& [client, listed] : {std::pair{&toA, 1u}, std::pair{&toB, 0u}}) {
        const auto ranking = client->Post("/node-app", R"({"heroId":0})", "application/json");
        ASSERT_TRUE(ranking);
        EXPECT_EQ(json::parse(ranking->body)["data"].size(), listed);
    }
    EXPECT_EQ(a.Stop(), 0);
    EXPECT_EQ(b.Stop(), 0);
}

// SIGTERM stops the service within 5 s however many clients hold connections slowly or idly.
TEST_P(SoulstairCloudTest, SigtermStopsWithinFiveSecondsDespiteSlowClients) {
    ServiceProcess service(location);
    ASSERT_GT(service.port(), 0);
    std::vector<std::unique_ptr<RawClient>> clients;
    // Half of the 100 clients connect and say nothing. The other half promise a body of 500 bytes
    // and send 6, leaving the service waiting for the rest. The vector keeps all of them connected
    // until the test ends, past the stop.
    for (int i = 0; i < 100; ++i) {
        clients.push_back(std::make_unique<RawClient>(service.port(), "127.0.0.2"));
        if (i % 2) clients.back()->Send("POST /SetScore HTTP/1.1\r\nContent-Length: 500\r\n\r\n{\"id\":");
    }
    RawClient answered(service.port());
    // An ordinary request must still be answered among the slow clients, which also shows that the
    // service was working before it is told to stop.
    ASSERT_EQ(answered.Post("GetTime", "{}"), 200);
    // StopWithin gives -2 if it had to kill the process, so 0 means both in time and a normal
    // exit.
    EXPECT_EQ(service.StopWithin(5000), 0);
}

// No --db is passed here, and XDG_DATA_HOME points at a temporary folder so that the test cannot
// touch the user's own database. The second command finds the code only if both runs settle on the
// same default file.
TEST(SoulstairCloudDefaults, TheDefaultDatabaseIsInTheGamesDataFolder) {
    TempFolder home;
    const std::string env = "XDG_DATA_HOME='" + home.path() + "'";
    ASSERT_EQ(Cloud("add-code HOME 1", env).status, 0);
    EXPECT_TRUE(std::filesystem::exists(home / "soulstair/cloud.sqlite"));
    EXPECT_THAT(Cloud("codes", env).out, HasSubstr("HOME"));
}

} // namespace
