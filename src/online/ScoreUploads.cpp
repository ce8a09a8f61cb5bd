/*
 * Sends finished scores to the service and keeps each body in the stored settings until a final
 * answer comes. Send stores the body before uploading it, and Retry goes through what is still
 * stored. The request id ties it together: it marks an upload in progress, picks the body to
 * forget and finds the run to mark as verified.
 */
#include "online/ScoreUploads.h"

#include "core/GameManager.h"
#include "core/PPKey.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/CloudFunctionCaller.h"
#include "online/RunHistory.h"

#include <algorithm>
#include <set>
#include <string>

namespace {
// Held in memory only, so after a restart every kept body may be sent again.
std::set<std::string>& OnTheWay() {
    static std::set<std::string> ids;
    return ids;
}

// An empty result stands for a missing or non-text id; Load drops such bodies, so a body needs an
// id to be retried.
std::string RequestId(const engine::ordered_json& body) {
    const auto it = body.find("requestId");
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The kept bodies; anything else in the list is dropped.
engine::ordered_json Load() {
    const engine::JsonDocument doc =
        engine::Json::Parse(engine::Prefs::GetString(PPKey::pendingUploads, "[]"));
    engine::ordered_json out = engine::ordered_json::array();
    if (!doc.ok || !doc.value.is_array()) return out;
    for (const engine::json& item : doc.value) {
        engine::ordered_json body = engine::ordered_json::parse(item.dump());
        if (body.is_object() && !RequestId(body).empty()) out.push_back(std::move(body));
    }
    return out;
}

void Save(const engine::ordered_json& list) {
    // Load reads a missing key as "[]", so deleting it is the same as storing an empty list.
    if (list.empty())
        engine::Prefs::DeleteKey(PPKey::pendingUploads);
    else
        engine::Prefs::SetString(PPKey::pendingUploads, engine::Json::Dump(list));
}

void Forget(const std::string& id) {
    // Read afresh, since other bodies may have been stored while this answer was awaited.
    engine::ordered_json list = Load();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::ordered_json& body) { return RequestId(body) == id; }),
               list.end());
    Save(list);
}

// Whether the service's answer says it replayed the run and found the same end.
bool Verified(const std::string& answer) {
    const engine::JsonDocument doc = engine::Json::Parse(answer);
    if (!doc.ok || !doc.value.is_object()) return false;
    const auto it = doc.value.find("verified");
    return it != doc.value.end() && it->is_boolean() && it->get<bool>();
}

void Upload(const engine::ordered_json& body, bool firstTry) {
    GameManager* gm = GameManager::instance();
    const std::string id = RequestId(body);
    // The insert comes last, so without a cloud client the id is not marked and a later Retry can
    // still send the body. A failed insert means the same upload is already running.
    if (!gm || !gm->cloudFunction || !OnTheWay().insert(id).second) return;
    gm->cloudFunction->CallQuietly(
        "SetScore",
        [id, firstTry](const engine::HttpResponse& response) {
            // Cleared whatever the answer, or a failed upload could not be retried in this
            // session.
            OnTheWay().erase(id);
            // An answer of the service's own (2xx, or 4xx refusing the body) is final.
            if (CloudFunctionCaller::Succeeded(response) ||
                (response.status >= 400 && response.status < 500)) {
                // A 404 ends here and is forgotten; a 503 falls through and stays stored.
                Forget(id);
                if (CloudFunctionCaller::Succeeded(response))
                    RunHistory::UploadAnswered(id, Verified(response.body));
                if (!CloudFunctionCaller::Succeeded(response))
                    engine::Log::Warn("score upload: the service refused it: " + response.error);
                return;
            }
            engine::Log::Warn("score upload: no answer (" + response.error + "); it is sent again later");
            // Retries fail silently; the player sees only the first failure.
            if (firstTry) CloudFunctionCaller::ShowFailure(response, "SetScore");
        },
        body);
}
} // namespace

void ScoreUploads::Send(const engine::ordered_json& param) {
    engine::ordered_json list = Load();
    list.push_back(param);
    Save(list);
    Upload(param, true);
}

void ScoreUploads::Retry() {
    // Load returns its own copy, so a body forgotten meanwhile does not disturb this loop.
    for (const engine::ordered_json& body : Load())
        Upload(body, false);
}
