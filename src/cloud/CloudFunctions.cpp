#include "cloud/CloudFunctions.h"

#include "cloud/RequestReader.h"
#include "engine/Json.h"

#include <chrono>
#include <utility>

namespace cloud {

namespace {
CloudAnswer Unavailable() {
    return CloudFunctions::Error(500, "the service cannot reach its store");
}

CloudAnswer Ok(const engine::ordered_json& body) {
    return {200, engine::Json::Dump(body)};
}

// One ranking entry; the souls are the stored list's own JSON text, written by this service on upload. A
// deepest-floor entry ends with the floor reached.
void AppendEntry(std::string& out, const ScoreEntry& e, Board board) {
    out += "{\"id\":" + engine::Json::Dump(engine::json(e.id));
    out += ",\"score\":" + std::to_string(e.score);
    out += ",\"nickname\":" + engine::Json::Dump(engine::json(e.nickname));
    out += ",\"heroId\":\"" + std::to_string(e.heroId) + "\"";
    out += ",\"souls\":" + e.souls;
    if (board == Board::deepest) out += ",\"floor\":" + std::to_string(e.floor);
    out += "}";
}

// The optional "board" of a ranking or an upload: the ending board when absent, as older clients send.
Board ReadBoard(RequestReader& request) {
    return request.Choice("board", {"ending", "deepest"}) == 1 ? Board::deepest : Board::ending;
}
} // namespace

CloudFunctions::CloudFunctions(CloudStore& store, Clock clock) : _store(store), _clock(std::move(clock)) {}

int64_t CloudFunctions::SystemTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CloudAnswer CloudFunctions::Error(int status, const std::string& message) {
    return {status, engine::Json::Dump(engine::ordered_json{{"error", message}})};
}

CloudFunctions::Function CloudFunctions::Find(std::string_view name) {
    static const std::pair<std::string_view, Function> table[] = {
        {"GetTime", &CloudFunctions::GetTime},
        {"node-app", &CloudFunctions::Ranking},
        {"SetScore", &CloudFunctions::SetScore},
        {"RedeemRewards", &CloudFunctions::RedeemRewards},
        {"CompletionOfCollection", &CloudFunctions::CompletionOfCollection}};
    for (const auto& [known, function] : table)
        if (known == name) return function;
    return nullptr;
}

bool CloudFunctions::Knows(std::string_view name) {
    return Find(name) != nullptr;
}

CloudAnswer CloudFunctions::Call(std::string_view name, std::string_view body) {
    const Function function = Find(name);
    if (!function) return Error(404, "no such function");
    if (body.size() > maxBodyBytes) return Error(413, "the body is larger than 64 KB");
    return (this->*function)(body);
}

CloudAnswer CloudFunctions::GetTime(std::string_view body) {
    RequestReader request(body);
    if (!request.ok()) return Error(400, request.error());
    return Ok({{"time", _clock()}});
}

CloudAnswer CloudFunctions::Ranking(std::string_view body) {
    RequestReader request(body);
    const int32_t heroId = request.Int("heroId");
    const Board board = ReadBoard(request);
    if (!request.ok()) return Error(400, request.error());
    uint64_t version = 0;
    if (auto kept = _rankings.Find(board, heroId, version)) return {200, std::move(*kept)};
    const auto entries = _store.BestScores(board, heroId, rankingLength);
    if (!entries) return Unavailable();
    std::string out = "{\"data\":[";
    for (size_t i = 0; i < entries->size(); ++i) {
        if (i) out += ',';
        AppendEntry(out, (*entries)[i], board);
    }
    out += "]}";
    _rankings.Keep(board, heroId, version, out);
    return {200, std::move(out)};
}

CloudAnswer CloudFunctions::SetScore(std::string_view body) {
    RequestReader request(body);
    ScoreEntry entry;
    entry.id = request.Text("id", maxIdCharacters);
    entry.score = request.Int("score");
    entry.nickname = request.Text("nickname", maxNicknameCharacters);
    entry.heroId = request.Int("heroId");
    entry.souls = request.Souls("souls", maxSouls);
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters), {}};
    const Board board = ReadBoard(request);
    if (board == Board::deepest) entry.floor = request.Int("floor", 1);
    if (!request.ok()) return Error(400, request.error());
    const bool added = _store.AddScore(board, entry, _clock(), keys);
    _rankings.Forget(board, entry.heroId);
    if (!added) return Unavailable();
    return {200, "{}"};
}

CloudAnswer CloudFunctions::RedeemRewards(std::string_view body) {
    RequestReader request(body);
    const std::string code = CodeKey(request.Text("id", maxIdCharacters));
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters),
                           request.OptionalText("playerId", maxIdCharacters)};
    if (!request.ok()) return Error(400, request.error());
    const auto redemption = _store.Redeem(code, _clock(), keys);
    if (!redemption) return Unavailable();
    return Ok(
        {{"code", redemption->redeemed ? 1 : 0}, {"value", redemption->redeemed ? redemption->value : 0}});
}

CloudAnswer CloudFunctions::CompletionOfCollection(std::string_view body) {
    RequestReader request(body);
    const std::string code = CodeKey(request.Text("id", maxIdCharacters));
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters), {}};
    if (!request.ok()) return Error(400, request.error());
    if (!_store.Collect(code, _clock(), keys)) return Unavailable();
    return {200, "{}"};
}

} // namespace cloud
