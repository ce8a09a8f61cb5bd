#pragma once

#include <memory>
#include <string>

namespace engine {

class Component;
struct Sprite;

// The address of the picture a component shows, and its loading. Setting another address asks for it to be
// loaded in the coming frame's update stage, or once its component is next shown and enabled: nothing looks
// at the address every frame. The picture loads asynchronously; the old one stays until the new one arrives.
class SpriteAddress {
public:
    SpriteAddress(Component* owner, const Sprite*& sprite) : _owner(owner), _sprite(sprite) {}
    SpriteAddress(const SpriteAddress&) = delete;
    SpriteAddress& operator=(const SpriteAddress&) = delete;
    ~SpriteAddress();
    SpriteAddress& operator=(std::string value);

    const std::string& str() const { return _value; }
    operator const std::string&() const { return _value; }
    bool empty() const { return _value.empty(); }
    bool operator==(const char* other) const { return _value == other; }
    bool operator==(const std::string& other) const { return _value == other; }

    // Set but not loaded yet.
    bool Pending() const { return _value != _requested; }
    // Starts loading the address at once (also while hidden).
    void LoadNow();
    // Its component is shown again: a load it waits for is asked for.
    void Shown();
    // Loads what was asked for and is shown by now; what is still hidden waits until it is shown. The frame
    // loop calls it in its update stage.
    static void LoadAsked();

private:
    void Ask();
    Component* _owner;
    const Sprite*& _sprite;
    std::string _value;
    std::string _requested;
    bool _asked = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace engine
