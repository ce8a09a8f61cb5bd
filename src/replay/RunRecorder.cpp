#include "replay/RunRecorder.h"

void RunRecorder::Begin(const MapData&) {}
void RunRecorder::Add(const RecordedCommand&) {}
void RunRecorder::EnterFloor(int32_t) {}
void RunRecorder::End() {}
void RunRecorder::Store() const {}
void RunRecorder::Continue(std::optional<int64_t>, int32_t) {}

std::optional<RunRecord> CurrentRunRecord() { return std::nullopt; }
