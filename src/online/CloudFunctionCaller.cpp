/*
 * Sends the game's requests to its cloud service and hands each answer to a callback. The named
 * requests end in Send, which checks the base address, posts the parameters as JSON and passes the
 * response on. Those that go through CallCloudFunction get a plain success flag and show a
 * reminder on failure; GetDaily and CallQuietly use Send directly and show none. The base address
 * is the shared state: Awake must have read it, or SetFunctionUrl set it, before a request can go
 * out.
 */
#include "online/CloudFunctionCaller.h"

#include "core/DeploymentSettings.h"
#include "core/PPKey.h"
#include "engine/Http.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "online/CloudAnswer.h"
#include "online/NetworkReminder.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>

namespace {
// Expects the host in lower case and without its port, as SafeFunctionUrl prepares it. Other names
// are not looked up, so only these two spellings and 127.x.x.x count as this computer.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 in dotted form: four numbers, the first 127.
    int parts = 0, value = -1, first = -1;
    // Runs one step past the end so that the last number is closed by the same branch as one
    // followed by a dot.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            // A value still at -1 means no digit was read, which refuses an empty host and
            // "127..0.1".
            if (value < 0 || value > 255) return false;
            if (parts++ == 0) first = value;
            value = -1;
        } else if (std::isdigit(static_cast<unsigned char>(host[i]))) {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
            // Stopping here also keeps a long row of digits from overflowing the int.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

// For a bracketed IPv6 address only the characters are checked, not its structure. An empty host
// is refused, and so is "[]", which is too short for the first branch and holds brackets the
// second does not allow.
bool PlainHost(const std::string& host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-';
    });
}

// Always returns false, so a check can record its reason and fail in one statement; `why` may be
// null.
bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

} // namespace

void CloudFunctionCaller::Awake() {
    _functionUrl = DeploymentSettings::String("cloudFunctionUrl");
}

void CloudFunctionCaller::GetNetTimeAsync(CloudCallback cloudCallback) {
    CallCloudFunction("GetTime", std::move(cloudCallback), {});
}

void CloudFunctionCaller::GetRunStartTime(int64_t seed, CloudCallback cloudCallback) {
    // The braces make a JSON object, so seed 42 is sent as {"seed":42}.
    CallCloudFunction("GetTime", std::move(cloudCallback), {{"seed", seed}});
}

void CloudFunctionCaller::GetDaily(DailyCallback dailyCallback) {
    Param param{{"id", engine::Prefs::GetString(PPKey::gamerID)}};
    Send("GetDaily", std::move(param), [dailyCallback](const engine::HttpResponse& response) {
        // Without a callback the request is still sent, but its answer is dropped.
        if (!dailyCallback) return;
        // An answer without the day's date is no answer of the function (a proxy's page, an old service).
        if (!Succeeded(response) || !CloudAnswer::Holds(response.body, "date")) {
            dailyCallback(std::nullopt);
            return;
        }
        dailyCallback(CloudAnswer::Read<DailyData>(response.body));
    });
}

void CloudFunctionCaller::GetRankList(CloudCallback cloudCallback, Param param) {
    CallCloudFunction("node-app", std::move(cloudCallback), std::move(param));
}

void CloudFunctionCaller::CallFunc(const std::string& funcName, CloudCallback cloudCallback, Param param) {
    CallCloudFunction(funcName, std::move(cloudCallback), std::move(param));
}

// The callback must be set, because Send calls it without testing it.
void CloudFunctionCaller::CallQuietly(const std::string& funcName, AnswerCallback answerCallback, Param param) {
    Send(funcName, std::move(param), std::move(answerCallback));
}

bool CloudFunctionCaller::Succeeded(const engine::HttpResponse& response) {
    return response.ok && response.status >= 200 && response.status < 300;
}

// The lambda keeps its own copy of the name, since the caller's string may be gone when the answer
// arrives. On failure the reminder comes before the callback, which then gets an empty result.
void CloudFunctionCaller::CallCloudFunction(const std::string& funcName, CloudCallback callback,
                                            Param param) {
    Send(funcName, std::move(param), [callback, funcName](const engine::HttpResponse& response) {
        if (Succeeded(response)) {
            if (callback) callback(true, response.body);
            return;
        }
        ShowFailure(response, funcName);
        if (callback) callback(false, {});
    });
}

void CloudFunctionCaller::ShowFailure(const engine::HttpResponse& response, const std::string& funcName) {
    engine::HttpResponse told = response;
    // An exchange can be ok and still carry a status such as 404; the status then becomes the
    // error text. When there was no answer, the transport's own error stays.
    if (response.ok) told.error = "the service answered HTTP " + std::to_string(response.status) +
                                  " (redirects are not followed)";
    NetworkReminder::Failed(funcName, told);
}

void CloudFunctionCaller::Send(const std::string& funcName, Param param, AnswerCallback answered) {
    // A null would be written as "null", while the service is to receive an object, so no
    // parameters become {}.
    if (param.is_null()) param = Param::object();
    std::string why;
    // Checked on every request, since SetFunctionUrl takes an address without checking it.
    if (!SafeFunctionUrl(_functionUrl, &why)) {
        // Refused before anything is sent; the caller hears of it on a later frame, as of any failure.
        engine::HttpResponse refused;
        refused.error = why;
        engine::MainQueue::Post([refused, answered] { answered(refused); });
        return;
    }
    engine::Http::PostJson(
        _functionUrl + funcName, engine::Json::Dump(param),
        [answered = std::move(answered)](const engine::HttpResponse& response) {
            // Quiet requests report success here too; failures are left to the callback, which
            // decides whether to show anything.
            if (Succeeded(response)) NetworkReminder::Succeeded();
            answered(response);
        },
        timeoutSeconds);
}

bool CloudFunctionCaller::SafeFunctionUrl(const std::string& url, std::string* why) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return Refuse(why, "the cloud address \"" + url + "\" is not a web address");
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t hostStart = schemeEnd + 3;
    // Without a slash find returns npos, which min turns into the end of the text.
    const size_t pathStart = std::min(url.find('/', hostStart), url.size());
    const std::string authority = url.substr(hostStart, pathStart - hostStart);
    // The function's name is put right after it: "https://cloud.example.org" would call "…orgGetTime".
    if (url.empty() || url.back() != '/')
        return Refuse(why, "the cloud address \"" + url + "\" must end with \"/\"");
    // With an "@" the real host would be what follows it, and after a "?" or "#" the appended
    // function name would no longer be part of the path.
    if (url.find_first_of("?#@ \\", hostStart) != std::string::npos)
        return Refuse(why,
                      "the cloud address \"" + url + "\" may not hold a user name, query, fragment or space");
    // The host without its port ("127.0.0.1:47800", "[::1]:47800").
    std::string host = authority;
    const size_t bracket = host.rfind(']');
    const size_t colon = host.rfind(':');
    // A colon inside brackets belongs to an IPv6 address: "[::1]" has no port, while in
    // "[::1]:47800" the last colon comes after the bracket.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return Refuse(why, "the cloud address \"" + url + "\" has a bad port");
        host.resize(colon);
    }
    // Host names ignore case, and IsLoopbackHost compares exactly, so "LocalHost" must be lowered
    // first.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!PlainHost(host)) return Refuse(why, "the cloud address \"" + url + "\" has a bad host");
    if (scheme == "https") return true;
    if (scheme == "http" && IsLoopbackHost(host)) return true;
    return Refuse(why,
                  "the cloud address \"" + url + "\" must use https (plain http only for this computer)");
}

// Starting from an array makes an empty list go out as [] rather than null. The keys keep the
// order of these assignments, so "id" must be set before "amount".
CloudFunctionCaller::Param CloudFunctionCaller::Souls(const std::vector<SoulData>& souls) {
    Param list = Param::array();
    for (const SoulData& s : souls) {
        Param item = Param::object();
        item["id"] = s.id;
        item["amount"] = s.amount;
        list.push_back(std::move(item));
    }
    return list;
}
