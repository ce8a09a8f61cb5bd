#include "core/ContentPath.h"
#include "ui/IllegalWordDetection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
void LoadShippedList() {
    IllegalWordDetection::Clear();
    auto list = IllegalWordDetection::ReadWordList(ContentPath::Content("badwords.txt"));
    IllegalWordDetection::Init(list.ok() ? list.value : std::string());
}
} // namespace

// One nickname through the filter, as after every edit of the field: a clean one and one with a word.
void BM_FilterNickname(benchmark::State& state, const char* nickname) {
    LoadShippedList();
    for (auto _ : state) {
        std::string text = nickname;
        benchmark::DoNotOptimize(IllegalWordDetection::Filter(text, "*"));
    }
}
BENCHMARK_CAPTURE(BM_FilterNickname, clean, "Brave Warden 勇者");
BENCHMARK_CAPTURE(BM_FilterNickname, masked, "you S.H I T 傻 逼");

// Building the tables from the shipped list, once per settings window object.
void BM_InitShippedList(benchmark::State& state) {
    for (auto _ : state)
        LoadShippedList();
}
BENCHMARK(BM_InitShippedList);
