/*
 * Writes the button captions for the device used last, calling Show only when that device changes
 * or nothing has been shown yet.
 */
#include "ui/DeviceHints.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void DeviceHints::Update() {
    const engine::InputDevice device = engine::Input::lastDevice();
    // Captions are not rewritten while the device stays the same, so a hint added after the first
    // Show waits for the next change.
    if (_shown && device == _device) return;
    Show(device);
}

void DeviceHints::Show(engine::InputDevice device) {
    _shown = true;
    _device = device;
    for (const Hint& h : hints) {
        if (!h.caption) continue;
        const std::string& text = device == engine::InputDevice::Keys  ? h.keys
                                  : device == engine::InputDevice::Pad ? h.pad
                                                                       : std::string();
        h.caption->text = text;
        (h.badge ? h.badge : h.caption->gameObject)->SetActive(!text.empty());
    }
}
