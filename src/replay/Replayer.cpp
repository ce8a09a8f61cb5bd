#include "replay/Replayer.h"

ReplayResult ReplayRun(const RunRecord&, const ReplayLimits&, std::optional<int64_t>) {
    ReplayResult result;
    result.error = "replay is not built yet";
    return result;
}

Replayer::~Replayer() { Stop(); }

bool Replayer::Start(const RunRecord& record) {
    _record = record;
    _error = "replay is not built yet";
    return false;
}

bool Replayer::Ready() const { return false; }
bool Replayer::Step() { return false; }
int Replayer::Floor() const { return 1; }
bool Replayer::Finished() const { return _finished; }
bool Replayer::SkipToFloor(int) { return false; }
ReplayResult Replayer::Result() const { return {}; }
void Replayer::Stop() {}
