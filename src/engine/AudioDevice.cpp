/*
 * Keeps one process-wide device pointer, null until Use sets it and replaced by each later Use.
 */
#include "engine/AudioDevice.h"

namespace engine {

namespace {
AudioDevice*& Slot() {
    static AudioDevice* device = nullptr;
    return device;
}
} // namespace

AudioDevice* AudioDevice::Current() {
    return Slot();
}

void AudioDevice::Use(AudioDevice* device) {
    Slot() = device;
}

} // namespace engine
