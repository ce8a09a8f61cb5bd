#include "engine/VisualRandom.h"

#include "engine/RandomSource.h"

namespace engine {

namespace {
RandomSource& Source() {
    static auto* s = new RandomSource();  // never destroyed, like every state the scene's components reach
    return *s;
}
} // namespace

float VisualRandom::Value() { return Source().Value(); }

int VisualRandom::Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }

void VisualRandom::InitState(uint64_t seed) { Source().Seed(seed); }

void VisualRandom::Inject(std::vector<float> values) {
    for (float v : values) Source().injected.push_back(v);
}

} // namespace engine
