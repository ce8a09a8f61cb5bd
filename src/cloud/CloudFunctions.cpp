/*
 * Answers the game's named service calls. Call finds the method for a name, checks the body size
 * and runs it; the method reads its fields through a RequestReader, which collects errors, so one
 * ok() test after the last read covers them all. Results come from the CloudStore, where an empty
 * optional means failure and becomes a 500 answer. Ranking texts are cached per board and key, and
 * SetScore drops the affected one. Run tokens, the daily challenge and verification exist only
 * when the rules supply what they need.
 */
#include "cloud/CloudFunctions.h"

#include "cloud/RequestReader.h"
#include "engine/Base64.h"
#include "engine/Json.h"
#include "engine/Log.h"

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
// deepest-floor or daily entry ends with the floor reached.
void AppendEntry(std::string& out, const ScoreEntry& e, Board board) {
    // The JSON is joined by hand so that the stored souls text can go in unparsed; it must
    // therefore be valid JSON already. Id and nickname go through Dump to be quoted and escaped.
    // heroId is sent as a string, unlike score and floor.
    out += "{\"id\":" + engine::Json::Dump(engine::json(e.id));
    out += ",\"score\":" + std::to_string(e.score);
    out += ",\"nickname\":" + engine::Json::Dump(engine::json(e.nickname));
    out += ",\"heroId\":\"" + std::to_string(e.heroId) + "\"";
    out += ",\"souls\":" + e.souls;
    out += e.verified ? ",\"verified\":true" : ",\"verified\":false";
    if (board != Board::ending) out += ",\"floor\":" + std::to_string(e.floor);
    out += "}";
}

// The optional "board" of a ranking or an upload: the ending board when absent, as older clients send.
Board ReadBoard(RequestReader& request) {
    // The position in this list is cast straight to Board, so its order must match the enum's.
    return static_cast<Board>(request.Choice("board", {"ending", "deepest", "daily"}));
}

// The ranking cache's key: the hero, or the daily board's day as YYYYMMDD.
int32_t CacheKey(const RankingQuery& query) {
    if (query.board != Board::daily) return query.heroId;
    const std::string& d = query.date;
    // Joins the year, month and day digits and skips the two separators. The eight digits fit an
    // int32_t, but stoi throws on text that is not a number, so the date has to be checked before
    // it gets here.
    return std::stoi(d.substr(0, 4) + d.substr(5, 2) + d.substr(8, 2));
}
} // namespace

// _uploads is built from the member _rules, since the parameter has been moved from by then;
// _rules must therefore be declared before it. Without a secret the constructor stops early,
// leaving tokens, daily and verification off; with a secret but no verifier only tokens work.
CloudFunctions::CloudFunctions(CloudStore& store, Clock clock, CloudRules rules)
    : _store(store), _clock(std::move(clock)), _rules(std::move(rules)), _uploads(_rules.uploadsPerMinute) {
    if (_rules.secret.empty()) return;
    _tokens.emplace(_rules.secret);
    // The daily board lists verified runs only: without the rules to replay them there is no daily.
    if (!_rules.verifier) return;
    _daily.emplace(_rules.secret, _rules.verifier->Heroes(), _rules.verifier->Difficulties());
    // Takes the token object emplaced above, so this has to stay after it.
    _verified = std::make_unique<VerifiedUploads>(_store, *_rules.verifier, *_tokens, _rules.verify);
}

int64_t CloudFunctions::SystemTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CloudAnswer CloudFunctions::Error(int status, const std::string& message) {
    return {status, engine::Json::Dump(engine::ordered_json{{"error", message}})};
}

// The names are those clients send and need not match the methods: "node-app" is the ranking. An
// unknown name gives nullptr.
CloudFunctions::Function CloudFunctions::Find(std::string_view name) {
    static const std::pair<std::string_view, Function> table[] = {
        {"GetTime", &CloudFunctions::GetTime},
        {"node-app", &CloudFunctions::Ranking},
        {"SetScore", &CloudFunctions::SetScore},
        {"RedeemRewards", &CloudFunctions::RedeemRewards},
        {"CompletionOfCollection", &CloudFunctions::CompletionOfCollection},
        {"GetDaily", &CloudFunctions::GetDaily}};
    for (const auto& [known, function] : table)
        if (known == name) return function;
    return nullptr;
}

bool CloudFunctions::Knows(std::string_view name) {
    return Find(name) != nullptr;
}

CloudAnswer CloudFunctions::Call(std::string_view name, std::string_view body, const std::string& address) {
    const Function function = Find(name);
    if (!function) return Error(404, "no such function");
    // The size in the message is written out by hand, so it has to change along with maxBodyBytes.
    if (body.size() > maxBodyBytes) return Error(413, "the body is larger than 128 KB");
    return (this->*function)(body, address);
}

CloudAnswer CloudFunctions::GetTime(std::string_view body, const std::string&) {
    RequestReader request(body);
    // The seed is optional: without it, or without a secret in the rules, the answer holds the
    // time alone.
    const std::optional<int64_t> seed = request.OptionalInt64("seed");
    if (!request.ok()) return Error(400, request.error());
    const int64_t now = _clock();
    engine::ordered_json answer{{"time", now}};
    // A run's start: its token lets the upload prove when the run began, and which run it was.
    if (seed && _tokens) answer["token"] = _tokens->Issue(*seed, now);
    return Ok(answer);
}

CloudAnswer CloudFunctions::GetDaily(std::string_view body, const std::string&) {
    RequestReader request(body);
    const std::string player = request.Text("id", maxIdCharacters);
    if (!request.ok()) return Error(400, request.error());
    if (!_daily) return Error(503, "the daily challenge is not served here");
    const int64_t now = _clock();
    // The day comes from the service's clock, not from the request, so a client cannot choose
    // another day.
    const Daily day = _daily->Of(DailyChallenge::DateOf(now));
    // The attempt is claimed before the answer is made. True means this was the player's first
    // claim for the day, false a repeated one, and empty that the store failed.
    const std::optional<bool> first = _store.ClaimDailyAttempt(day.date, player);
    if (!first) return Unavailable();
    engine::ordered_json answer{{"date", day.date},
                                {"seed", day.seed},
                                {"hero", day.heroId},
                                {"difficulty", day.difficulty},
                                {"attempted", !*first}};
    // A repeated call still gets the day's seed, hero and difficulty, but no token. _tokens is set
    // whenever _daily is, as the constructor fills it first.
    if (*first) answer["token"] = _tokens->Issue(day.seed, now, true);
    return Ok(answer);
}

std::optional<std::string> CloudFunctions::Entries(const RankingQuery& query) {
    // The key leaves out verifiedOnly, which works because Ranking takes it from the rules, so it
    // is the same for every query.
    const int32_t key = CacheKey(query);
    // Set by the lookup before the store is read and passed on to Keep, which ties the kept text
    // to that earlier moment. A failed read returns before Keep, so failures are not cached.
    uint64_t version = 0;
    if (auto kept = _rankings.Find(query.board, key, version)) return kept;
    const auto entries = _store.BestScores(query, rankingLength);
    if (!entries) return std::nullopt;
    std::string out = "[";
    for (size_t i = 0; i < entries->size(); ++i) {
        if (i) out += ',';
        AppendEntry(out, (*entries)[i], query.board);
    }
    out += "]";
    _rankings.Keep(query.board, key, version, out);
    return out;
}

CloudAnswer CloudFunctions::Ranking(std::string_view body, const std::string&) {
    RequestReader request(body);
    RankingQuery query;
    query.board = ReadBoard(request);
    query.verifiedOnly = _rules.verifiedOnly;
    if (query.board == Board::daily) {
        query.date = request.Date("date");
        query.heroId = request.OptionalInt("heroId").value_or(0);
    } else {
        query.heroId = request.Int("heroId");
    }
    const std::optional<int32_t> row = request.OptionalInt("row");
    if (!request.ok()) return Error(400, request.error());
    const std::optional<std::string> entries = Entries(query);
    if (!entries) return Unavailable();
    std::string out = "{\"data\":" + *entries;
    if (row) {
        // A row at or past rankingLength gives an empty run without asking the store. An empty
        // optional, in contrast, is a store failure and fails the whole answer.
        const std::optional<std::string> run = *row < rankingLength ? _store.RunAt(query, *row) : std::string();
        if (!run) return Unavailable();
        out += ",\"run\":" + engine::Json::Dump(engine::json(*run));
    }
    out += "}";
    return {200, std::move(out)};
}

// Returns an answer only when the upload must be refused; an empty result tells SetScore to go on
// and store the entry, verified or not. Only the verified case changes the entry, so the run's
// text is attached to it only then.
std::optional<CloudAnswer> CloudFunctions::Verify(Board board, ScoreEntry& entry, const std::string& run,
                                                  const std::string& token, int64_t now) {
    // Decoded before the check for a verifier, so malformed base64 is refused even where runs are
    // not verified.
    const std::optional<std::string> record = engine::Base64::Decode(run);
    if (!record) return Error(400, "run must be base64");
    if (!_verified) return std::nullopt;
    std::optional<Daily> daily;
    // _daily can be used here without a test: the constructor creates it just before _verified.
    if (board == Board::daily) daily = _daily->Of(entry.date);
    std::string why;
    switch (_verified->Check(board, entry, *record, token, now, daily ? &*daily : nullptr, why)) {
    case Verdict::busy:
        return Error(503, "too many runs wait to be verified; send it again later");
    case Verdict::storeFailed:
        return Unavailable();
    case Verdict::unverified:
        engine::Log::Info("cloud: an upload is not verified: " + why);
        return std::nullopt;
    case Verdict::verified:
        entry.verified = true;
        entry.run = run;
        return std::nullopt;
    }
    return std::nullopt;
}

CloudAnswer CloudFunctions::SetScore(std::string_view body, const std::string& address) {
    const int64_t now = _clock();
    // Asked before the body is parsed, so a malformed upload goes through the limit too.
    if (!_uploads.Admit(address, now))
        return Error(429, "too many uploads from this address; send it again in a minute");
    RequestReader request(body);
    ScoreEntry entry;
    entry.id = request.Text("id", maxIdCharacters);
    entry.score = request.Int("score");
    entry.nickname = request.Text("nickname", maxNicknameCharacters);
    entry.heroId = request.Int("heroId");
    entry.souls = request.Souls("souls", maxSouls);
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters), {}};
    const Board board = ReadBoard(request);
    if (board != Board::ending) entry.floor = request.Int("floor", 1);
    if (board == Board::daily) entry.date = request.Date("date");
    const std::string run = request.OptionalText("run", maxRunCharacters);
    const std::string token = request.OptionalText("token", maxTokenCharacters);
    if (!request.ok()) return Error(400, request.error());
    if (!run.empty())
        if (std::optional<CloudAnswer> refused = Verify(board, entry, run, token, now)) return *refused;
    // The flag sent back is the one the store returns, not the one set on the entry by Verify.
    const std::optional<bool> verified = _store.AddScore(board, entry, now, keys);
    // Done before the result is tested, so the cached ranking is dropped even when the store
    // reports a failure; the cost is one rebuild. CacheKey does not read the last field, so its
    // false has no effect.
    _rankings.Forget(board, CacheKey({board, entry.heroId, entry.date, false}));
    if (!verified) return Unavailable();
    return Ok({{"verified", *verified}});
}

CloudAnswer CloudFunctions::RedeemRewards(std::string_view body, const std::string&) {
    RequestReader request(body);
    // Both this and CompletionOfCollection pass the code through CodeKey, so a change there
    // affects both.
    const std::string code = CodeKey(request.Text("id", maxIdCharacters));
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters),
                           request.OptionalText("playerId", maxIdCharacters)};
    if (!request.ok()) return Error(400, request.error());
    const auto redemption = _store.Redeem(code, _clock(), keys);
    if (!redemption) return Unavailable();
    // A code that is not redeemed is still a 200 answer, with code 0 and value 0; only a store
    // failure gives an error status, so clients can tell the two apart.
    return Ok(
        {{"code", redemption->redeemed ? 1 : 0}, {"value", redemption->redeemed ? redemption->value : 0}});
}

CloudAnswer CloudFunctions::CompletionOfCollection(std::string_view body, const std::string&) {
    RequestReader request(body);
    const std::string code = CodeKey(request.Text("id", maxIdCharacters));
    const RequestKeys keys{request.OptionalText("requestId", maxIdCharacters), {}};
    if (!request.ok()) return Error(400, request.error());
    // Only success or failure of the store matters here; the client gets an empty object.
    if (!_store.Collect(code, _clock(), keys)) return Unavailable();
    return {200, "{}"};
}

} // namespace cloud
