// A replay worker over the scripted rules (cloud/ScriptedVerifier.h), for the tests of the service's worker
// processes. Beside the scripted records it takes records that misbehave as a worker might:
// {"crash": true} brings the worker down mid-replay, {"hang": true} never answers, {"garble": true} writes a
// message that is no answer first; {"pid": true} is refused with the worker's process id as the reason.
#include "cloud/ReplayWire.h"
#include "cloud/ReplayWorkerLoop.h"
#include "cloud/ScriptedVerifier.h"

#include <csignal>
#include <string>
#include <unistd.h>

namespace {

constexpr int channel = 3;

class MisbehavingVerifier : public ScriptedVerifier {
  public:
    cloud::ReplayedRun Replay(std::string_view record, const cloud::VerifyLimits& limits) override {
        const engine::JsonDocument doc = engine::Json::Parse(record);
        const engine::json& r = doc.value;
        if (doc.ok && r.is_object()) {
            if (r.value("crash", false)) std::raise(SIGSEGV);
            while (r.value("hang", false))
                pause();
            if (r.value("garble", false)) {
                const std::string junk = cloud::ReplayWire::Frame("{\"ok\":\"maybe\"}");
                if (write(channel, junk.data(), junk.size()) < 0) _exit(3);
            }
            if (r.value("pid", false)) {
                cloud::ReplayedRun run;
                run.error = std::to_string(getpid());
                return run;
            }
        }
        return ScriptedVerifier::Replay(record, limits);
    }
};

} // namespace

int main() {
    MisbehavingVerifier rules;
    return cloud::ReplayWorkerLoop::Serve(channel, rules);
}
